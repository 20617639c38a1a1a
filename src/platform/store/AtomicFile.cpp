#include "platform/store/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif

namespace {

bool fail(QSaveFile &file, const QString &reason, QString *error)
{
    if (error)
        *error = reason;
    file.cancelWriting(); // the temporary file goes; the old one is untouched
    return false;
}

} // namespace

bool AtomicFile::write(const QString &path, const QByteArray &bytes, Access access, QString *error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // Unbuffered, so that a full disk shows in write() itself: buffered, the last flush runs
    // inside commit(), which then renames a short or empty file over the old one and reports
    // success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file, file.errorString(), error);
    // Owner-only before anything is written; the file appears under its name only on commit.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
        access == Access::OwnerOnly)
        return fail(file, QStringLiteral("cannot make it owner-only: ") + file.errorString(),
                    error);
    const qint64 written = file.write(bytes);
    if (written != bytes.size()) {
        // A short count carries no error of its own: the disk filled part way.
        const QString why =
            written < 0
                ? file.errorString()
                : QStringLiteral("no room after %1 of %2 bytes").arg(written).arg(bytes.size());
        return fail(file, why, error);
    }
#ifdef Q_OS_UNIX
    // commit() syncs too but ignores the answer; a file system that allocates late reports
    // a full disk only here.
    if (::fsync(file.handle()) != 0 && errno != EINVAL)
        return fail(file,
                    QStringLiteral("sync failed: ") + QString::fromLocal8Bit(std::strerror(errno)),
                    error);
#endif
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
