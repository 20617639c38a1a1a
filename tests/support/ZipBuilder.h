#pragma once

#include <QByteArray>
#include <QList>
#include <QtEndian>

// Small ZIP archives made in memory, their entries stored as they are, and where each part
// of one begins, so that a test can break one part.
class ZipBuilder
{
public:
    struct Entry
    {
        QByteArray name;
        QByteArray data;
    };

    QList<Entry> entries;
    QByteArray gap;        // between the last entry's data and the directory (a signing block)
    QByteArray comment;    // after the end record
    bool zip64End = false; // the entry count and directory place in the 64-bit end record

    // Filled by build().
    QList<qsizetype> localHeaders;
    QList<qsizetype> directoryEntries;
    qsizetype directory = 0;
    qsizetype endRecord = 0;

    QByteArray build()
    {
        QByteArray out, central;
        localHeaders.clear();
        directoryEntries.clear();
        for (const Entry &e : entries) {
            const quint32 crc = crc32(e.data);
            localHeaders.append(out.size());
            out += u32(0x04034b50) + u16(20) + u16(0) + u16(0) + u16(0) + u16(0x21) + u32(crc) +
                   u32(quint32(e.data.size())) + u32(quint32(e.data.size())) +
                   u16(quint16(e.name.size())) + u16(0) + e.name + e.data;
            directoryEntries.append(central.size());
            central += u32(0x02014b50) + u16(20) + u16(20) + u16(0) + u16(0) + u16(0) + u16(0x21) +
                       u32(crc) + u32(quint32(e.data.size())) + u32(quint32(e.data.size())) +
                       u16(quint16(e.name.size())) + u16(0) + u16(0) + u16(0) + u16(0) + u32(0) +
                       u32(quint32(localHeaders.last())) + e.name;
        }
        out += gap;
        directory = out.size();
        for (qsizetype &at : directoryEntries)
            at += directory;
        out += central;
        const quint16 count = quint16(entries.size());
        if (zip64End) {
            const qsizetype end64 = out.size();
            out += u32(0x06064b50) + u64(44) + u16(45) + u16(45) + u32(0) + u32(0) + u64(count) +
                   u64(count) + u64(quint64(central.size())) + u64(quint64(directory));
            out += u32(0x07064b50) + u32(0) + u64(quint64(end64)) + u32(1);
        }
        endRecord = out.size();
        out += u32(0x06054b50) + u16(0) + u16(0) + u16(zip64End ? 0xFFFF : count) +
               u16(zip64End ? 0xFFFF : count) + u32(quint32(central.size())) +
               u32(zip64End ? 0xFFFFFFFF : quint32(directory)) + u16(quint16(comment.size())) +
               comment;
        return out;
    }

    // An app package of exactly the given size (when it is larger than the two headers):
    // the manifest and code of filler bytes.
    static QByteArray androidPackage(int size, char fill = 'z')
    {
        ZipBuilder zip;
        zip.entries = {{"AndroidManifest.xml", QByteArray(16, 'm')}, {"classes.dex", {}}};
        const qsizetype overhead = zip.build().size();
        zip.entries[1].data = QByteArray(std::max<qsizetype>(0, size - overhead), fill);
        return zip.build();
    }

    static QByteArray u16(quint16 v)
    {
        QByteArray b(2, Qt::Uninitialized);
        qToLittleEndian(v, b.data());
        return b;
    }
    static QByteArray u32(quint32 v)
    {
        QByteArray b(4, Qt::Uninitialized);
        qToLittleEndian(v, b.data());
        return b;
    }
    static QByteArray u64(quint64 v)
    {
        QByteArray b(8, Qt::Uninitialized);
        qToLittleEndian(v, b.data());
        return b;
    }

    static quint32 crc32(const QByteArray &data)
    {
        quint32 crc = 0xFFFFFFFFu;
        for (const char c : data) {
            crc ^= quint8(c);
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    }
};
