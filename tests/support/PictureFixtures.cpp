/*
 * Builds PNG files by hand from chunks, and JPEGs through QImage. Both PNG makers share the header
 * and chunk framing, and differ in the image data: one streams real rows through zlib, the other
 * puts in filler.
 */
#include "PictureFixtures.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QtEndian>
#include <zlib.h>

namespace {
QByteArray chunk(const char *type, const QByteArray &data)
{
    // The big-endian length counts the data alone, while the checksum covers type and data: an
    // empty IEND has length 0 but still a CRC over its four letters.
    QByteArray out(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(data.size()), out.data());
    const QByteArray body = QByteArray(type) + data;
    out.append(body);
    QByteArray crc(4, Qt::Uninitialized);
    qToBigEndian<quint32>(
        quint32(::crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size()))),
        crc.data());
    return out + crc;
}

QByteArray header(int width, int height)
{
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(quint32(width), ihdr.data());
    qToBigEndian<quint32>(quint32(height), ihdr.data() + 4);
    ihdr[8] = 8; // bits per sample
    ihdr[9] = 2; // RGB
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr);
}

// The rows compressed one at a time: a 100-megapixel picture never sits in memory whole.
QByteArray blackRows(int width, int height)
{
    // Widened before multiplying, so a huge width does not overflow int. Width 2 gives 7 bytes.
    const QByteArray row(1 + qsizetype(width) * 3, '\0'); // filter byte 0, then black
    z_stream z{};
    deflateInit(&z, 6);
    QByteArray out;
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    // One pass more than there are rows: for height 2, passes 0 and 1 feed rows and pass 2 feeds
    // nothing but ends the stream.
    for (int y = 0; y <= height; ++y) {
        const bool last = y == height;
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(row.constData()));
        z.avail_in = last ? 0 : uInt(row.size());
        do {
            z.next_out = reinterpret_cast<Bytef *>(buffer.data());
            z.avail_out = uInt(buffer.size());
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer.constData(), buffer.size() - qsizetype(z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}
} // namespace

QByteArray PictureFixtures::blackPng(int width, int height)
{
    return header(width, height) + chunk("IDAT", blackRows(width, height)) + chunk("IEND", {});
}

// The checksums hold, so a reader gets as far as the claimed size, but the data is no zlib stream:
// its first two bytes, 0x7878, are not a multiple of 31.
QByteArray PictureFixtures::pngClaiming(int width, int height)
{
    return header(width, height) + chunk("IDAT", QByteArray(64, 'x')) + chunk("IEND", {});
}

QByteArray PictureFixtures::jpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 110, 160));
    QPainter p(&image);
    // An eighth of the shorter side, at least one pixel: 480 x 800 gives 60, 5 x 5 gives 1.
    const int mark = std::max(1, std::min(width, height) / 8);
    p.fillRect(0, 0, mark, mark, Qt::red);
    p.fillRect(width - mark, 0, mark, mark, Qt::green);
    p.fillRect(0, height - mark, mark, mark, Qt::yellow);
    p.fillRect(width - mark, height - mark, mark, mark, Qt::white);
    p.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return buffer.data();
}
