/*
 * Reads the directory of a zip archive and accepts it just when its records agree with one
 * another. readEntries() finds the end record, loads the directory whole, parses its entries, then
 * holds each against its local header and against its neighbours in the file. Each step returns an
 * empty string on success or a text saying what is wrong, and the first such text ends the work.
 * The entries' data itself is neither read nor unpacked here.
 */
#include "platform/net/ZipDirectory.h"

#include <QIODevice>
#include <QtEndian>
#include <algorithm>

namespace {

// Values as read in little-endian order: the bytes 50 4B 03 04 in the file give 0x04034b50.
constexpr quint32 kLocalSignature = 0x04034b50;
constexpr quint32 kCentralSignature = 0x02014b50;
constexpr quint32 kEndSignature = 0x06054b50;
constexpr quint32 kEnd64Signature = 0x06064b50;
constexpr quint32 kLocator64Signature = 0x07064b50;
// The sizes cover the fixed part of each record, without the name, extra field or comment that may
// follow.
constexpr qint64 kEndSize = 22;
constexpr qint64 kLocator64Size = 20;
constexpr qint64 kEnd64Size = 56;
constexpr qint64 kCentralSize = 46;
constexpr qint64 kLocalSize = 30;
constexpr qint64 kMaxCommentSize = 0xFFFF;
constexpr quint16 kZip64Extra = 0x0001;

// Checks no bounds: the caller makes sure that offset and the size of T lie within bytes. The
// offset need not be aligned.
template<class T> T at(const QByteArray &bytes, qint64 offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

// Reads exactly size bytes at offset, or nothing.
QByteArray readAt(QIODevice &file, qint64 offset, qint64 size)
{
    if (offset < 0 || size < 0 || !file.seek(offset))
        return {};
    const QByteArray bytes = file.read(size);
    // An empty result means failure, but also a successful read of size 0; a caller that allows
    // size 0 has to compare sizes.
    return bytes.size() == size ? bytes : QByteArray();
}

struct End
{
    quint64 entries = 0;
    quint64 directorySize = 0;
    quint64 directoryOffset = 0;
    quint64 directoryEnd = 0; // where the directory must end: the first end record
};

QString findEnd(QIODevice &file, qint64 fileSize, End *end)
{
    // The comment's length has 16 bits, so the end record starts within the last 22 + 65535 =
    // 65557 bytes.
    const qint64 tailSize = std::min(fileSize, kEndSize + kMaxCommentSize);
    const QByteArray tail = readAt(file, fileSize - tailSize, tailSize);
    if (tail.isEmpty())
        return QStringLiteral("too short for an end record");
    qint64 found = -1;
    // Searches from the back for a record whose comment ends exactly with the file, so a stray
    // signature is passed over unless its length fits too. In a 100-byte file without a comment, i
    // starts at 78 and 78 + 22 + 0 = 100 matches. A tail under 22 bytes makes i negative and skips
    // the loop.
    for (qint64 i = tailSize - kEndSize; i >= 0 && found < 0; --i)
        if (at<quint32>(tail, i) == kEndSignature &&
            i + kEndSize + at<quint16>(tail, i + 20) == tailSize)
            found = i;
    if (found < 0)
        return QStringLiteral("no end record at the end");
    const qint64 endAt = fileSize - tailSize + found;
    const quint16 disk = at<quint16>(tail, found + 4);
    const quint16 directoryDisk = at<quint16>(tail, found + 6);
    const quint16 onDisk = at<quint16>(tail, found + 8);
    end->entries = at<quint16>(tail, found + 10);
    end->directorySize = at<quint32>(tail, found + 12);
    end->directoryOffset = at<quint32>(tail, found + 16);
    end->directoryEnd = quint64(endAt);
    // A field with all bits set says that its real value stands in the 64-bit record. One such
    // field is enough to take all three values from there.
    const bool wide = end->entries == 0xFFFF || end->directorySize == 0xFFFFFFFF ||
                      end->directoryOffset == 0xFFFFFFFF;
    if (!wide) {
        if (disk != 0 || directoryDisk != 0 || onDisk != end->entries)
            return QStringLiteral("split over several disks");
        return {};
    }
    // The 64-bit end record, found through its locator just before the end record.
    const QByteArray locator = readAt(file, endAt - kLocator64Size, kLocator64Size);
    // Also covers an end record with fewer than 20 bytes before it: the negative offset makes
    // readAt() return nothing.
    if (locator.isEmpty() || at<quint32>(locator, 0) != kLocator64Signature)
        return QStringLiteral("no 64-bit end record locator");
    const quint64 end64At = at<quint64>(locator, 8);
    if (end64At > quint64(endAt - kLocator64Size - kEnd64Size))
        return QStringLiteral("64-bit end record out of place");
    const QByteArray end64 = readAt(file, qint64(end64At), kEnd64Size);
    if (end64.isEmpty() || at<quint32>(end64, 0) != kEnd64Signature)
        return QStringLiteral("no 64-bit end record where its locator points");
    // Both disk numbers must be 0, and the entries on this disk must equal the total.
    if (at<quint32>(end64, 16) != 0 || at<quint32>(end64, 20) != 0 ||
        at<quint64>(end64, 24) != at<quint64>(end64, 32))
        return QStringLiteral("split over several disks");
    end->entries = at<quint64>(end64, 32);
    end->directorySize = at<quint64>(end64, 40);
    end->directoryOffset = at<quint64>(end64, 48);
    // The 64-bit record stands before the locator and the end record, so the directory has to stop
    // there instead.
    end->directoryEnd = end64At;
    return {};
}

// The 64-bit sizes and offset of an entry's extra field, where its own fields say so.
bool readZip64Extra(const QByteArray &extra, ZipDirectory::Entry *e, bool wideSize,
                    bool wideCompressed, bool wideOffset)
{
    // The extra field is a run of blocks, each a 2-byte id, a 2-byte length and that many bytes.
    // Blocks with other ids are skipped.
    for (qint64 i = 0; i + 4 <= extra.size();) {
        const quint16 id = at<quint16>(extra, i);
        const quint16 size = at<quint16>(extra, i + 2);
        if (i + 4 + size > extra.size())
            return false;
        if (id == kZip64Extra) {
            qint64 p = i + 4;
            // Takes the next 8 bytes of the block and moves on, or fails when the block is too
            // short for them.
            const auto take = [&](quint64 *field) {
                if (p + 8 > i + 4 + size)
                    return false;
                *field = at<quint64>(extra, p);
                p += 8;
                return true;
            };
            // The block holds values just for the fields marked as wide, in this fixed order, so
            // the order of the calls matters. If the offset alone is wide, it is the block's first
            // value.
            return (!wideSize || take(&e->size)) && (!wideCompressed || take(&e->compressedSize)) &&
                   (!wideOffset || take(&e->localHeaderOffset));
        }
        i += 4 + size;
    }
    // Without a 64-bit block the entry is sound just when no field refers to one.
    return !wideSize && !wideCompressed && !wideOffset;
}

QString readDirectory(const QByteArray &directory, quint64 expected,
                      QList<ZipDirectory::Entry> *out)
{
    qint64 p = 0;
    for (quint64 n = 0; n < expected; ++n) {
        // The size is checked first, since at() would read past the end of a short directory.
        if (p + kCentralSize > directory.size() || at<quint32>(directory, p) != kCentralSignature)
            return QStringLiteral("directory entry %1 missing").arg(n);
        ZipDirectory::Entry e;
        e.method = at<quint16>(directory, p + 10);
        e.compressedSize = at<quint32>(directory, p + 20);
        e.size = at<quint32>(directory, p + 24);
        const quint16 nameLength = at<quint16>(directory, p + 28);
        const quint16 extraLength = at<quint16>(directory, p + 30);
        const quint16 commentLength = at<quint16>(directory, p + 32);
        const quint16 disk = at<quint16>(directory, p + 34);
        e.localHeaderOffset = at<quint32>(directory, p + 42);
        // Summed in 64 bits: three lengths of up to 65535 cannot overflow it.
        const qint64 next = p + kCentralSize + nameLength + extraLength + commentLength;
        if (next > directory.size())
            return QStringLiteral("directory entry %1 runs past the directory").arg(n);
        e.name = directory.mid(p + kCentralSize, nameLength);
        const QByteArray extra = directory.mid(p + kCentralSize + nameLength, extraLength);
        if (!readZip64Extra(extra, &e, e.size == 0xFFFFFFFF, e.compressedSize == 0xFFFFFFFF,
                            e.localHeaderOffset == 0xFFFFFFFF) ||
            (disk != 0 && disk != 0xFFFF))
            return QStringLiteral("directory entry %1 (%2) malformed")
                .arg(n)
                .arg(QString::fromUtf8(e.name));
        out->append(e);
        p = next;
    }
    // The announced count and the directory's size must agree: entries beyond the count are an
    // error too.
    if (p != directory.size())
        return QStringLiteral("%1 bytes after the last directory entry").arg(directory.size() - p);
    return {};
}

// An entry's local header: where the directory says, under the same name and method, with
// its data before the directory.
QString checkLocal(QIODevice &file, ZipDirectory::Entry *entry, quint64 directoryOffset)
{
    const ZipDirectory::Entry &e = *entry;
    const auto bad = [&e](const char *why) {
        return QStringLiteral("%1: %2").arg(QString::fromUtf8(e.name), QLatin1String(why));
    };
    // Subtracting after the comparison avoids the wrap that adding to a huge offset could cause.
    // Past this check the offset lies before the directory, so the cast to qint64 below keeps its
    // value.
    if (e.localHeaderOffset > directoryOffset ||
        directoryOffset - e.localHeaderOffset < quint64(kLocalSize + e.name.size()))
        return bad("local header out of place");
    const QByteArray head = readAt(file, qint64(e.localHeaderOffset), kLocalSize + e.name.size());
    if (head.isEmpty() || at<quint32>(head, 0) != kLocalSignature)
        return bad("no local header");
    if (at<quint16>(head, 8) != e.method)
        return bad("local header has another method");
    if (at<quint16>(head, 26) != e.name.size() || head.mid(kLocalSize) != e.name)
        return bad("local header has another name");
    // The local extra field may differ in length from the directory's, so the data's start comes
    // from the local header: offset 0, a 5-byte name and no extra field give 35.
    const quint64 dataAt = e.localHeaderOffset + kLocalSize + e.name.size() + at<quint16>(head, 28);
    if (dataAt > directoryOffset || directoryOffset - dataAt < e.compressedSize)
        return bad("data runs into the directory");
    entry->dataOffset = dataAt;
    return {};
}

QString readEntries(QIODevice &file, QList<ZipDirectory::Entry> *entries)
{
    End end;
    QString error = findEnd(file, file.size(), &end);
    if (!error.isEmpty())
        return error;
    // Both numbers come from the file, so they are limited before memory is taken for the
    // directory.
    if (end.entries > ZipDirectory::kMaxEntries ||
        end.directorySize > ZipDirectory::kMaxDirectoryBytes)
        return QStringLiteral("directory too large");
    // For example, a directory at 1000 with size 200 needs its end record at 1200; a gap or an
    // overlap is refused.
    if (end.directoryOffset > end.directoryEnd ||
        end.directoryEnd - end.directoryOffset != end.directorySize)
        return QStringLiteral("the directory does not end where the end record begins");
    const QByteArray directory =
        readAt(file, qint64(end.directoryOffset), qint64(end.directorySize));
    // Comparing sizes lets an archive without entries pass, where the empty result is no failure.
    if (directory.size() != qint64(end.directorySize))
        return QStringLiteral("directory cannot be read");
    error = readDirectory(directory, end.entries, entries);
    // Fills in each dataOffset, which the overlap check below needs.
    for (qsizetype i = 0; error.isEmpty() && i < entries->size(); ++i)
        error = checkLocal(file, &(*entries)[i], end.directoryOffset);
    if (!error.isEmpty())
        return error;
    // No two entries share bytes.
    QList<const ZipDirectory::Entry *> byOffset;
    // These pointers lead into the list, which must not change while they are in use.
    for (const ZipDirectory::Entry &e : *entries)
        byOffset.append(&e);
    std::sort(byOffset.begin(), byOffset.end(), [](const auto *a, const auto *b) {
        return a->localHeaderOffset < b->localHeaderOffset;
    });
    // In sorted order, comparing neighbours is enough. Data that ends at 135 collides with a
    // header at 130, while a gap between entries is allowed. Two entries with the same offset
    // collide as well, since data starts after its header.
    for (qsizetype i = 1; i < byOffset.size(); ++i)
        if (byOffset.at(i - 1)->dataOffset + byOffset.at(i - 1)->compressedSize >
            byOffset.at(i)->localHeaderOffset)
            return QStringLiteral("%1 overlaps %2")
                .arg(QString::fromUtf8(byOffset.at(i - 1)->name),
                     QString::fromUtf8(byOffset.at(i)->name));
    return {};
}

} // namespace

// Compares the raw bytes of the name, so case counts.
bool ZipDirectory::contains(const QByteArray &name) const
{
    return std::any_of(entries.cbegin(), entries.cend(),
                       [&name](const Entry &e) { return e.name == name; });
}

ZipDirectory ZipDirectory::read(QIODevice &file)
{
    ZipDirectory zip;
    zip.error = readEntries(file, &zip.entries);
    // A failure may come after some entries were appended; they are dropped so that no partial
    // list is handed out.
    if (!zip.ok())
        zip.entries.clear();
    return zip;
}
