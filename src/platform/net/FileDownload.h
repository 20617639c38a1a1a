#pragma once

#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>

class QIODevice;
class QTemporaryFile;
class UrlStream;

// Streams one URL into a file. The bytes go to a temporary file beside the target as they
// arrive; the target is replaced only when the body is complete, came with status 200 and
// passes the check, so a failed download leaves an earlier file as it was. Nothing of the
// body is held in memory, and the check reads the file on a worker thread: a large file does
// not hold up the window.
class FileDownload : public QObject
{
    Q_OBJECT
public:
    enum Failure {
        NetworkError,  // the transfer broke, stalled, was redirected away or grew too large
        SecurityError, // TLS failed
        BadStatus,     // an answer other than 200
        WrongContent,  // complete, but not what was asked for
        WriteError     // the file could not be written
    };
    Q_ENUM(Failure)

    // Reads the complete body from its start; true when it is what was asked for. It runs on
    // a worker thread, so it must touch nothing but the device it is given.
    using Check = std::function<bool(QIODevice &body)>;

    explicit FileDownload(QObject *parent = nullptr);
    ~FileDownload() override;

    void setCheck(Check check) { m_check = std::move(check); }
    void setMaxBytes(qint64 bytes);
    // Never replaces a file: when the target's name is taken, the first free one of
    // "name (2).ext", "name (3).ext", ... is used, and saved() names it.
    void setKeepExisting(bool keep) { m_keepExisting = keep; }

    // Starts downloading url into target; a running download is cancelled first.
    void start(const QUrl &url, const QString &target);
    // Stops without any further notice; the temporary file goes, the target stays.
    void cancel();
    bool isRunning() const { return m_active; }
    QString target() const { return m_target; }

Q_SIGNALS:
    // Bytes so far and the announced size, -1 when none is known; only for a 200 answer.
    void progress(qint64 received, qint64 total);
    void saved(const QString &path);
    void failed(FileDownload::Failure why, const QString &detail);

private:
    void onStatus(int status);
    void onData(const QByteArray &chunk);
    void onComplete();
    void onChecked(bool passed);
    void fail(Failure why, const QString &detail);
    bool commit(QString *detail);
    bool commitBeside(const QString &temporary, QString *detail);

    UrlStream *m_stream;
    std::unique_ptr<QTemporaryFile> m_file;
    QString m_target;
    QUrl m_url;
    Check m_check;
    bool m_active = false;
    bool m_keepExisting = false;
    int m_generation = 0;
};
