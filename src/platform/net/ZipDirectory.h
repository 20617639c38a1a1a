#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

// The table of contents of a ZIP archive, read as an unpacker reads it: the end record at the
// very end, the central directory it points at (which must end where the end record begins),
// and every entry's local header, whose name and method must match its directory entry and
// whose data must lie before the directory. An archive that fails any of this is no whole
// archive: its error says where. Nothing is unpacked; memory stays within the directory's
// size, which is bounded.
struct ZipDirectory
{
    struct Entry
    {
        QByteArray name; // as stored: UTF-8 or the old code page, '/' between folders
        quint16 method = 0;
        quint64 compressedSize = 0;
        quint64 size = 0;
        quint64 localHeaderOffset = 0;
        quint64 dataOffset = 0; // just past the local header
    };

    // Far above the entries of any app package; a directory that claims more is refused.
    static constexpr quint64 kMaxEntries = 1u << 20;
    static constexpr quint64 kMaxDirectoryBytes = 64u * 1024 * 1024;

    QList<Entry> entries;
    QString error; // empty when the archive is whole

    bool ok() const { return error.isEmpty(); }
    bool contains(const QByteArray &name) const;

    static ZipDirectory read(QIODevice &file);
};
