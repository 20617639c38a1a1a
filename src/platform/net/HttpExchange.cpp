/*
 * Sends one POST over a socket of its own and turns what comes back into one success or one
 * failure. start() wires the socket's signals, send() writes the request once the connection
 * stands, and onReadyRead() hands each block to the answer reader, whose verdict judge() acts on.
 * A closed or failed socket leads to onClosed(), which reads what is left before it decides. Both
 * endings pass through abort(), which sets m_done, and the socket handlers do nothing more once it
 * is set.
 */
#include "platform/net/HttpExchange.h"

#include <QMetaEnum>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QSslSocket>
#include <QTcpSocket>
#include <algorithm>
#include <utility>

namespace {

// What the socket may hold ahead of the parser; beyond it the connection holds the peer back.
constexpr qint64 kSocketBufferBytes = 64 * 1024;

// A value the enum has no key for gives a null key and so an empty name.
QString socketErrorName(QAbstractSocket::SocketError error)
{
    return QString::fromLatin1(
        QMetaEnum::fromType<QAbstractSocket::SocketError>().valueToKey(error));
}

} // namespace

HttpExchange::HttpExchange(const QUrl &url, const QByteArray &contentType, const QByteArray &body,
                           qint64 maxBodyBytes, QNetworkCookieJar *cookies, QObject *parent)
    : QObject(parent), m_url(url), m_contentType(contentType), m_requestBody(body),
      m_cookies(cookies), m_answer(maxBodyBytes)
{
}

HttpExchange::~HttpExchange()
{
    // The socket is a child and outlives this class's members until the QObject base is destroyed;
    // it must be disconnected by then.
    abort();
}

void HttpExchange::start()
{
    const bool tls = m_url.scheme() == QLatin1String("https");
    QSslSocket *secure = tls ? new QSslSocket(this) : nullptr;
    m_socket = secure ? secure : new QTcpSocket(this);
    m_socket->setReadBufferSize(kSocketBufferBytes);
    connect(m_socket, &QAbstractSocket::readyRead, this, &HttpExchange::onReadyRead);
    // One close can raise both signals; m_done lets the second pass without effect.
    connect(m_socket, &QAbstractSocket::errorOccurred, this, &HttpExchange::onClosed);
    connect(m_socket, &QAbstractSocket::disconnected, this, &HttpExchange::onClosed);
    const quint16 port = quint16(m_url.port(tls ? 443 : 80));
    // The request waits for encrypted(), not connected(), so none of it leaves before the
    // handshake is through, and a failed handshake finds m_connected still false.
    if (secure) {
        // The system's trust and the host's name are checked; no error is ever ignored.
        connect(secure, &QSslSocket::encrypted, this, &HttpExchange::send);
        secure->connectToHostEncrypted(m_url.host(), port);
    } else {
        connect(m_socket, &QAbstractSocket::connected, this, &HttpExchange::send);
        m_socket->connectToHost(m_url.host(), port);
    }
}

