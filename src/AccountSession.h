#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class TabbedViewNavigator;
class UserSharedVO;
class ViewNavigator;

// The signed-in account's session, which the shell hands its sign-in and sign-out to. A
// record counts as signed in only together with its pupil. Sign-in commits the record whole;
// sign-out ends the session whole: the poller stops and forgets the account, every tab goes
// back to its root, and the tabs whose root lists the account's data lose it, to make a fresh
// root when they are next shown. Replies still out for the account are dropped: the views
// that asked for them end, and the poller forgets its requests.
class AccountSession : public QObject
{
    Q_OBJECT
public:
    // accountTabs: the tabs whose root holds the account's data; writeStore writes the
    // shell's record to the local store.
    AccountSession(TabbedViewNavigator *tabs, QList<ViewNavigator *> accountTabs,
                   std::function<void()> writeStore, QObject *parent = nullptr);

    // isLogin, with the pupil whose posts are asked for.
    static bool isSignedIn(const UserSharedVO *record);

    // The record read from the store at start. A remembered sign-in without its pupil (left
    // by a sign-in whose pupil lookup failed) reads as signed out; the account name stays
    // for the sign-in field.
    void setRecord(UserSharedVO *record);

    // Start-up: a remembered sign-in starts the poller without asking the server. True when
    // signed in.
    bool resume();
    // The sign-in notice: the record becomes the session's, takes the picture prefix, is
    // stored, and the poller starts for it. A record that is not signed in with its pupil is
    // refused (false) and nothing is stored.
    bool signIn(UserSharedVO *record);
    // Forgets the password, stores the signed-out record and ends the session.
    void signOut();

private:
    void initPoller();

    QPointer<TabbedViewNavigator> m_tabs;
    QList<QPointer<ViewNavigator>> m_accountTabs;
    std::function<void()> m_writeStore;
    QPointer<UserSharedVO> m_record;
};
