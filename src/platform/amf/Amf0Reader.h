#pragma once

#include "platform/amf/Amf3Reader.h"
#include "platform/amf/AmfCodec.h"
#include "platform/amf/ByteReader.h"

namespace amf {

// Reads AMF 0 values and the remoting envelope; the switch marker (0x11) hands one value to the
// AMF 3 reader. Throws DecodeFailure.
class Amf0Reader
{
public:
    explicit Amf0Reader(DecodeState &state);

    // Both formats' reference tables start afresh for every envelope header and body.
    void reset();
    QVariant read(int depth);
    AmfEnvelope readEnvelope();

private:
    QString readUtf8(qsizetype length);
    QString readShortString();
    void enter(int depth, qsizetype at) const;
    qsizetype reserveSlot();
    void fill(qsizetype slot, const QVariant &value);
    MemberList readMembers(int depth);
    QVariantMap toMap(const MemberList &members);
    QVariant readPlainObject(const QString &className, int depth);
    QVariant readTypedObject(int depth, qsizetype at);

    DecodeState &m_state;
    ByteReader &m_in;
    const DecodeOptions &m_options;
    Amf3Reader m_amf3;
    QList<QVariant> m_objects;
    QList<bool> m_pending;
};

} // namespace amf
