#include "platform/net/UrlStream.h"

#include "platform/net/DownloadGuard.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Errors that only mirror an error status: the transfer itself worked. A broken transfer
// (a protocol failure included) is an input/output error even after a good status.
bool isStatusError(QNetworkReply::NetworkError e)
{
    return (e >= QNetworkReply::ContentAccessDenied && e <= QNetworkReply::UnknownContentError) ||
           e == QNetworkReply::ProtocolInvalidOperationError ||
           (e >= QNetworkReply::InternalServerError && e <= QNetworkReply::UnknownServerError);
}
} // namespace

UrlStream::UrlStream(QObject *parent) : QObject(parent), m_access(new QNetworkAccessManager(this))
{
}

UrlStream::~UrlStream()
{
    close();
}

void UrlStream::load(const QUrl &url)
{
    close();
    m_statusReported = false;
    m_received = 0;
    m_total = -1;
    // A download comes from a web server: an address of a local file or anything else is
    // refused, after load returns, as every other failure is reported.
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        const QString text = QStringLiteral("not an HTTP address: %1").arg(url.toDisplayString());
        QMetaObject::invokeMethod(
            this,
            [this, text, generation = m_generation] {
                if (generation == m_generation)
                    Q_EMIT ioError(text);
            },
            Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(url);
    DownloadGuard::prepare(request);
    QNetworkReply *reply = m_access->get(request);
    // Without a limit the network thread runs ahead and the whole body piles up in memory.
    reply->setReadBufferSize(kReadBufferBytes);
    DownloadGuard::watch(reply, m_maxBytes);
    m_reply = reply;
    connect(reply, &QNetworkReply::metaDataChanged, this, &UrlStream::onMetaData);
    connect(reply, &QIODevice::readyRead, this, &UrlStream::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &UrlStream::onFinished);
}

void UrlStream::close()
{
    ++m_generation;
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    m_reply = nullptr;
    reply->disconnect(this);
    // Deleting a reply stops its transfer. Aborting it too would race with an answer that
    // has already arrived and make it report a second error.
    reply->deleteLater();
}

void UrlStream::onMetaData()
{
    if (m_reply && sender() == m_reply)
        reportStatus(false);
}

void UrlStream::reportStatus(bool final)
{
    QNetworkReply *reply = m_reply;
    if (!reply || m_statusReported)
        return;
    const QVariant attr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!attr.isValid())
        return;
    const int status = attr.toInt();
    // A redirect about to be followed is not the answer; one that is not followed is.
    if (!final && isRedirect(status) && !reply->rawHeader("Location").isEmpty())
        return;
    m_statusReported = true;
    // The size counts the bytes as sent; an encoded body arrives decoded, of unknown size.
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    m_total = (encoding.isEmpty() || encoding == "identity") && length.isValid()
                  ? length.toLongLong()
                  : -1;
    if (m_total <= 0)
        m_total = -1;
    Q_EMIT httpStatus(status);
}

void UrlStream::onReadyRead()
{
    QNetworkReply *reply = m_reply;
    if (!reply || sender() != reply)
        return;
    reportStatus(false);
    if (reply != m_reply)
        return;
    // The body of a redirect being followed is no part of the answer.
    if (!m_statusReported && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        reply->readAll();
        return;
    }
    takeData(reply);
}

void UrlStream::takeData(QNetworkReply *reply)
{
    const QByteArray chunk = reply->readAll();
    if (chunk.isEmpty())
        return;
    m_received += chunk.size();
    Q_EMIT dataReceived(chunk);
    if (reply == m_reply)
        Q_EMIT progress(m_received, m_total);
}

void UrlStream::onFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply || sender() != reply)
        return;
    // Stopped by its guard: the reason is the answer, not the status of what came so far.
    if (const DownloadGuard *guard = DownloadGuard::of(reply);
        guard && guard->failure() != DownloadGuard::NoFailure) {
        const QString text = guard->failureText();
        m_reply = nullptr;
        reply->disconnect(this);
        reply->deleteLater();
        Q_EMIT ioError(text);
        return;
    }
    const QNetworkReply::NetworkError error = reply->error();
    // After a followed redirect a broken transfer still carries the redirect's status: only
    // an answer that arrived has a status to report.
    if (error == QNetworkReply::NoError || isStatusError(error))
        reportStatus(true);
    if (reply != m_reply)
        return;
    takeData(reply);
    if (reply != m_reply)
        return;
    const QString text = reply->errorString();
    m_reply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();
    if (error == QNetworkReply::NoError && m_total >= 0 && m_received != m_total)
        Q_EMIT ioError(
            QStringLiteral("body ended after %1 of %2 bytes").arg(m_received).arg(m_total));
    else if (error == QNetworkReply::NoError || (m_statusReported && isStatusError(error)))
        Q_EMIT complete();
    else if (error == QNetworkReply::SslHandshakeFailedError)
        Q_EMIT securityError(text);
    else
        Q_EMIT ioError(text);
}
