#pragma once

#include "platform/amf/AmfMessage.h"
#include "platform/amf/AmfValues.h"

#include <QList>

namespace amf {

class Amf3Reader;
class Amf3Writer;
class ByteReader;
class DecodeState;

// The messaging layer's messages in AMF 3: the full forms are typed objects read by member
// name; the small forms are externalizable, a chain of flag bytes per class level (bit 7:
// another byte follows) and the flagged values in bit order. Throws like the reader and
// writer it works for.
class AmfMessageCodec
{
public:
    // A full message from the members of its typed object.
    static AmfMessage fromMembers(DecodeState &state, int kind, const MemberList &members,
                                  qsizetype at);
    // The body of a small message whose traits have been read.
    static AmfMessage readSmall(Amf3Reader &reader, int kind, int depth);
    // The whole message, marker included, in its full or small form.
    static void write(Amf3Writer &writer, const AmfMessage &message, int depth);

private:
    static QList<quint8> readFlags(ByteReader &in);
    static void skipReserved(Amf3Reader &reader, quint8 flags, int reservedBits, int depth);
    static void readAbstractFields(Amf3Reader &reader, AmfMessage &m, int depth);
    static void readAsyncFields(Amf3Reader &reader, AmfMessage &m, int depth);
    static QString uuidField(const QVariant &bytes, const char *field, qsizetype at);
    static void writeSmall(Amf3Writer &writer, const AmfMessage &message, int depth);
};

} // namespace amf
