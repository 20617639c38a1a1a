#include "platform/store/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

QString lastError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool fail(const QString &reason, QString *error)
{
    if (error)
        *error = reason;
    return false;
}

// Closes a descriptor on every road out, keeping errno as the failure left it.
struct Descriptor
{
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0) {
            const int saved = errno;
            ::close(fd);
            errno = saved;
        }
    }
};

bool writeAll(int fd, const QByteArray &bytes, QString *why)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *why = done == 0 ? lastError()
                             : QStringLiteral("no room after %1 of %2 bytes: %3")
                                   .arg(done)
                                   .arg(bytes.size())
                                   .arg(lastError());
            return false;
        }
        if (n == 0) {
            *why = QStringLiteral("no room after %1 of %2 bytes").arg(done).arg(bytes.size());
            return false;
        }
        done += n;
    }
    return true;
}

} // namespace

AtomicFile::Kind AtomicFile::kindOf(const QString &path)
{
    struct stat st
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? Kind::Missing : Kind::Other;
    return S_ISREG(st.st_mode) ? Kind::Regular : Kind::Other;
}

bool AtomicFile::write(const QString &path, const QByteArray &bytes, Access access, QString *error)
{
    Q_UNUSED(access) // the temporary file is owner-only from its creation on
    const QFileInfo info(path);
    QDir().mkpath(info.absolutePath());
    // A folder or a device under the name is not ours to replace; a link is (below).
    struct stat st
    {
    };
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    if (::lstat(target.constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
        return fail(QStringLiteral("not a regular file"), error);

    // A fresh name (mkostemp opens it exclusively, owner-only), so no link is followed here.
    QByteArray temporary =
        QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()) + ".XXXXXX";
    Descriptor file;
    file.fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (file.fd < 0)
        return fail(QStringLiteral("cannot create a temporary file: ") + lastError(), error);
    QString why;
    bool ok = writeAll(file.fd, bytes, &why);
    // A file system that allocates late reports a full disk only here.
    if (ok && ::fsync(file.fd) != 0 && errno != EINVAL) {
        why = QStringLiteral("sync failed: ") + lastError();
        ok = false;
    }
    if (ok) {
        const int fd = std::exchange(file.fd, -1);
        if (::close(fd) != 0) {
            why = QStringLiteral("close failed: ") + lastError();
            ok = false;
        }
    }
    // rename() replaces the name itself: a link there goes, and what it pointed at stays.
    if (ok && ::rename(temporary.constData(), target.constData()) != 0) {
        why = lastError();
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.constData());
        return fail(why, error);
    }
    // The new name is on disk once its folder is.
    Descriptor folder;
    folder.fd = ::open(QFile::encodeName(info.absolutePath()).constData(),
                       O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder.fd >= 0)
        ::fsync(folder.fd);
    return true;
}

bool AtomicFile::read(const QString &path, qint64 maxBytes, QByteArray *bytes, QString *error,
                      bool *openToOthers)
{
    Descriptor file;
    // No link is followed, and a fifo put in the file's place does not block the open.
    file.fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file.fd < 0)
        return fail(errno == ELOOP ? QStringLiteral("a link, not a regular file") : lastError(),
                    error);
    struct stat st
    {
    };
    if (::fstat(file.fd, &st) != 0)
        return fail(lastError(), error);
    if (!S_ISREG(st.st_mode))
        return fail(QStringLiteral("not a regular file"), error);
    QByteArray out(qsizetype(std::min<qint64>(maxBytes, st.st_size) + 1), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < out.size()) {
        const ssize_t n = ::read(file.fd, out.data() + done, size_t(out.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(lastError(), error);
        if (n == 0)
            break;
        done += n;
    }
    out.truncate(done);
    *bytes = out;
    if (openToOthers)
        *openToOthers = (st.st_mode & (S_IRWXG | S_IRWXO)) != 0;
    return true;
}

bool AtomicFile::makeOwnerOnly(const QString &path, QString *error)
{
    Descriptor file;
    file.fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st
    {
    };
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0)
        return fail(lastError(), error);
    if (!S_ISREG(st.st_mode))
        return fail(QStringLiteral("not a regular file"), error);
    if (::fchmod(file.fd, S_IRUSR | S_IWUSR) != 0)
        return fail(lastError(), error);
    return true;
}

bool AtomicFile::renameNoReplace(const QString &path, const QString &newPath, QString *error)
{
    const QByteArray from = QFile::encodeName(path);
    const QByteArray to = QFile::encodeName(newPath);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return fail(lastError(), error);
    // A file system without the flag: a hard link fails on a taken name, as the flag does.
    if (::link(from.constData(), to.constData()) != 0)
        return fail(lastError(), error);
    if (::unlink(from.constData()) != 0) {
        const QString why = lastError();
        ::unlink(to.constData());
        return fail(why, error);
    }
    return true;
}
