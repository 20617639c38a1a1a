#pragma once

#include "platform/net/HttpAnswerReader.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

class QNetworkCookieJar;
class QTcpSocket;

// One HTTP/1.1 POST and its answer, over a connection of its own that ends with it.
//
// It sends the request once and never again (no retry on another connection, no redirect
// followed, no authentication round), reads past every interim answer (100 Continue, 102
// Processing, 103 Early Hints, ...) to the final one, and takes the body as it comes off the
// connection: the socket's buffer is small, so the peer is held back by the connection itself,
// and the exchange ends as soon as the announced length or the bytes read pass the budget.
// Memory stays within the budget and a few tens of KiB.
class HttpExchange : public QObject
{
    Q_OBJECT
public:
    enum Failure {
        None,
        NoConnection,   // the connection could not be made: nothing was sent
        Untrusted,      // the TLS handshake failed: nothing was sent
        ConnectionLost, // the connection broke after the request had started out
        TooLarge,       // the body announced or read passes the budget
        Malformed,      // what came is no HTTP answer (status line, head or framing)
    };
    Q_ENUM(Failure)

    static constexpr qint64 kMaxHeadBytes = HttpAnswerReader::kMaxHeadBytes;

    // url: http or https. The cookie jar (not owned) gives the request's cookies and takes
    // the answer's; without one, none are sent or kept.
    HttpExchange(const QUrl &url, const QByteArray &contentType, const QByteArray &body,
                 qint64 maxBodyBytes, QNetworkCookieJar *cookies = nullptr,
                 QObject *parent = nullptr);
    ~HttpExchange() override;

    void start();
    // Ends the exchange at once without finished().
    void abort();

    // After finished(): the failure, or the final answer.
    Failure failure() const { return m_failure; }
    QString errorString() const { return m_error; }
    bool requestStarted() const { return m_requestStarted; }
    int status() const { return m_answer.status(); }
    QByteArray reason() const { return m_answer.reason(); }
    // The value of the first header of that name (any case), null when there is none.
    QByteArray header(const QByteArray &name) const { return m_answer.header(name); }
    QByteArray body() const { return m_answer.body(); }

Q_SIGNALS:
    void finished();

private:
    void send();
    void onReadyRead();
    void onClosed();
    // Ends the exchange on what the reader made of the answer so far.
    void judge(HttpAnswerReader::Progress progress);
    void succeed();
    void fail(Failure failure, const QString &why);

    QUrl m_url;
    QByteArray m_contentType;
    QByteArray m_requestBody;
    QNetworkCookieJar *m_cookies;
    QTcpSocket *m_socket = nullptr;

    bool m_done = false;
    bool m_requestStarted = false;
    bool m_connected = false;
    bool m_cookiesTaken = false;
    QByteArray m_early;    // what the peer sent before it had the request
    qint64 m_received = 0; // bytes of the answer so far, for the failure texts
    HttpAnswerReader m_answer;

    Failure m_failure = None;
    QString m_error;
};
