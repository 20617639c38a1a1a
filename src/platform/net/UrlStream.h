#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// A streamed HTTP GET of one URL. It hands on the bytes as they arrive and reports the
// response's status, progress, completion and failures; it knows nothing of what it fetches.
// Failures of the transfer itself are input/output errors, failed TLS is a security error. A
// response with an error status still completes with its body: the caller judges the status.
// Every download is watched by a DownloadGuard: a refused redirect, a body past the cap, a
// stall and a body shorter than its announced length are input/output errors.
class UrlStream : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kReadBufferBytes = 256 * 1024;

    explicit UrlStream(QObject *parent = nullptr);
    ~UrlStream() override;

    // Starts a download; a running one is stopped first and reports nothing more.
    void load(const QUrl &url);
    // Stops a running download without any further notice.
    void close();
    bool isRunning() const { return !m_reply.isNull(); }
    // The largest body accepted; 0 or less for none.
    void setMaxBytes(qint64 bytes) { m_maxBytes = bytes; }

Q_SIGNALS:
    void httpStatus(int status);
    void dataReceived(const QByteArray &chunk);
    // After each chunk: the bytes so far and the announced size, -1 when none is known.
    void progress(qint64 received, qint64 total);
    void complete();
    void ioError(const QString &message);
    void securityError(const QString &message);

private:
    void onMetaData();
    void reportStatus(bool final);
    void onReadyRead();
    void onFinished();
    void takeData(QNetworkReply *reply);

    QNetworkAccessManager *m_access = nullptr;
    QPointer<QNetworkReply> m_reply;
    bool m_statusReported = false;
    qint64 m_received = 0;
    qint64 m_total = -1;
    qint64 m_maxBytes = 0;
    int m_generation = 0;
};
