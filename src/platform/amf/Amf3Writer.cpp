/*
 * Turns QVariant values into AMF 3 bytes appended to a ByteWriter. write() picks the encoding from
 * the value's meta type, and containers call it again for their contents with a depth one higher.
 * Strings, traits and objects are numbered in the order they go out, and a repeated string, traits
 * or QObject record becomes a number instead of being written again. Those numbers must match the
 * ones a reader assigns on its own, so other objects advance the count too, and reset() starts all
 * the tables anew together. Whatever cannot be encoded ends in an EncodeFailure, which may leave
 * part of a value in the output.
 */
#include "platform/amf/Amf3Writer.h"

#include "platform/amf/AmfMessageCodec.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/ProtocolNames.h"
#include "platform/amf/Utf8.h"

#include <QDateTime>
#include <QObject>

namespace amf {

namespace {

// A signed integer has 29 bits, so -268435456 to 268435455; an unsigned count or reference goes up
// to 536870911.
constexpr qint64 MinInt29 = -(qint64(1) << 28);
constexpr qint64 MaxInt29 = (qint64(1) << 28) - 1;
constexpr quint32 MaxU29 = (quint32(1) << 29) - 1;

[[noreturn]] void fail(const QString &text)
{
    throw EncodeFailure{QStringLiteral("AMF 3: ") + text};
}

} // namespace

Amf3Writer::Amf3Writer(ByteWriter &out, const EncodeOptions &options)
    : m_out(out), m_options(options)
{
}

// m_classes stays: it depends on the meta-objects and the options, not on what has been written.
void Amf3Writer::reset()
{
    m_strings.clear();
    m_traits.clear();
    m_records.clear();
    m_objectCount = 0;
}

// Checked by values that hold others, not by scalars. With maxDepth 2, containers at depth 0 and 1
// pass and one at depth 2 fails, which also bounds the recursion.
void Amf3Writer::enter(int depth) const
{
    if (depth >= m_options.maxDepth)
        fail(QStringLiteral("value nested deeper than %1 levels").arg(m_options.maxDepth));
}

// Writes 1 to 4 bytes, highest bits first, where a set top bit means another byte follows. 300
// becomes 0x82 0x2C: 300 >> 7 is 2, and the low seven bits are 44.
void Amf3Writer::writeU29(quint32 v)
{
    if (v < 0x80) {
        m_out.u8(quint8(v));
    } else if (v < 0x4000) {
        m_out.u8(quint8((v >> 7) | 0x80));
        m_out.u8(quint8(v & 0x7F));
    } else if (v < 0x200000) {
        m_out.u8(quint8((v >> 14) | 0x80));
        m_out.u8(quint8(((v >> 7) & 0x7F) | 0x80));
        m_out.u8(quint8(v & 0x7F));
    } else if (v <= MaxU29) {
        // The fourth byte carries eight bits, not seven, having no need of a continuation bit;
        // hence the shifts by 22, 15 and 8. 0x200000 becomes 0x80 0xC0 0x80 0x00.
        m_out.u8(quint8((v >> 22) | 0x80));
        m_out.u8(quint8(((v >> 15) & 0x7F) | 0x80));
        m_out.u8(quint8(((v >> 8) & 0x7F) | 0x80));
        m_out.u8(quint8(v & 0xFF));
    } else {
        fail(QStringLiteral("a count or length of %1 does not fit 29 bits").arg(v));
    }
}

void Amf3Writer::writeString(const QString &s)
{
    // It takes no place in the table either; adding it would shift the number of every later
    // string.
    if (s.isEmpty()) {
        m_out.u8(0x01); // the empty string is never a reference
        return;
    }
    const int seen = m_strings.find(s);
    if (seen >= 0) {
        // A clear low bit marks a reference: string number 3 goes out as 6.
        writeU29(quint32(seen) << 1);
        return;
    }
    // A negative length selects the route through toUtf8(), which then supplies both the bytes and
    // their size.
    const qsizetype length = utf8Length(s);
    const QByteArray converted = length < 0 ? s.toUtf8() : QByteArray();
    const qsizetype size = length < 0 ? converted.size() : length;
    // One of the 29 bits is the inline flag, leaving 28 for the length. Checked before add(), so a
    // refused string gets no number.
    if (size > qsizetype(MaxU29 >> 1))
        fail(QStringLiteral("a string of %1 bytes is longer than AMF 3 can carry").arg(size));
    m_strings.add(s);
    // The length sits above the set inline bit: three bytes give 7.
    writeU29(quint32(size << 1) | 1);
    if (length < 0) {
        m_out.raw(converted);
    } else {
        // Straight into the output, without a converted copy.
        QByteArray &bytes = m_out.bytes();
        const qsizetype at = bytes.size();
        // The pointer is taken after the resize, which may move the buffer. writeUtf8() has to
        // fill exactly the size bytes made room for here.
        bytes.resize(at + size);
        writeUtf8(s, bytes.data() + at);
    }
}

// Returns the string's number or -1. A short table is searched in order, comparing sizes first;
// once the hash exists it answers alone.
int Amf3Writer::StringTable::find(const QString &s) const
{
    if (!m_index.isEmpty())
        return m_index.value(s, -1);
    for (qsizetype i = 0; i < m_list.size(); ++i) {
        const QString &seen = m_list.at(i);
        if (seen.size() == s.size() && seen == s)
            return int(i);
    }
    return -1;
}

// Does not look for duplicates, so callers try find() first. The list keeps growing after the hash
// is built because its size supplies the next number.
void Amf3Writer::StringTable::add(const QString &s)
{
    const int number = int(m_list.size());
    m_list.append(s);
    // A filled hash doubles as the sign that the switch has happened. It is built once, from the
    // whole list, when the list first exceeds ListedAtMost.
    if (!m_index.isEmpty()) {
        m_index.insert(s, number);
    } else if (m_list.size() > ListedAtMost) {
        m_index.reserve(m_list.size() * 2);
        for (qsizetype i = 0; i < m_list.size(); ++i)
            m_index.insert(m_list.at(i), int(i));
    }
}

void Amf3Writer::StringTable::clear()
{
    m_list.clear();
    m_index.clear();
}

// Integers beyond 29 bits go out as doubles, which are exact up to 2^53 in magnitude.
void Amf3Writer::writeInteger(qint64 v)
{
    if (v < MinInt29 || v > MaxInt29) {
        writeDouble(double(v));
        return;
    }
    m_out.u8(0x04);
    // The mask keeps the two's complement low bits: -1 becomes 0x1FFFFFFF, four bytes of 0xFF, and
    // a reader gets the sign back from bit 28.
    writeU29(quint32(v) & MaxU29);
}

void Amf3Writer::writeDouble(double d)
{
    m_out.u8(0x05);
    m_out.f64(d);
}

// Only the key is compared, never the name or members, so callers must give different traits
// different keys. Their prefixes keep the kinds apart: d: dynamic, s: sealed, x: externalizable,
// r: record.
void Amf3Writer::writeTraits(const QString &key, const QString &className,
                             const QStringList &sealed, bool dynamic, bool externalizable)
{
    const auto it = m_traits.constFind(key);
    if (it != m_traits.cend()) {
        // Bit 0 set says the object itself is inline, bit 1 clear that its traits are a reference:
        // traits number 2 gives 9.
        writeU29((quint32(*it) << 2) | 0x01);
        return;
    }
    // The size is read before the insertion, so the first traits get number 0.
    m_traits.insert(key, int(m_traits.size()));
    if (externalizable) {
        writeU29(0x07);
    } else {
        if (quint64(sealed.size()) > (MaxU29 >> 4))
            fail(QStringLiteral("too many sealed members (%1)").arg(sealed.size()));
        // The member count starts at bit 4, above the dynamic flag and the two inline bits. Two
        // sealed members without dynamic ones give 0x23; a dynamic object with none sealed gives
        // 0x0B.
        writeU29((quint32(sealed.size()) << 4) | (dynamic ? 0x08 : 0) | 0x03);
    }
    writeString(className);
    for (const QString &name : sealed)
        writeString(name);
}

// Built-in types go through the switch. The amf types are compared afterwards, since their ids are
// assigned at run time and cannot be case labels.
void Amf3Writer::write(const QVariant &v, int depth)
{
    const QMetaType type = v.metaType();
    switch (type.id()) {
    case QMetaType::UnknownType:
        m_out.u8(0x00);
        return;
    case QMetaType::Nullptr:
        m_out.u8(0x01);
        return;
    case QMetaType::Bool:
        m_out.u8(v.toBool() ? 0x03 : 0x02);
        return;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        writeInteger(v.toLongLong());
        return;
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const quint64 u = v.toULongLong();
        // Compared while still unsigned: a value above the qint64 range would turn negative in the
        // cast and pass for a small integer.
        if (u > quint64(MaxInt29))
            writeDouble(double(u));
        else
            writeInteger(qint64(u));
        return;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        writeDouble(v.toDouble());
        return;
    case QMetaType::QString: {
        const QString s = v.toString();
        // Null and empty stay distinct: a null QString becomes the null marker, an empty one the
        // string marker followed by 0x01.
        if (s.isNull()) {
            m_out.u8(0x01); // a text that is absent
            return;
        }
        m_out.u8(0x06);
        writeString(s);
        return;
    }
    case QMetaType::QDateTime:
        writeDate(v.toDateTime());
        return;
    case QMetaType::QByteArray:
        writeByteArray(v.toByteArray());
        return;
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        writeList(v.toList(), depth, m_options.listsAsCollections);
        return;
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
        // A hash is turned into a map first, so its members go out sorted by key.
        writeMap(v.toMap(), depth);
        return;
    default:
        break;
    }
    if (type.flags() & QMetaType::PointerToQObject) {
        QObject *record = RecordBinder::objectOf(v);
        if (!record)
            m_out.u8(0x01);
        else
            writeRecord(record, depth);
        return;
    }
    if (type == QMetaType::fromType<Object>())
        return writeObject(*static_cast<const Object *>(v.constData()), depth);
    if (type == QMetaType::fromType<AssocArray>())
        return writeAssocArray(*static_cast<const AssocArray *>(v.constData()), depth);
    if (type == QMetaType::fromType<Externalizable>())
        return writeExternalizable(*static_cast<const Externalizable *>(v.constData()), depth);
    if (type == QMetaType::fromType<AmfMessage>())
        return AmfMessageCodec::write(*this, *static_cast<const AmfMessage *>(v.constData()),
                                      depth);
    if (type == QMetaType::fromType<Xml>())
        return writeXml(*static_cast<const Xml *>(v.constData()));
    if (type == QMetaType::fromType<IntVector>()) {
        const auto &vec = *static_cast<const IntVector *>(v.constData());
        m_out.u8(0x0D);
        // Counted although nothing here refers back to a vector; without it, later record
        // references would point at the wrong object.
        countObject();
        writeU29(quint32(vec.values.size() << 1) | 1);
        m_out.u8(vec.fixed ? 1 : 0);
        for (qint32 i : vec.values)
            m_out.u32(quint32(i));
        return;
    }
    if (type == QMetaType::fromType<UintVector>()) {
        const auto &vec = *static_cast<const UintVector *>(v.constData());
        m_out.u8(0x0E);
        countObject();
        writeU29(quint32(vec.values.size() << 1) | 1);
        m_out.u8(vec.fixed ? 1 : 0);
        for (quint32 i : vec.values)
            m_out.u32(i);
        return;
    }
    if (type == QMetaType::fromType<DoubleVector>()) {
        const auto &vec = *static_cast<const DoubleVector *>(v.constData());
        m_out.u8(0x0F);
        countObject();
        writeU29(quint32(vec.values.size() << 1) | 1);
        m_out.u8(vec.fixed ? 1 : 0);
        for (double d : vec.values)
            m_out.f64(d);
        return;
    }
    if (type == QMetaType::fromType<ObjectVector>()) {
        const auto &vec = *static_cast<const ObjectVector *>(v.constData());
        enter(depth);
        m_out.u8(0x10);
        countObject();
        writeU29(quint32(vec.values.size() << 1) | 1);
        m_out.u8(vec.fixed ? 1 : 0);
        // The item type name stands between the fixed flag and the items. Unlike the numeric
        // vectors, these items carry their own type markers.
        writeString(vec.typeName);
        for (const QVariant &item : vec.values)
            write(item, depth + 1);
        return;
    }
    if (type == QMetaType::fromType<Dictionary>()) {
        const auto &dict = *static_cast<const Dictionary *>(v.constData());
        enter(depth);
        m_out.u8(0x11);
        countObject();
        writeU29(quint32(dict.entries.size() << 1) | 1);
        m_out.u8(dict.weakKeys ? 1 : 0);
        for (const auto &[key, value] : dict.entries) {
            write(key, depth + 1);
            write(value, depth + 1);
        }
        return;
    }
    fail(QStringLiteral("cannot write a value of type %1").arg(QString::fromLatin1(type.name())));
}

void Amf3Writer::writeDate(const QDateTime &date)
{
    // Null is not an object, so this path takes no object number.
    if (!date.isValid()) {
        m_out.u8(0x01); // a date that is absent
        return;
    }
    m_out.u8(0x08);
    countObject();
    writeU29(0x01);
    // Milliseconds since the epoch in UTC; the date's time zone is not sent.
    m_out.f64(double(date.toMSecsSinceEpoch()));
}

void Amf3Writer::writeByteArray(const QByteArray &bytes)
{
    if (bytes.size() > qsizetype(MaxU29 >> 1))
        fail(QStringLiteral("a byte array of %1 bytes is longer than AMF 3 can carry")
                 .arg(bytes.size()));
    m_out.u8(0x0C);
    countObject();
    writeU29(quint32(bytes.size() << 1) | 1);
    m_out.raw(bytes);
}

void Amf3Writer::writeXml(const Xml &xml)
{
    // The size limit applies to the UTF-8 bytes, so the conversion comes first. XML text does not
    // enter the string table.
    const QByteArray utf8 = xml.text.toUtf8();
    if (utf8.size() > qsizetype(MaxU29 >> 1))
        fail(QStringLiteral("XML of %1 bytes is longer than AMF 3 can carry").arg(utf8.size()));
    m_out.u8(xml.kind == Xml::Document ? 0x07 : 0x0B);
    countObject();
    writeU29(quint32(utf8.size() << 1) | 1);
    m_out.raw(utf8);
}

// A collection is an externalizable object whose body is a plain array. It therefore uses two
// object numbers and two depth levels: for a collection at depth 0, the items are written at depth
// 2.
void Amf3Writer::writeList(const QVariantList &list, int depth, bool asCollection)
{
    enter(depth);
    if (asCollection) {
        m_out.u8(0x0A);
        countObject();
        writeTraits(QStringLiteral("x:") + names::ArrayCollection, names::ArrayCollection, {},
                    false, true);
        // Passing false ends the wrapping; the body must be the array itself.
        writeList(list, depth + 1, false);
        return;
    }
    m_out.u8(0x09);
    countObject();
    writeU29(quint32(list.size() << 1) | 1);
    m_out.u8(0x01); // no associative part
    for (const QVariant &item : list)
        write(item, depth + 1);
}

void Amf3Writer::writeAssocArray(const AssocArray &array, int depth)
{
    enter(depth);
    m_out.u8(0x09);
    countObject();
    writeU29(quint32(array.dense.size() << 1) | 1);
    for (const auto &[name, value] : array.named) {
        // An empty name is the end mark of the named part, so writing one would make a reader take
        // the following value for dense items.
        if (name.isEmpty())
            fail(QStringLiteral("an associative array member has an empty name"));
        writeString(name);
        write(value, depth + 1);
    }
    m_out.u8(0x01);
    for (const QVariant &item : array.dense)
        write(item, depth + 1);
}

// A map becomes a dynamic object with no class name and no sealed members. The constant key lets
// all maps share one traits entry; an empty map that comes first is 0x0A 0x0B 0x01 0x01.
void Amf3Writer::writeMap(const QVariantMap &map, int depth)
{
    enter(depth);
    m_out.u8(0x0A);
    countObject();
    writeTraits(QStringLiteral("d:"), QString(), {}, true, false);
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.key().isEmpty())
            fail(QStringLiteral("an object member has an empty name"));
        writeString(it.key());
        write(it.value(), depth + 1);
    }
    m_out.u8(0x01);
}

