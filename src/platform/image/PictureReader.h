#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>

class QIODevice;

// Pictures read from their bytes without ever decoding more than asked: the header gives the
// size, and a decode is scaled down to a bound, and cut to a part where the format can decode
// a part alone. A picture of more pixels than the budget is never decoded at all. Safe to use
// from any thread, each call on a device of its own.
namespace PictureReader {

// About 256 megapixels: the largest phone cameras stay below, while a picture that claims
// 30000 x 30000 (900 megapixels) is refused from its header alone.
constexpr qint64 kMaxPixels = 256LL * 1024 * 1024;

struct Header
{
    QSize size;        // the picture's own size; invalid when it is none or beyond the budget
    QByteArray format; // "jpeg", "png", ...
    bool decodesParts = false;
    bool isValid() const { return size.isValid() && !size.isEmpty(); }
};

// Reads only as much as tells what the picture is and how large.
Header header(QIODevice &device);

// The part of the picture (in its own pixels; all of it when part is null) scaled down to fit
// within bound, keeping its shape and never enlarged. A part that the format cannot decode
// alone is refused. Null when it cannot be decoded.
QImage decode(QIODevice &device, const QRect &part, const QSize &bound);

// The size that a picture (or part) of this size takes within bound: never enlarged.
QSize fitted(const QSize &size, const QSize &bound);

// A picture within the budget that decodes: checked on a small decode, cheap on big ones.
bool isPicture(QIODevice &device);

} // namespace PictureReader
