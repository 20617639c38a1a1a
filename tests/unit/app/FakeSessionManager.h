#pragma once

#include <QObject>
#include <QString>

// A session manager of the desktop's session protocol (XSMP) on a local socket: the client
// that the app's window system library registers with it can be asked to save itself, as at
// the end of a session, and told to die. Give address() to the app as SESSION_MANAGER.
class FakeSessionManager : public QObject
{
    Q_OBJECT
public:
    explicit FakeSessionManager(QObject *parent = nullptr);
    ~FakeSessionManager() override;

    // False (with errorString()) when it cannot listen.
    bool listen();
    QString address() const { return m_address; }
    QString errorString() const { return m_error; }

    bool hasClient() const { return m_client != nullptr; }
    // The save that comes before the session ends: the client commits its data.
    void saveYourself();
    // The session ends: the client quits.
    void die();
    bool saveDone() const { return m_saveDone; }
    bool saveSucceeded() const { return m_saveSucceeded; }

    // Called from the protocol library's callbacks.
    void onRegistered(void *client);
    void onSaveDone(bool success);
    void onClosed();

private:
    void acceptOn(int index);
    void watch(void *iceConnection);

    int m_listenCount = 0;
    void **m_listenObjects = nullptr;
    void *m_client = nullptr;
    QString m_address;
    QString m_error;
    bool m_saveDone = false;
    bool m_saveSucceeded = false;
};
