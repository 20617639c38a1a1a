#pragma once

#include "platform/amf/AmfCodec.h"
#include "platform/amf/ByteWriter.h"
#include "platform/amf/RecordBinder.h"

#include <QHash>
#include <QVariant>

class QObject;

namespace amf {

// Writes AMF 3 values. Strings, traits and records are written by reference when they
// repeat; other values are written out each time (a QVariant has no identity). Throws
// EncodeFailure for a value AMF cannot carry.
class Amf3Writer
{
public:
    Amf3Writer(ByteWriter &out, const EncodeOptions &options);

    void reset();
    void write(const QVariant &value, int depth = 0);

private:
    friend class AmfMessageCodec;

    struct RecordClass
    {
        QString alias;
        const RecordBinder::RecordClass *fields = nullptr;
        QString traitsKey;
    };

    void writeU29(quint32 v);
    void writeString(const QString &s);
    void writeInteger(qint64 v);
    void writeDouble(double d);
    void countObject() { ++m_objectCount; }
    void enter(int depth) const;
    // Writes the traits (by reference when already written); key identifies them.
    void writeTraits(const QString &key, const QString &className, const QStringList &sealed,
                     bool dynamic, bool externalizable);
    void writeList(const QVariantList &list, int depth, bool asCollection);
    void writeAssocArray(const AssocArray &array, int depth);
    void writeMap(const QVariantMap &map, int depth);
    void writeObject(const Object &object, int depth);
    void writeExternalizable(const Externalizable &value, int depth);
    void writeRecord(QObject *record, int depth);
    void writeXml(const Xml &xml);
    void writeByteArray(const QByteArray &bytes);
    void writeDate(const QDateTime &date);
    const RecordClass &recordClass(const QMetaObject *metaObject);

    // The strings written so far, numbered in order: searched along the list while it is
    // short (a request has a few dozen), through an index beyond.
    class StringTable
    {
    public:
        int find(const QString &s) const; // -1 when not written yet
        void add(const QString &s);
        void clear();

    private:
        static constexpr qsizetype ListedAtMost = 32;
        QList<QString> m_list;
        QHash<QString, int> m_index; // empty while the list is short
    };

    ByteWriter &m_out;
    EncodeOptions m_options;
    StringTable m_strings;
    QHash<QString, int> m_traits;
    QHash<const QObject *, int> m_records;
    QHash<const QMetaObject *, RecordClass> m_classes;
    int m_objectCount = 0;
};

} // namespace amf
