#pragma once

#include <QByteArrayView>
#include <QString>

namespace amf {

// UTF-8 to QString exactly as QString::fromUtf8 makes it, faster for the texts replies carry
// (ASCII and the two- and three-byte forms, such as Chinese). Input it does not read on its
// own (four-byte forms, malformed sequences, a leading byte order mark) goes to
// QString::fromUtf8 whole.
// Long runs of three-byte forms go through the processor's vector instructions where it has
// them.
QString fromUtf8(QByteArrayView utf8);
// The same without vector instructions, for comparing the two.
QString fromUtf8Portable(QByteArrayView utf8);

// The other way, for texts without surrogates (the four-byte forms and unpaired halves,
// which QString::toUtf8 handles): the length in UTF-8, or -1 when the text holds a
// surrogate; and the bytes, exactly utf8Length(text) of them, written at out.
qsizetype utf8Length(QStringView text);
void writeUtf8(QStringView text, char *out);

} // namespace amf
