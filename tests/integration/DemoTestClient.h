#pragma once

#include "platform/remoting/Fault.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

class DemoSchoolService;

// Talks to an in-process demo school service the way the app does: remote calls through the
// app's remoting client, plain GETs and POSTs over loopback. Waits for each answer.
class DemoTestClient : public QObject
{
    Q_OBJECT
public:
    explicit DemoTestClient(DemoSchoolService *service, QObject *parent = nullptr);
    // A service elsewhere, e.g. the executable, by its http://127.0.0.1:PORT.
    explicit DemoTestClient(const QString &baseUrl, QObject *parent = nullptr);

    struct Answer
    {
        bool answered = false; // false: nothing came before the test's own limit
        bool failed = false;
        QVariant result;
        remoting::Fault fault;
    };
    // The SMS destination goes to the SMS endpoint, the others to the main one, unless path is
    // given. The result's records live as long as this client. requestTimeout 0: the client's
    // default.
    Answer call(const QString &destination, const QString &operation, const QVariantList &args,
                const QString &path = QString(), int requestTimeout = 0);

    struct HttpReply
    {
        int status = 0;
        QByteArray contentType;
        qint64 contentLength = -1;
        QByteArray body;
    };
    HttpReply get(const QString &pathOrUrl);
    HttpReply post(const QString &path, const QByteArray &body);

private:
    HttpReply wait(class QNetworkReply *reply);
    void keep(const QVariant &value);

    QString baseUrl() const;

    DemoSchoolService *m_service = nullptr;
    QString m_baseUrl;
    QNetworkAccessManager m_network;
    QObject m_records;
};
