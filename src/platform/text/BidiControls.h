#pragma once

#include <QByteArrayView>
#include <QString>

// The embedding, override and isolate controls of bidirectional text (U+202A-U+202E,
// U+2066-U+2069). In a text from the network or another person they only serve to disguise
// it: an override shows "gnp.exe" as "exe.png" and turns a name around, an unclosed one
// reorders what follows. Texts for display leave them out; every other character, the
// right-to-left letters and the direction marks included, stays as it was.
namespace BidiControls {

bool isControl(char16_t c);
// Whether UTF-8 bytes may hold one (a quick look before a text is made of them).
bool mayBeIn(QByteArrayView utf8);
// Leaves every control out of text, in place.
void dropFrom(QString &text);
QString without(QString text);

} // namespace BidiControls
