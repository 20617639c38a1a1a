#pragma once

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

    static constexpr qint64 kMaxHeadBytes = 64 * 1024;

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
    int status() const { return m_status; }
    QByteArray reason() const { return m_reason; }
    // The value of the first header of that name (any case), null when there is none.
    QByteArray header(const QByteArray &name) const;
    QByteArray body() const { return m_body; }

Q_SIGNALS:
    void finished();

private:
    enum State {
        Connecting,
        ReadingHead,
        ReadingBody,
        ReadingChunkSize,
        ReadingChunk,
        ReadingChunkEnd,
        ReadingTrailer,
        Done
    };
    enum Framing { Length, Chunked, UntilClose };

    void send();
    void onReadyRead();
    void onClosed();
    bool parse();
    bool parseHead(qsizetype headEnd);
    bool takeBody(qsizetype n);
    bool takeLine(QByteArray *line);
    void succeed();
    void fail(Failure failure, const QString &why);

    QUrl m_url;
    QByteArray m_contentType;
    QByteArray m_requestBody;
    qint64 m_maxBody;
    QNetworkCookieJar *m_cookies;
    QTcpSocket *m_socket = nullptr;

    State m_state = Connecting;
    Framing m_framing = Length;
    bool m_requestStarted = false;
    bool m_connected = false;
    QByteArray m_in;        // read and not yet parsed
    qint64 m_remaining = 0; // of the body or the current chunk
    qint64 m_received = 0;  // bytes of the answer so far, for the failure texts

    Failure m_failure = None;
    QString m_error;
    int m_status = 0;
    QByteArray m_reason;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    QByteArray m_body;
    QByteArrayList m_pieces; // of a body of unknown length, until it is whole
    qint64 m_bodySize = 0;
};
