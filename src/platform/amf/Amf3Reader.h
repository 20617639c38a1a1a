#pragma once

#include "AmfCodec.h"
#include "AmfMessage.h"
#include "ByteReader.h"
#include "DecodeState.h"
#include "RecordBinder.h"

#include <QList>
#include <QMetaProperty>
#include <QString>
#include <QStringList>
#include <QVariant>

class QObject;
struct QMetaObject;

namespace amf {

// Reads AMF 3 values from the decode's cursor (also behind the AMF 0 switch). Throws
// DecodeFailure; AmfCodec catches it. Records it makes belong to the decode's graph.
class Amf3Reader
{
public:
    explicit Amf3Reader(DecodeState &state);

    // Forgets the string, trait and object tables (a new AMF 0 header or body).
    void reset();
    QVariant read(int depth);
    DecodeState &state() { return m_state; }

private:
    enum class Role { Plain, Record, FullMessage, Collection, Proxy, SmallMessage };
    struct Traits
    {
        QString className;
        QStringList sealed;
        bool dynamic = false;
        bool externalizable = false;
        Role role = Role::Plain;
        int messageKind = 0;
        const QMetaObject *record = nullptr;
        int constructor = -1;
        QList<RecordBinder::Target> targets; // per sealed member; kind None = not a field
        QList<QMetaProperty> layout;         // the record's travelling properties (dynamic members)
    };

    quint32 readU29();
    QString readString();
    QString readClassName();
    void enter(int depth, qsizetype at) const;
    qsizetype reserveSlot();
    QVariant reference(quint32 index, qsizetype at);
    Traits readTraits(quint32 header, qsizetype at);
    void resolveRole(Traits &traits, qsizetype at);

    QVariant readDate();
    QVariant readArray(int depth, qsizetype at);
    QVariant readObject(int depth, qsizetype at);
    QVariant readRecord(const Traits &traits, qsizetype at, int depth);
    void readMembers(const Traits &traits, MemberList *members, int depth);
    QVariant readXml(Xml::Kind kind);
    QVariant readByteArray();
    QVariant readVector(quint8 marker, int depth, qsizetype at);
    QVariant readDictionary(int depth, qsizetype at);

    DecodeState &m_state;
    ByteReader &m_in;
    const DecodeOptions &m_options;
    QList<QString> m_strings;
    QList<Traits> m_traits;
    QList<QVariant> m_objects;
    QList<bool> m_pending; // slot reserved, value still being read
};

} // namespace amf
