#pragma once

#include "platform/amf/Amf3Writer.h"
#include "platform/amf/AmfCodec.h"
#include "platform/amf/ByteWriter.h"

namespace amf {

// Writes AMF 0 values and the remoting envelope. With switchToAmf3 every value but a list
// goes behind the switch marker (0x11) as AMF 3; values AMF 0 has no form for always do. Throws
// EncodeFailure.
class Amf0Writer
{
public:
    Amf0Writer(ByteWriter &out, const EncodeOptions &options);

    void write(const QVariant &value, int depth = 0);
    void writeEnvelope(const AmfEnvelope &envelope);

private:
    void writeShortString(const QString &s);
    void writeString(const QString &s);
    void writeMembers(const MemberList &members, int depth);
    void writeSwitched(const QVariant &value);
    void enter(int depth) const;

    ByteWriter &m_out;
    EncodeOptions m_options;
    Amf3Writer m_amf3;
};

} // namespace amf