void Amf3Writer::writeObject(const Object &o, int depth)
{
    enter(depth);
    // Values carry no names, and a reader expects one per sealed name in the traits; a mismatch
    // would put everything after it out of step.
    if (o.sealedNames.size() != o.sealedValues.size())
        fail(QStringLiteral("object %1 has %2 sealed names but %3 values")
                 .arg(o.className)
                 .arg(o.sealedNames.size())
                 .arg(o.sealedValues.size()));
    m_out.u8(0x0A);
    countObject();
    // The line breaks keep class and member names from running together: class ab with member c
    // differs from class a with member bc.
    const QString key = (o.dynamic ? QStringLiteral("d:") : QStringLiteral("s:")) + o.className +
                        QLatin1Char('\n') + o.sealedNames.join(QLatin1Char('\n'));
    writeTraits(key, o.className, o.sealedNames, o.dynamic, false);
    for (const QVariant &value : o.sealedValues)
        write(value, depth + 1);
    // A sealed object ends with its last value; the closing empty name belongs to dynamic objects
    // only.
    if (!o.dynamic)
        return;
    for (const auto &[name, value] : o.dynamicMembers) {
        if (name.isEmpty())
            fail(QStringLiteral("an object member has an empty name"));
        writeString(name);
        write(value, depth + 1);
    }
    m_out.u8(0x01);
}

