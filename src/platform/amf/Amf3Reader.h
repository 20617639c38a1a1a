#pragma once

#include "platform/amf/AmfCodec.h"
#include "platform/amf/AmfMessage.h"
#include "platform/amf/ByteReader.h"
#include "platform/amf/DecodeState.h"
#include "platform/amf/RecordBinder.h"

#include <QDateTime>
#include <QList>
#include <QMetaProperty>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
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

    // One entry of the object table. Records, dates and the empty list are kept as what
    // makes them again (most are never referenced); other values as the value itself.
    struct Slot
    {
        enum Kind : quint8 { Pending, Value, Record, Date, EmptyList };
        Kind kind = Pending;
        union {
            qsizetype value; // index into m_values
            QObject *record;
            double ms; // as read: the time value of a date
        };
    };
    qsizetype addSlot(Slot::Kind kind)
    {
        m_state.spend(DecodeState::ValueCost);
        Slot &slot = m_objects.emplace_back();
        slot.kind = kind;
        slot.value = 0;
        return qsizetype(m_objects.size()) - 1;
    }
    void fill(qsizetype slot, const QVariant &value);
    static QDateTime dateOf(double ms);

    quint32 readU29()
    {
        if (Q_UNLIKELY(m_in.remaining() < 4))
            return readU29Slow();
        const auto *p = reinterpret_cast<const unsigned char *>(m_in.here());
        quint32 v = p[0];
        if (v < 0x80) {
            m_in.skip(1);
            return v;
        }
        v = ((v & 0x7F) << 7) | (p[1] & 0x7F);
        if (!(p[1] & 0x80)) {
            m_in.skip(2);
            return v;
        }
        v = (v << 7) | (p[2] & 0x7F);
        if (!(p[2] & 0x80)) {
            m_in.skip(3);
            return v;
        }
        m_in.skip(4);
        return (v << 8) | p[3];
    }
    quint32 readU29Slow(); // near the end of the input: each byte checked
    // An integer's 29 bits, sign-extended.
    qint32 readInt29()
    {
        const quint32 v = readU29();
        return v & 0x10000000 ? qint32(v) - 0x20000000 : qint32(v);
    }
    QString readString();
    // The same without a copy; valid until the next string is read.
    const QString &readStringRef();
    QString readClassName();
    void enter(int depth, qsizetype at) const;
    qsizetype reserveSlot();
    QVariant reference(quint32 index, qsizetype at);
    const Traits &readTraits(quint32 header, qsizetype at);
    void resolveRole(Traits &traits, qsizetype at);

    QVariant readDate();
    // After the header of a date written out; valid until the next date is read.
    const QDateTime &readDateValue();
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
    std::vector<QString> m_strings;
    const QString m_empty = QStringLiteral("");
    // Each traits on the heap: a reference to one stays valid while nested values add more.
    std::vector<std::unique_ptr<const Traits>> m_traits;
    std::vector<Slot> m_objects;
    std::vector<QVariant> m_values;
    std::optional<double> m_lastDate; // the time value of m_lastDateValue
    QDateTime m_lastDateValue;
};

} // namespace amf
