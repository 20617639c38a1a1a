#pragma once

#include <QByteArray>
#include <QSize>

// Pictures for tests, made in memory. Large ones are PNGs of one colour, so that a picture of
// many megapixels takes a few kilobytes and is made without holding its pixels.
namespace PictureFixtures {

// An RGB PNG of w x h black pixels; it decodes as a whole picture of that size.
QByteArray blackPng(int width, int height);
// A PNG whose header claims w x h pixels, with a few bytes of data and no real picture.
QByteArray pngClaiming(int width, int height);
// A JPEG of w x h pixels of a few colours, with a mark at each corner.
QByteArray jpeg(int width, int height);

} // namespace PictureFixtures
