#pragma once

#include "platform/Record.h"
#include "platform/navigation/ViewAction.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class ViewNavigator;

// A screen. All of its behaviour lives here, so that it is tested without a window; the QML
// page of the same name draws it. The navigator gives it its data before it is created, then
// tells it when it becomes active and inactive.
class View : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its navigator")
    Q_PROPERTY(QVariant data READ data NOTIFY dataChanged FINAL)
    Q_PROPERTY(ViewNavigator *navigator READ navigator CONSTANT FINAL)
    Q_PROPERTY(bool isActive READ isActive NOTIFY isActiveChanged FINAL)
    Q_PROPERTY(QString viewName READ viewName CONSTANT FINAL)
    Q_PROPERTY(QVariantList navigationActions READ navigationActionValues NOTIFY actionsChanged FINAL)
    Q_PROPERTY(QVariantList actionContent READ actionContentValues NOTIFY actionsChanged FINAL)
    Q_PROPERTY(QVariantList viewMenuItems READ viewMenuItemValues NOTIFY actionsChanged FINAL)
    TOV_FIELD(QString, title, setTitle)
    TOV_FIELD(bool, tabBarVisible, setTabBarVisible, true)
    TOV_FIELD(bool, actionBarVisible, setActionBarVisible, true)
    TOV_FIELD(bool, actionBarOverlay, setActionBarOverlay, false)

public:
    explicit View(QObject *parent = nullptr);

    QVariant data() const { return m_data; }
    void setData(const QVariant &data);
    ViewNavigator *navigator() const;
    bool isActive() const { return m_active; }
    bool isCreated() const { return m_created; }
    QString viewName() const;

    QList<QObject *> navigationActions() const { return m_navigationActions; }
    QList<QObject *> actionContent() const { return m_actionContent; }
    QList<QObject *> viewMenuItems() const { return m_viewMenuItems; }
    QVariantList navigationActionValues() const { return tovObjectValues(m_navigationActions); }
    QVariantList actionContentValues() const { return tovObjectValues(m_actionContent); }
    QVariantList viewMenuItemValues() const { return tovObjectValues(m_viewMenuItems); }

    // A view that has left its navigator for good: its page may still animate out, but
    // nothing that it asked for is for anyone any more.
    bool isRetired() const { return m_retired; }
    // Whether the object is, or belongs to, a retired view.
    static bool isRetired(const QObject *object);

    // The page that draws this view. A retired view ends only once that page is gone too, so
    // that a page animating out never draws an ended view.
    Q_INVOKABLE void setPage(QObject *page) { m_page = page; }
    QObject *page() const { return m_page; }

    // Called by the navigator.
    void attach(ViewNavigator *navigator);
    void retire();
    // The retired view ends now, or when its page is gone.
    void end();
    void notifyCreated();
    void notifyActivated();
    void notifyDeactivated();

Q_SIGNALS:
    void dataChanged();
    void created();
    void activated();
    void deactivated();
    void isActiveChanged();
    void actionsChanged();
    // The page asks its focus to go (the soft keyboard closes) or to come back.
    void focusRequested(const QString &control);
    void focusCleared();

protected:
    virtual void onData(const QVariant &) {}
    virtual void onCreated() {}
    virtual void onActivated() {}
    virtual void onDeactivated() {}

    ViewAction *addNavigationAction(const QString &text, const QUrl &icon, std::function<void()> fn);
    ViewAction *addAction(const QString &text, const QUrl &icon, std::function<void()> fn);
    ViewAction *addMenuItem(const QString &text, const QUrl &icon, std::function<void()> fn);
    // The back button on the left of the action bar: it pops this view.
    ViewAction *addBackAction(const QString &text, const QUrl &icon);

private:
    QVariant m_data;
    QPointer<QObject> m_navigator;
    QPointer<QObject> m_page;
    bool m_active = false;
    bool m_created = false;
    bool m_retired = false;
    QList<QObject *> m_navigationActions;
    QList<QObject *> m_actionContent;
    QList<QObject *> m_viewMenuItems;
};
