#pragma once

class QIODevice;

// Checks of what a downloaded file is, reading it from its start. A status of 200 says
// nothing of the body: an error page or a cut transfer comes with one too.
namespace ContentCheck {
// A whole ZIP archive: its end record last, the central directory it points at, and each
// entry's local header where the directory says (see ZipDirectory). A body cut short, or
// anything else that merely starts and ends like an archive, does not pass.
bool isZipArchive(QIODevice &file);
// A whole ZIP archive that holds an app's manifest at its top, as every Android package does.
bool isAndroidPackage(QIODevice &file);
// A picture within the pixel budget that an image reader decodes (see PictureReader).
bool isPicture(QIODevice &file);
} // namespace ContentCheck