void HttpExchange::abort()
{
    m_done = true;
    if (m_socket) {
        // Disconnecting comes first because the socket's abort() can emit disconnected() at once
        // and would lead back into onClosed().
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

void HttpExchange::send()
{
    m_connected = true;
    QByteArray host = m_url.host(QUrl::FullyEncoded).toLatin1();
    // QUrl gives an IPv6 address without brackets, but the header needs them to set a port apart:
    // ::1 with port 8080 becomes [::1]:8080.
    if (host.contains(':'))
        host = '[' + host + ']';
    const int defaultPort = m_url.scheme() == QLatin1String("https") ? 443 : 80;
    // True just for an explicit port, so port() is not -1 here: https with 8443 adds ":8443", with
    // 443 nothing.
    if (m_url.port(defaultPort) != defaultPort)
        host += ':' + QByteArray::number(m_url.port());
    QByteArray target = m_url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (m_url.hasQuery())
        target += '?' + m_url.query(QUrl::FullyEncoded).toLatin1();
    // Closing after the answer suits a connection used once, and the length counts the body's
    // bytes.
    QByteArray head = "POST " + target + " HTTP/1.1\r\nHost: " + host +
                      "\r\nContent-Type: " + m_contentType +
                      "\r\nContent-Length: " + QByteArray::number(m_requestBody.size()) +
                      "\r\nUser-Agent: Tovalin/" TOVALIN_VERSION_NUMBER "\r\nConnection: close\r\n";
    // Just name and value go out; attributes such as the path belong to Set-Cookie.
    if (m_cookies) {
        QByteArrayList pairs;
        for (const QNetworkCookie &c : m_cookies->cookiesForUrl(m_url))
            pairs.append(c.toRawForm(QNetworkCookie::NameAndValueOnly));
        if (!pairs.isEmpty())
            head += "Cookie: " + pairs.join("; ") + "\r\n";
    }
    // From here onReadyRead() feeds the reader instead of m_early.
    m_requestStarted = true;
    m_socket->write(head + "\r\n" + m_requestBody);
    // Whatever the peer sent before it had the request is read as its answer.
    if (!m_early.isEmpty()) {
        // The early bytes precede what still waits in the socket, so they are fed first; they may
        // already end the exchange.
        judge(m_answer.feed(std::exchange(m_early, {})));
        if (m_done)
            return;
    }
    // No further readyRead() need come for bytes already buffered.
    onReadyRead();
}

void HttpExchange::onReadyRead()
{
    while (!m_done && m_socket->bytesAvailable() > 0) {
        const QByteArray chunk = m_socket->read(kSocketBufferBytes);
        if (chunk.isEmpty())
            break;
        m_received += chunk.size();
        if (!m_requestStarted)
            m_early += chunk;
        else
            judge(m_answer.feed(chunk));
    }
}

void HttpExchange::onClosed()
{
    if (m_done)
        return;
    // What arrived before the close is read first.
    if (m_socket->bytesAvailable() > 0)
        onReadyRead();
    // The bytes just read may have completed the answer or failed it.
    if (m_done)
        return;
    const QAbstractSocket::SocketError error = m_socket->error();
    const QString why =
        QStringLiteral("%1 (%2)").arg(m_socket->errorString(), socketErrorName(error));
    if (!m_connected)
        return fail(error == QAbstractSocket::SslHandshakeFailedError ? Untrusted : NoConnection,
                    why);
    // The close ends a body that runs to it; any other answer it cuts.
    if (m_answer.closed() == HttpAnswerReader::Progress::Done)
        return judge(HttpAnswerReader::Progress::Done);
    fail(ConnectionLost,
         m_received == 0
             ? QStringLiteral("closed before any answer: %1").arg(why)
             : QStringLiteral("closed after %1 bytes of the answer: %2").arg(m_received).arg(why));
}

void HttpExchange::judge(HttpAnswerReader::Progress progress)
{
    // The session's cookie comes with the final answer's head, whatever follows it.
    if (m_cookies && !m_cookiesTaken && m_answer.hasHead()) {
        // judge() runs again for later blocks; the mark keeps the same headers from being stored
        // each time.
        m_cookiesTaken = true;
        for (const auto &[name, value] : m_answer.headers())
            if (name.compare("Set-Cookie", Qt::CaseInsensitive) == 0)
                m_cookies->setCookiesFromUrl(QNetworkCookie::parseCookies(value), m_url);
    }
    switch (progress) {
    case HttpAnswerReader::Progress::More:
        return;
    case HttpAnswerReader::Progress::Done:
        return succeed();
    case HttpAnswerReader::Progress::Failed:
        // A cut answer does not come this way: onClosed() reports it as ConnectionLost.
        return fail(m_answer.failure() == HttpAnswerReader::Failure::TooLarge ? TooLarge
                                                                              : Malformed,
                    m_answer.errorString());
    }
}

void HttpExchange::succeed()
{
    abort();
    Q_EMIT finished();
}

void HttpExchange::fail(Failure failure, const QString &why)
{
    // Stored before the signal, so that a receiver of finished() can read them.
    m_failure = failure;
    m_error = why;
    abort();
    Q_EMIT finished();
}
