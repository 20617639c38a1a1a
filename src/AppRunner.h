#pragma once

#include "platform/locale/AppLanguage.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <memory>

class ColorSchemePortal;
class DesktopDeviceServices;
class GuardedNetworkAccessManagerFactory;
class KeyRouter;
class QQmlApplicationEngine;
class QQuickWindow;
class Tovalin;

// Puts the app together as it runs on the desktop: the device services, the shell, the window
// and the device keys. Used by main() and by the tests that drive the real window.
class AppRunner : public QObject
{
    Q_OBJECT
public:
    // The app's own texts are in language; the caller decides it (the system's choice, an
    // option, or a test's own).
    AppRunner(const QString &profileFolder, AppLanguage::Language language,
              QObject *parent = nullptr);
    ~AppRunner() override;

    // The window opens at this size instead of its own placement (screenshots, tests). Set
    // before start().
    void setWindowSize(const QSize &size) { m_windowSize = size; }

    // Builds the shell and loads the window, whose first frame shows the splash; the shell's
    // pre-initialisation and the views follow that frame. False when the window could not be
    // made.
    bool start();

    Tovalin *shell() const { return m_shell.get(); }
    DesktopDeviceServices *device() const { return m_device.get(); }
    AppLanguage::Language language() const { return m_language.installed(); }
    QQuickWindow *window() const { return m_window; }
    QQmlApplicationEngine *engine() const { return m_engine.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Pre-initialisation, the view tree and its completion, once the splash is on screen.
    void afterFirstFrame();
    void watchTheEnd();

    // Declared first: the engine uses it until it goes.
    std::unique_ptr<GuardedNetworkAccessManagerFactory> m_networkFactory;
    // Installed before any text is made, and kept until the window has gone.
    AppLanguage m_language;
    AppLanguage::Language m_wantedLanguage;
    std::unique_ptr<DesktopDeviceServices> m_device;
    std::unique_ptr<Tovalin> m_shell;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<KeyRouter> m_keys;
    ColorSchemePortal *m_colorScheme = nullptr; // the system's light or dark, followed live
    QQuickWindow *m_window = nullptr;
    QSize m_windowSize;
    bool m_started = false;
};
