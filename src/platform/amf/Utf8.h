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

} // namespace amf