void Amf3Writer::writeExternalizable(const Externalizable &e, int depth)
{
    // An externalizable body has a layout private to its class. For these two it is a single AMF 3
    // value, which is what gets written below.
    if (e.className != names::ArrayCollection && e.className != names::ObjectProxy)
        fail(QStringLiteral("cannot write externalizable class '%1'").arg(e.className));
    enter(depth);
    m_out.u8(0x0A);
    countObject();
    writeTraits(QStringLiteral("x:") + e.className, e.className, {}, false, true);
    // A list bypasses write() here, because listsAsCollections would otherwise wrap it in a second
    // collection.
    if (e.className == names::ArrayCollection && e.body.metaType().id() == QMetaType::QVariantList)
        writeList(e.body.toList(), depth + 1, false);
    else
        write(e.body, depth + 1);
}

// Works out a class's alias, fields and traits key once and caches them by meta-object, so writing
// many records of one class builds no key strings again. Without a registry the C++ class name
// serves as alias.
const Amf3Writer::RecordClass &Amf3Writer::recordClass(const QMetaObject *metaObject)
{
    auto it = m_classes.find(metaObject);
    if (it == m_classes.end()) {
        RecordClass c;
        c.alias = m_options.registry ? m_options.registry->aliasFor(metaObject)
                                     : QString::fromLatin1(metaObject->className());
        c.fields = &RecordBinder::classOf(metaObject);
        c.traitsKey = QStringLiteral("r:") + c.alias + QLatin1Char('\n') + c.fields->namesKey;
        it = m_classes.insert(metaObject, c);
    }
    return *it;
}

