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
constexpr qsizetype kMaxLineBytes = 4096; // a chunk size or a trailer line
constexpr qsizetype kPieceBytes = 64 * 1024; // a block of a body of unknown length

QString socketErrorName(QAbstractSocket::SocketError error)
{
    return QString::fromLatin1(
        QMetaEnum::fromType<QAbstractSocket::SocketError>().valueToKey(error));
}

bool allDigits(const QByteArray &text)
{
    return !text.isEmpty() && text.size() <= 18 &&
           std::all_of(text.cbegin(), text.cend(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

HttpExchange::HttpExchange(const QUrl &url, const QByteArray &contentType, const QByteArray &body,
                           qint64 maxBodyBytes, QNetworkCookieJar *cookies, QObject *parent)
    : QObject(parent), m_url(url), m_contentType(contentType), m_requestBody(body),
      m_maxBody(maxBodyBytes), m_cookies(cookies)
{
}

HttpExchange::~HttpExchange()
{
    abort();
}

void HttpExchange::start()
{
    const bool tls = m_url.scheme() == QLatin1String("https");
    QSslSocket *secure = tls ? new QSslSocket(this) : nullptr;
    m_socket = secure ? secure : new QTcpSocket(this);
    m_socket->setReadBufferSize(kSocketBufferBytes);
    connect(m_socket, &QAbstractSocket::readyRead, this, &HttpExchange::onReadyRead);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, &HttpExchange::onClosed);
    connect(m_socket, &QAbstractSocket::disconnected, this, &HttpExchange::onClosed);
    const quint16 port = quint16(m_url.port(tls ? 443 : 80));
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
    m_state = Done;
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

QByteArray HttpExchange::header(const QByteArray &name) const
{
    for (const auto &[key, value] : m_headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return QByteArray();
}

void HttpExchange::send()
{
    m_connected = true;
    QByteArray host = m_url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    const int defaultPort = m_url.scheme() == QLatin1String("https") ? 443 : 80;
    if (m_url.port(defaultPort) != defaultPort)
        host += ':' + QByteArray::number(m_url.port());
    QByteArray target = m_url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (m_url.hasQuery())
        target += '?' + m_url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray head = "POST " + target + " HTTP/1.1\r\nHost: " + host +
                      "\r\nContent-Type: " + m_contentType +
                      "\r\nContent-Length: " + QByteArray::number(m_requestBody.size()) +
                      "\r\nUser-Agent: Tovalin/" TOVALIN_VERSION_NUMBER "\r\nConnection: close\r\n";
    if (m_cookies) {
        QByteArrayList pairs;
        for (const QNetworkCookie &c : m_cookies->cookiesForUrl(m_url))
            pairs.append(c.toRawForm(QNetworkCookie::NameAndValueOnly));
        if (!pairs.isEmpty())
            head += "Cookie: " + pairs.join("; ") + "\r\n";
    }
    m_requestStarted = true;
    m_state = ReadingHead;
    m_socket->write(head + "\r\n" + m_requestBody);
    // Whatever the peer sent before it had the request is read as its answer.
    if (!m_in.isEmpty() && !parse())
        return;
    onReadyRead();
}

void HttpExchange::onReadyRead()
{
    while (m_state != Done && m_socket->bytesAvailable() > 0) {
        const QByteArray chunk = m_socket->read(kSocketBufferBytes);
        if (chunk.isEmpty())
            break;
        m_received += chunk.size();
        m_in += chunk;
        if (m_state != Connecting && !parse())
            return;
    }
}

void HttpExchange::onClosed()
{
    if (m_state == Done)
        return;
    // What arrived before the close is read first.
    if (m_socket->bytesAvailable() > 0)
        onReadyRead();
    if (m_state == Done)
        return;
    const QAbstractSocket::SocketError error = m_socket->error();
    const QString why =
        QStringLiteral("%1 (%2)").arg(m_socket->errorString(), socketErrorName(error));
    if (!m_connected)
        return fail(error == QAbstractSocket::SslHandshakeFailedError ? Untrusted : NoConnection,
                    why);
    if (m_state == ReadingBody && m_framing == UntilClose)
        return succeed(); // the close ends such a body
    fail(ConnectionLost,
         m_received == 0
             ? QStringLiteral("closed before any answer: %1").arg(why)
             : QStringLiteral("closed after %1 bytes of the answer: %2").arg(m_received).arg(why));
}

bool HttpExchange::parse()
{
    for (;;) {
        switch (m_state) {
        case Connecting:
        case Done:
            return false;
        case ReadingHead: {
            const qsizetype crlf = m_in.indexOf("\r\n\r\n");
            const qsizetype lf = m_in.indexOf("\n\n");
            qsizetype end = -1;
            if (crlf >= 0 && (lf < 0 || crlf + 2 < lf))
                end = crlf + 4;
            else if (lf >= 0)
                end = lf + 2;
            if (end < 0 || end > kMaxHeadBytes) {
                if (m_in.size() > kMaxHeadBytes || end > kMaxHeadBytes) {
                    fail(Malformed,
                         QStringLiteral("a head longer than %1 bytes").arg(kMaxHeadBytes));
                    return false;
                }
                return true;
            }
            if (!parseHead(end))
                return false;
            break;
        }
        case ReadingBody: {
            const qint64 n =
                m_framing == Length ? std::min<qint64>(m_in.size(), m_remaining) : m_in.size();
            if (!takeBody(n))
                return false;
            if (m_framing == Length && m_remaining == 0) {
                succeed();
                return false;
            }
            return true;
        }
        case ReadingChunkSize: {
            QByteArray line;
            if (!takeLine(&line))
                return m_state != Done;
            const qsizetype extension = line.indexOf(';');
            const QByteArray digits = (extension < 0 ? line : line.left(extension)).trimmed();
            bool ok = digits.size() <= 15;
            const qint64 size = ok ? digits.toLongLong(&ok, 16) : 0;
            if (!ok || size < 0) {
                fail(Malformed, QStringLiteral("a chunk size that is no number"));
                return false;
            }
            if (m_bodySize + size > m_maxBody) {
                fail(TooLarge, QStringLiteral("body larger than %1 bytes").arg(m_maxBody));
                return false;
            }
            m_remaining = size;
            m_state = size == 0 ? ReadingTrailer : ReadingChunk;
            break;
        }
        case ReadingChunk: {
            if (!takeBody(std::min<qint64>(m_in.size(), m_remaining)))
                return false;
            if (m_remaining > 0)
                return true;
            m_state = ReadingChunkEnd;
            break;
        }
        case ReadingChunkEnd: {
            QByteArray line;
            if (!takeLine(&line))
                return m_state != Done;
            if (!line.isEmpty()) {
                fail(Malformed, QStringLiteral("a chunk longer than its size"));
                return false;
            }
            m_state = ReadingChunkSize;
            break;
        }
        case ReadingTrailer: {
            QByteArray line;
            if (!takeLine(&line))
                return m_state != Done;
            if (line.isEmpty()) {
                succeed();
                return false;
            }
            break; // trailer fields are not used
        }
        }
    }
}

bool HttpExchange::parseHead(qsizetype headEnd)
{
    QByteArrayList lines = m_in.left(headEnd).split('\n');
    m_in.remove(0, headEnd);
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    const QByteArray &statusLine = lines.value(0);
    // "HTTP/1.x NNN reason"
    const bool statusOk = statusLine.size() >= 12 && statusLine.startsWith("HTTP/1.") &&
                          statusLine.at(8) == ' ' && allDigits(statusLine.mid(9, 3)) &&
                          (statusLine.size() == 12 || statusLine.at(12) == ' ');
    if (!statusOk) {
        fail(Malformed, QStringLiteral("no HTTP status line"));
        return false;
    }
    const int status = statusLine.mid(9, 3).toInt();
    if (status < 100) {
        fail(Malformed, QStringLiteral("HTTP status %1, which is none").arg(status));
        return false;
    }
    QList<QPair<QByteArray, QByteArray>> headers;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        if (line.isEmpty())
            continue;
        if ((line.startsWith(' ') || line.startsWith('\t')) && !headers.isEmpty()) {
            headers.last().second += ' ' + line.trimmed(); // an old folded line
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) {
            fail(Malformed, QStringLiteral("a header line without a name"));
            return false;
        }
        headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    if (status < 200) {
        // An interim answer: the final one follows on the same connection.
        if (status == 101) {
            fail(Malformed, QStringLiteral("HTTP status 101, a change of protocol not asked for"));
            return false;
        }
        return true;
    }
    m_status = status;
    m_reason = statusLine.mid(13);
    m_headers = headers;
    if (m_cookies) {
        for (const auto &[name, value] : m_headers)
            if (name.compare("Set-Cookie", Qt::CaseInsensitive) == 0)
                m_cookies->setCookiesFromUrl(QNetworkCookie::parseCookies(value), m_url);
    }
    const QByteArray encoding = header("Content-Encoding").toLower();
    if (!encoding.isEmpty() && encoding != "identity") {
        fail(Malformed, QStringLiteral("a body in %1, which was not asked for")
                            .arg(QString::fromLatin1(encoding)));
        return false;
    }
    if (status == 204 || status == 304) {
        succeed();
        return false;
    }
    const QByteArray transfer = header("Transfer-Encoding").toLower();
    if (!transfer.isNull()) {
        // Only chunks are asked for; any other coding would have to be undone first.
        if (transfer.trimmed() != "chunked") {
            fail(Malformed, QStringLiteral("a body sent as %1, which was not asked for")
                                .arg(QString::fromLatin1(transfer)));
            return false;
        }
        m_framing = Chunked;
        m_state = ReadingChunkSize;
        return true;
    }
    QByteArray length;
    for (const auto &[name, value] : m_headers) {
        if (name.compare("Content-Length", Qt::CaseInsensitive) != 0)
            continue;
        for (const QByteArray &v : value.split(',')) {
            const QByteArray one = v.trimmed();
            if (!allDigits(one) || (!length.isNull() && one.toLongLong() != length.toLongLong())) {
                fail(Malformed, QStringLiteral("a length that is no single number"));
                return false;
            }
            length = one;
        }
    }
    if (length.isNull()) {
        m_framing = UntilClose;
        m_state = ReadingBody;
        return true;
    }
    m_remaining = length.toLongLong();
    if (m_remaining > m_maxBody) {
        fail(TooLarge, QStringLiteral("body of %1 bytes announced, larger than %2 bytes")
                           .arg(m_remaining)
                           .arg(m_maxBody));
        return false;
    }
    if (m_remaining == 0) {
        succeed();
        return false;
    }
    m_body.reserve(qsizetype(m_remaining));
    m_framing = Length;
    m_state = ReadingBody;
    return true;
}

bool HttpExchange::takeBody(qsizetype n)
{
    if (m_bodySize + n > m_maxBody) {
        fail(TooLarge, QStringLiteral("body larger than %1 bytes").arg(m_maxBody));
        return false;
    }
    // A body of known length goes into its one buffer; one of unknown length is kept in
    // blocks and joined once whole, so that growing a buffer never holds it twice. Chunks are
    // gathered into the blocks as they come: a body sent a byte at a time costs its bytes,
    // not a buffer of its own for each byte.
    if (m_framing == Length) {
        m_body.append(m_in.constData(), n);
    } else if (n > 0) {
        if (m_pieces.isEmpty() || m_pieces.last().size() + n > kPieceBytes) {
            m_pieces.append(QByteArray());
            m_pieces.last().reserve(std::max<qsizetype>(n, kPieceBytes));
        }
        m_pieces.last().append(m_in.constData(), n);
    }
    m_bodySize += n;
    m_in.remove(0, n);
    m_remaining -= n;
    return true;
}

bool HttpExchange::takeLine(QByteArray *line)
{
    const qsizetype end = m_in.indexOf('\n');
    if (end < 0 || end > kMaxLineBytes) {
        if (m_in.size() > kMaxLineBytes || end > kMaxLineBytes)
            fail(Malformed, QStringLiteral("a line longer than %1 bytes").arg(kMaxLineBytes));
        return false;
    }
    *line = m_in.left(end);
    if (line->endsWith('\r'))
        line->chop(1);
    m_in.remove(0, end + 1);
    return true;
}

void HttpExchange::succeed()
{
    abort();
    if (!m_pieces.isEmpty())
        m_body = std::exchange(m_pieces, {}).join();
    Q_EMIT finished();
}

void HttpExchange::fail(Failure failure, const QString &why)
{
    m_failure = failure;
    m_error = why;
    m_pieces.clear();
    m_body.clear();
    abort();
    Q_EMIT finished();
}
