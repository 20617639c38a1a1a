#pragma once

#include <QByteArray>
#include <QString>

// Offset, 16 bytes in hex and their printable characters, per line: how --dump shows the
// bodies that went and came.
QString hexDump(const QByteArray &bytes);
