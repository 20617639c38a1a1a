#pragma once

#include "platform/locale/AppLanguage.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class AppRunner;
class DemoSchoolService;
class QQuickItem;
class QQuickWindow;
class Tovalin;

// The whole desktop app in a test: a fresh profile (also HOME, so the documents folder is
// inside it), the demo school service on loopback and the real window, with helpers to
// drive it as a person would. From start() on, a QML warning fails the running test.
class AppHarness
{
public:
    AppHarness();
    ~AppHarness();

    // Starts the demo service and the app; false (with a warning) when either fails.
    // Switches of the service that matter from the first call are set in prepare.
    bool start(const std::function<void(DemoSchoolService *)> &prepare = {});
    // Before start(): the build's default school is on this port of 127.0.0.1 instead of the
    // demo's (the update host stays the demo's), as for an app whose school is elsewhere.
    void setDefaultSchoolPort(quint16 port) { m_defaultSchoolPort = port; }
    // Before start(): the language of the app's texts. Chinese, whatever the machine's
    // locale, unless a test asks for another.
    void setLanguage(AppLanguage::Language language) { m_language = language; }

    DemoSchoolService *demo() const { return m_demo.get(); }
    AppRunner *runner() const { return m_runner.get(); }
    Tovalin *shell() const;
    QQuickWindow *window() const;
    QString profile() const { return m_dir.path(); }

    // Waits until the splash is gone and the first view is drawn.
    bool waitPastSplash(int timeoutMs = 10000);

    // Waits until no view stack is moving a page, as a person waits for the page to land.
    void settle(int timeoutMs = 3000) const;

    // No pop-up of the window is on screen, none still animating closed.
    bool popUpsGone() const;

    // A visible item by objectName anywhere in the window (pop-ups included); a hidden one
    // only when no visible one exists.
    QQuickItem *find(const QString &name) const;
    bool isShown(const QString &name) const;
    // Scrolls the detail's page ("content") so that the item shows near its top, as a reader
    // scrolls to it; false when either is not there.
    bool scrollDetailTo(QQuickItem *item);
    // A mouse click at the item's centre; false when the item is not shown.
    bool click(const QString &name);
    // A mouse click on the shown control whose text, caption or action reads label (buttons,
    // tabs, settings rows, action-bar buttons); false when none is shown.
    bool clickLabel(const QString &label);
    QQuickItem *findLabel(const QString &label) const;
    // Emits the control's clicked() where a mouse click is impractical.
    bool emitClicked(const QString &name);
    // Focuses the field, clears it and types text.
    bool type(const QString &name, const QString &text);
    void key(int key);

    // The toast on screen, and the ones shown or waiting since the last clearToasts().
    QString toast() const;
    QStringList toastsSeen() const { return m_toastsSeen; }
    void clearToasts() { m_toastsSeen.clear(); }

    // Writes <TOVALIN_SHOTS_DIR>/<name>.png when that variable is set.
    void shot(const QString &name, int settleMs = 400);

private:
    QTemporaryDir m_dir;
    QByteArray m_oldHome;
    std::unique_ptr<DemoSchoolService> m_demo;
    std::unique_ptr<AppRunner> m_runner;
    QStringList m_toastsSeen;
    quint16 m_defaultSchoolPort = 0;
    AppLanguage::Language m_language = AppLanguage::Chinese;
};
