#pragma once

#include "platform/amf/AmfEnvelope.h"
#include "platform/amf/AmfMessage.h"
#include "platform/amf/AmfValues.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>

class QObject;

namespace amf {

class ClassRegistry;

struct DecodeOptions
{
    // With a registry, typed objects whose alias it resolves become records, other objects
    // plain QVariantMaps, the collection wrapper a QVariantList and the proxy its object.
    // Without one, objects stay amf::Object and wrappers amf::Externalizable (raw, for
    // byte-exact round trips). Messages are amf::AmfMessage either way.
    const ClassRegistry *registry = nullptr;
    // The records decoded are children of one RecordGraph, however often the input refers to
    // each; the graph is a child of the owner (the pending call) and ends with it unless a
    // list shares it (see RecordGraph). Without an owner the graph has no parent and belongs
    // to whoever takes the value. On a failed decode every record made so far is deleted.
    QObject *owner = nullptr;
    // Objects, arrays, vectors and dictionaries nested deeper than this are an error.
    int maxDepth = 64;
    // Texts for display (what the remoting client hands on): the bidirectional embedding,
    // override and isolate controls are left out of every string (see BidiControls), so that
    // nothing a server sends can reorder what a page shows. Off: every byte as it came.
    bool dropBidiControls = false;
};

struct EncodeOptions
{
    // Aliases of records; without one, a record is written under its bare class name.
    const ClassRegistry *registry = nullptr;
    // Lists (QVariantList, QStringList) travel as the collection wrapper around an array,
    // as the peer expects for record fields and call arguments. The list of a remoting
    // message's arguments stays a plain array.
    bool listsAsCollections = false;
    // Envelope only: write header and body values as AMF 3 behind the switch marker
    // (lists as AMF 0 strict arrays whose items switch). Off: plain AMF 0.
    bool switchToAmf3 = true;
    int maxDepth = 64;
};

struct DecodedValue
{
    QVariant value;
    QString error; // empty on success
    bool ok() const { return error.isEmpty(); }
};

struct DecodedEnvelope
{
    AmfEnvelope envelope;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

struct EncodedBytes
{
    QByteArray bytes;
    QString error; // e.g. a value of a type AMF cannot carry
    bool ok() const { return error.isEmpty(); }
};

// Entry points of the codec. Decoding is total: any input gives a value or an error text
// naming the offset; nothing throws. Its memory is budgeted (see DecodeState): a reply whose
// values would take more than 64 times its size (plus 1 MiB) is refused.
class AmfCodec
{
public:
    // One AMF 3 value that must use the whole input.
    static DecodedValue decodeAmf3(QByteArrayView bytes, const DecodeOptions &options = {});
    static EncodedBytes encodeAmf3(const QVariant &value, const EncodeOptions &options = {});

    // One AMF 0 value that must use the whole input (0x11 switches to AMF 3).
    static DecodedValue decodeAmf0(QByteArrayView bytes, const DecodeOptions &options = {});
    static EncodedBytes encodeAmf0(const QVariant &value, const EncodeOptions &options = {});

    static DecodedEnvelope decodeEnvelope(QByteArrayView bytes, const DecodeOptions &options = {});
    static EncodedBytes encodeEnvelope(const AmfEnvelope &envelope,
                                       const EncodeOptions &options = {});
};

} // namespace amf