// Records are recognized by address, so they must stay alive until reset(); a new object at a
// freed address would be written as a reference to the old one.
void Amf3Writer::writeRecord(QObject *record, int depth)
{
    m_out.u8(0x0A);
    const auto ref = m_records.constFind(record);
    if (ref != m_records.cend()) {
        // The low bit is clear for a reference: object number 2 gives 4. This comes before
        // enter(), as a reference nests nothing.
        writeU29(quint32(*ref) << 1);
        return;
    }
    enter(depth);
    // Registered before its fields are written, so a record that reaches itself through them
    // becomes a reference instead of endless recursion. The number is taken before countObject()
    // advances it.
    m_records.insert(record, m_objectCount);
    countObject();
    const RecordClass &c = recordClass(record->metaObject());
    writeTraits(c.traitsKey, c.alias, c.fields->names, false, false);
    using T = RecordBinder::Target;
    // The traits announced the names, so the values must follow in that same order; names, targets
    // and properties are used as parallel lists.
    const qsizetype n = c.fields->properties.size();
    for (qsizetype i = 0; i < n; ++i) {
        // The common field types straight from the getter, as write() would put them.
        const T &target = c.fields->targets.at(i);
        switch (target.kind) {
        case T::String: {
            QString s;
            // Reading into a local of the field's exact type avoids building a QVariant for every
            // such field.
            RecordBinder::getRaw(record, target, &s);
            if (s.isNull()) {
                m_out.u8(0x01);
            } else {
                m_out.u8(0x06);
                writeString(s);
            }
            break;
        }
        case T::Int: {
            int v = 0;
            RecordBinder::getRaw(record, target, &v);
            writeInteger(v);
            break;
        }
        case T::Double: {
            double v = 0;
            RecordBinder::getRaw(record, target, &v);
            writeDouble(v);
            break;
        }
        case T::Bool: {
            bool v = false;
            RecordBinder::getRaw(record, target, &v);
            m_out.u8(v ? 0x03 : 0x02);
            break;
        }
        case T::DateTime: {
            QDateTime v;
            RecordBinder::getRaw(record, target, &v);
            writeDate(v);
            break;
        }
        default:
            // The remaining field types, such as lists and nested records, come as a QVariant and
            // go one level deeper.
            write(c.fields->properties.at(i).read(record), depth + 1);
            break;
        }
    }
}

} // namespace amf
