#include "platform/net/ContentCheck.h"

#include <QIODevice>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

namespace {
constexpr qint64 kEndRecordSize = 22;
constexpr qint64 kMaxCommentSize = 0xFFFF;
} // namespace

bool ContentCheck::isZipArchive(QIODevice &file)
{
    const qint64 size = file.size();
    if (size < 4 + kEndRecordSize || !file.seek(0) || file.read(4) != QByteArray("PK\x03\x04", 4))
        return false;
    // The end record sits at the very end, after an optional comment of its stated length.
    const qint64 tailSize = std::min(size, kEndRecordSize + kMaxCommentSize);
    if (!file.seek(size - tailSize))
        return false;
    const QByteArray tail = file.read(tailSize);
    if (tail.size() != tailSize)
        return false;
    for (qint64 at = tailSize - kEndRecordSize; at >= 0; --at) {
        if (tail.at(at) != 'P' || tail.mid(at, 4) != QByteArray("PK\x05\x06", 4))
            continue;
        const quint16 comment = qFromLittleEndian<quint16>(tail.constData() + at + 20);
        if (at + kEndRecordSize + comment == tailSize)
            return true;
    }
    return false;
}

bool ContentCheck::isPicture(QIODevice &file)
{
    if (!file.seek(0))
        return false;
    QImageReader reader(&file);
    if (!reader.canRead())
        return false;
    // Decoded small: enough to find a body that is not a picture, cheap on big ones.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > 256 || size.height() > 256))
        reader.setScaledSize(size.scaled(256, 256, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return !reader.read().isNull();
}
