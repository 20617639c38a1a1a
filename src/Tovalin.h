#pragma once

#include "platform/Record.h"
#include "platform/events/EventDispatcher.h"
#include "platform/navigation/PopUpManager.h"
#include "platform/navigation/TabbedViewNavigator.h"
#include "platform/navigation/ViewMenu.h"
#include "view/main/TabIndex.h"
#include "vo/UserSharedVO.h"

#include <QDomDocument>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class AccountSession;
class AlertPopupView;
class AppUpdateView;
class NewPostMarks;
class Services;
class TovController;

// The application: four tabs of view stacks, the start-up sequence, the routing between the
// signed-out and signed-in states (the account's session itself is AccountSession's), the
// user events, the update check, the exit confirmation and the hardware keys.
class Tovalin : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the application object")
    Q_PROPERTY(TabbedViewNavigator *tabs READ tabs CONSTANT FINAL)
    Q_PROPERTY(ViewMenu *viewMenu READ viewMenu CONSTANT FINAL)
    Q_PROPERTY(PopUpManager *popUps READ popUps CONSTANT FINAL)
    Q_PROPERTY(UserSharedVO *userSharedVO READ userSharedVO NOTIFY userSharedVOChanged FINAL)
    Q_PROPERTY(QList<QUrl> tabIcons READ tabIcons CONSTANT FINAL)
    Q_PROPERTY(QList<QUrl> tabSelectedIcons READ tabSelectedIcons CONSTANT FINAL)
    Q_PROPERTY(QStringList tabLabels READ tabLabels CONSTANT FINAL)
    Q_PROPERTY(int splashMinimumMs READ splashMinimumMs CONSTANT FINAL)
    // What each tab's badge shows; empty for none. The feed's is the count of new posts.
    Q_PROPERTY(QStringList tabBadges READ tabBadges NOTIFY tabBadgesChanged FINAL)
    // Each tab as a screen reader names it: its label, and what its badge counts.
    Q_PROPERTY(QStringList tabAccessibleNames READ tabAccessibleNames NOTIFY tabBadgesChanged FINAL)
    TOV_FIELD(int, selectIndex, setSelectIndex, 0)
    TOV_FIELD(double, applicationWidth, setApplicationWidth, 480)
    TOV_FIELD(bool, isCreated, setIsCreated, false)
    TOV_FIELD(bool, isGetSharedData, setIsGetSharedData, false)
    TOV_FIELD(bool, isShowInfoNoUpdate, setIsShowInfoNoUpdate, false)

public:
    enum Key { HOME, BACK, MENU };
    Q_ENUM(Key)

    static inline const QString sharedName = QStringLiteral("Tovalin");
    static constexpr int kSplashMinimumMs = 4000;
    static constexpr int kFirstTab = TabIndex::First;
    static constexpr int kFavoritesTab = TabIndex::Favorites;
    static constexpr int kPlazaTab = TabIndex::Plaza;
    static constexpr int kMoreTab = TabIndex::More;

    explicit Tovalin(QObject *parent = nullptr);
    ~Tovalin() override;

    // Before the view tree: controller, user events, device bridge, network hook, the store.
    void preinitialize();
    // The view tree exists: tab selection, the start-up gate, the silent update check.
    Q_INVOKABLE void creationComplete();

    Q_INVOKABLE int checkNetWorkInfo() const;
    void getAppData();
    void InitData();
    bool isFirstView();
    void showAlertContainer(const QString &title = tr("提醒"),
                            const QString &message = tr("确认要退出Tovalin？"));
    // Returns true when the key was used (its default handling is then suppressed).
    Q_INVOKABLE bool onStageKeyDown(Key key);
    // The answer of an update check: -1 failed, 0 nothing newer, 1 newer (with its description).
    void onUpdateAnswer(int code, const QDomDocument &doc);

    // However the app ends (an exit of its own, the window's close button, the application's
    // quit, a quit signal), the record and the settings are written once, as the exit
    // confirmation writes them. Nothing is written before the store has been read: that
    // would put the defaults over what it holds.
    void storeBeforeExit();
    // The session manager asks for a save before it may end the session: the store is
    // written, and written again at the exit that may follow.
    void commitData();

    TabbedViewNavigator *tabs() const { return m_tabs; }
    ViewMenu *viewMenu() const { return m_viewMenu; }
    PopUpManager *popUps() const;
    ViewNavigator *firstVN() const { return m_firstVN; }
    ViewNavigator *plazaVN() const { return m_plazaVN; }
    ViewNavigator *favoritesVN() const { return m_favoritesVN; }
    ViewNavigator *moreVN() const { return m_moreVN; }
    UserSharedVO *userSharedVO() const { return m_userSharedVO; }
    AlertPopupView *apView() const;
    AppUpdateView *appUpdateView() const;
    TovController *controller() const { return m_controller; }
    Services *services() const { return m_services; }

    QList<QUrl> tabIcons() const;
    QList<QUrl> tabSelectedIcons() const;
    QStringList tabLabels() const;
    QStringList tabBadges() const;
    QStringList tabAccessibleNames() const;
    int splashMinimumMs() const { return kSplashMinimumMs; }
    // The QML page that draws a view or pop-up of the given class.
    Q_INVOKABLE QUrl pageUrl(const QString &className) const;

Q_SIGNALS:
    void userSharedVOChanged();
    void exitRequested();
    void tabBadgesChanged();

private:
    void loginOkHandler(Event &event);
    void logoutHandler(Event &event);
    void updateHandler(Event &event);
    void exitHandler(Event &event);
    void writeStore();
    void exitApplication();
    void installFeed(bool crossFade);
    void onNewPostCount();

    ViewNavigator *m_firstVN = nullptr;
    ViewNavigator *m_plazaVN = nullptr;
    ViewNavigator *m_favoritesVN = nullptr;
    ViewNavigator *m_moreVN = nullptr;
    TabbedViewNavigator *m_tabs = nullptr;
    ViewMenu *m_viewMenu = nullptr;
    Services *m_services = nullptr;
    TovController *m_controller = nullptr;
    AccountSession *m_session = nullptr;
    QPointer<AlertPopupView> m_apView;
    QPointer<AppUpdateView> m_appUpdateView;
    UserSharedVO *m_userSharedVO = nullptr;
    QUrl firstmbs, firstmbsSeleted, plazambs, plazambsSeleted, favoritembs, favoritembsSeleted,
        morembs, morembsSeleted;
    Listener m_loginOk, m_logout, m_update, m_exit, m_save;
    QMetaObject::Connection m_pendingLogin;
    bool m_storedForExit = false;
};
