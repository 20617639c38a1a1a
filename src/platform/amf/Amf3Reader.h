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
#include <memory>
#include <vector>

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
        const RecordBinder::RecordClass *record = nullptr;
        // Per sealed member, the record's field it goes into; null when none.
        QList<const RecordBinder::Target *> targets;
    };

    quint32 readU29();
    QString readString();
    QString readClassName();
    void enter(int depth, qsizetype at) const;
    qsizetype reserveSlot();
    QVariant reference(quint32 index, qsizetype at);
    const Traits &readTraits(quint32 header, qsizetype at);
    void resolveRole(Traits &traits, qsizetype at);

    QVariant readDate();
    QDateTime readDateValue(); // after the header of a date written out
    QVariant readArray(int depth, qsizetype at);
    QVariant readObject(int depth, qsizetype at);
    QVariant readRecord(const Traits &traits, qsizetype at, int depth);
    bool readField(QObject *record, const RecordBinder::Target &target, int depth);
    bool readEmptyCollection(QObject *record, const RecordBinder::Target &target, int depth);
    void readMembers(const Traits &traits, MemberList *members, int depth);
    QVariant readXml(Xml::Kind kind);
    QVariant readByteArray();
    QVariant readVector(quint8 marker, int depth, qsizetype at);
    QVariant readDictionary(int depth, qsizetype at);

    DecodeState &m_state;
    ByteReader &m_in;
    const DecodeOptions &m_options;
    QList<QString> m_strings;
    // Each traits on the heap: a reference to one stays valid while nested values add more.
    std::vector<std::unique_ptr<const Traits>> m_traits;
    std::vector<QVariant> m_objects;
    std::vector<char> m_pending; // slot reserved, value still being read
};

} // namespace amf
