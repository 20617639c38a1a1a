#include "platform/net/FileDownload.h"

#include "platform/net/DownloadGuard.h"
#include "platform/net/UrlStream.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

FileDownload::FileDownload(QObject *parent) : QObject(parent), m_stream(new UrlStream(this))
{
    connect(m_stream, &UrlStream::httpStatus, this, &FileDownload::onStatus);
    connect(m_stream, &UrlStream::dataReceived, this, &FileDownload::onData);
    connect(m_stream, &UrlStream::progress, this, &FileDownload::progress);
    connect(m_stream, &UrlStream::complete, this, &FileDownload::onComplete);
    connect(m_stream, &UrlStream::ioError, this,
            [this](const QString &text) { fail(NetworkError, text); });
    connect(m_stream, &UrlStream::securityError, this,
            [this](const QString &text) { fail(SecurityError, text); });
}

FileDownload::~FileDownload() = default;

void FileDownload::setMaxBytes(qint64 bytes)
{
    m_stream->setMaxBytes(bytes);
}

void FileDownload::start(const QUrl &url, const QString &target)
{
    cancel();
    m_active = true;
    m_url = url;
    m_target = QFileInfo(target).absoluteFilePath();
    const QFileInfo info(m_target);
    // Beside the target, so that the last step is a rename within one file system.
    m_file = std::make_unique<QTemporaryFile>(
        info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".XXXXXX.part")));
    if (!m_file->open()) {
        const QString why = m_file->errorString();
        m_file.reset();
        // Reported after start returns, as every other outcome is.
        QMetaObject::invokeMethod(
            this,
            [this, why, generation = m_generation] {
                if (generation == m_generation)
                    fail(WriteError, why);
            },
            Qt::QueuedConnection);
        return;
    }
    m_stream->load(url);
}

void FileDownload::cancel()
{
    ++m_generation;
    m_active = false;
    m_stream->close();
    m_file.reset();
}

void FileDownload::onStatus(int status)
{
    if (status != 200)
        fail(BadStatus, QStringLiteral("HTTP status %1").arg(status));
}

void FileDownload::onData(const QByteArray &chunk)
{
    if (!m_active || !m_file)
        return;
    if (m_file->write(chunk) != chunk.size())
        fail(WriteError, m_file->errorString());
}

void FileDownload::onComplete()
{
    if (!m_active || !m_file)
        return;
    QString detail;
    if (!m_file->flush()) {
        fail(WriteError, m_file->errorString());
        return;
    }
    if (m_check && !m_check(*m_file)) {
        fail(WrongContent, QStringLiteral("the body is not of the expected kind"));
        return;
    }
    if (!commit(&detail)) {
        fail(WriteError, detail);
        return;
    }
    m_file.reset();
    m_active = false;
    qCInfo(lcDownload) << "saved" << m_url.toDisplayString() << "as" << m_target;
    Q_EMIT saved(m_target);
}

bool FileDownload::commit(QString *detail)
{
    const QString temporary = m_file->fileName();
    // Keep the permissions of the file being replaced; a new one is readable as usual.
    const QFileInfo old(m_target);
    m_file->setPermissions(old.exists() ? old.permissions()
                                        : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ReadOther);
    m_file->close();
    std::error_code error;
    // One rename replaces the old file with the whole new one.
    std::filesystem::rename(QFileInfo(temporary).filesystemAbsoluteFilePath(),
                            QFileInfo(m_target).filesystemAbsoluteFilePath(), error);
    if (error) {
        *detail = QString::fromStdString(error.message());
        return false;
    }
    m_file->setAutoRemove(false);
    return true;
}

void FileDownload::fail(Failure why, const QString &detail)
{
    if (!m_active)
        return;
    m_active = false;
    m_stream->close();
    m_file.reset();
    qCWarning(lcDownload) << "download of" << m_url.toDisplayString() << "failed:" << why << detail;
    Q_EMIT failed(why, detail);
}
