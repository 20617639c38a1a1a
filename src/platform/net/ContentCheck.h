#pragma once

class QIODevice;

// Checks of what a downloaded file is, reading it from its start. A status of 200 says
// nothing of the body: an error page or a cut transfer comes with one too.
namespace ContentCheck {
// A whole ZIP archive (an Android package is one): a local file header first and the
// end-of-central-directory record last, so that a body cut short does not pass.
bool isZipArchive(QIODevice &file);
// A picture that an image reader decodes.
bool isPicture(QIODevice &file);
} // namespace ContentCheck
