#pragma once

#include "DemoData.h"
#include "DemoOperations.h"
#include "DemoPictures.h"
#include "DemoRemoting.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponder;

// The demo school's installation on 127.0.0.1: the main and the SMS remoting endpoints, the
// post pictures, the external pictures and the update host, over one seeded in-memory state.
// Its switches make named operations fail, wait, answer garbage or an HTTP 500, so that a
// client's fault paths can be exercised for real.
class DemoSchoolService : public QObject
{
    Q_OBJECT
public:
    explicit DemoSchoolService(QObject *parent = nullptr);
    ~DemoSchoolService() override;

    // Listens on 127.0.0.1 (0: any free port). False when the port cannot be had.
    bool listen(quint16 port = 0);
    quint16 port() const { return m_port; }
    // http://127.0.0.1:PORT: the data prefix, and the root of the endpoints' paths.
    QString baseUrl() const;

    // The record aliases of the installation; the bare record names until set.
    void setRecordAliases(const RemotingSettings &settings) { m_remoting.setAliases(settings); }

    // Off: the update description publishes the app's own version.
    void setOfferUpdate(bool offer) { m_offerUpdate = offer; }
    // Milliseconds between the package's 32 KiB pieces, so that a download shows its progress
    // as over a real network; 0 sends it at once.
    void setPackagePace(int msecs) { m_packagePaceMs = msecs; }
    // How many times the package was asked for.
    int packageRequests() const { return m_packageRequests; }

    // The switches act on every call of the named operation until cleared.
    void failOperation(const QString &operation,
                       const QString &faultString = QStringLiteral("演示服务：操作失败"));
    void delayOperation(const QString &operation, int msecs);
    void garbageOperation(const QString &operation);
    void http500Operation(const QString &operation);
    void clearSwitches();

    // Every remote call received, oldest first.
    QList<DemoCall> calls() const { return m_remoting.calls(); }
    void clearCalls() { m_remoting.clearCalls(); }

    // A post to the pupil's class sent now; returns its id.
    int addNewPost(const QString &text);
    // A long feed: count more class notices older than the seeded ones, with pictures.
    void addOlderPosts(int count) { m_data.addOlderPosts(count); }
    // The last SMS text sent to phone, empty when none.
    QString lastSmsText(const QString &phone) const { return m_data.lastSms(phone); }
    const DemoData &data() const { return m_data; }

    // Seconds between the posts that arrive by themselves; 0 stops them.
    void setNewPostInterval(int seconds);
    QTimer &newPostTimer() { return m_newPostTimer; }

Q_SIGNALS:
    // The code service accepted an SMS for phone (the text carries the code).
    void smsSent(const QString &phone, const QString &text);

public Q_SLOTS:
    // The new-post timer's handler: posts the next of a few class notices.
    void postTimedNotice();

private:
    void route(const QHttpServerRequest &request, QHttpServerResponder &&responder);
    void answerRemoting(DemoRemoting::Endpoint endpoint, const QHttpServerRequest &request,
                        QHttpServerResponder &&responder);
    bool answerPicture(const QString &path, QHttpServerResponder &responder);
    bool answerExternalPicture(const QString &path, QHttpServerResponder &responder);
    void answerPackage(QHttpServerResponder &responder);

    std::unique_ptr<QHttpServer> m_server;
    quint16 m_port = 0;
    bool m_offerUpdate = true;
    int m_packagePaceMs = 60;
    int m_packageRequests = 0;
    DemoData m_data;
    DemoOperations m_operations;
    DemoRemoting m_remoting;
    DemoPictures m_pictures;
    QTimer m_newPostTimer;
    int m_timedPosts = 0;
};
