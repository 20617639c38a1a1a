#pragma once

#include "platform/amf/AmfValues.h"

#include <QByteArray>
#include <QString>

// Bytes from spaced hex, e.g. hex("04 81 00").
inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// An inline AMF 3 string (length shorter than 64 bytes, so its U29 is one byte) without marker.
inline QByteArray str3(const QByteArray &utf8)
{
    Q_ASSERT(utf8.size() < 64);
    return QByteArray(1, char((utf8.size() << 1) | 1)) + utf8;
}

inline QVariant member(const amf::Object &o, const char *name)
{
    return o.value(QString::fromLatin1(name));
}
