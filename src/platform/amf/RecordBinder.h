#pragma once

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QMetaProperty>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QObject;

namespace amf {

// The bridge between records (QObjects with properties) and AMF objects: which properties
// travel, how a record is made, and how a decoded value goes into a property.
class RecordBinder
{
public:
    // A new record of the class with the given parent, or null when the class has no
    // Q_INVOKABLE constructor taking the parent.
    static QObject *create(const QMetaObject *metaObject, QObject *parent);
    // The same with the constructor looked up once (constructorOf, -1 when none).
    static int constructorOf(const QMetaObject *metaObject);
    static QObject *create(const QMetaObject *metaObject, int constructor, QObject *parent);

    // A property prepared for many reads and writes: the common field types go straight to
    // the getter and setter of the class that declares it, without a QVariant.
    struct Target
    {
        enum Kind { None, String, Int, Double, Bool, DateTime, StringList, List, Other };
        QMetaProperty property;
        int index = -1; // absolute property index
        Kind kind = None;
        // The declaring class's accessors and the property's index there; null when the
        // class has none of its own (then through the object's qt_metacall).
        QMetaObject::Data::StaticMetacallFunction call = nullptr;
        int local = -1;
        // What the field holds in a record just made (filled in by classOf for the kinds
        // String to List): writing that value again into such a record changes nothing, as
        // the setters of records do nothing for an equal value. freshEmpty: a null text, a
        // null date or an empty list; freshNumber: the number or truth value.
        bool freshKnown = false;
        bool freshEmpty = false;
        double freshNumber = 0;
        bool isFresh(double n) const { return freshKnown && n == freshNumber; }
        bool isFreshEmpty() const { return freshKnown && freshEmpty; }
    };
    static Target targetOf(const QMetaProperty &property);
    static bool write(QObject *record, const Target &target, const QVariant &value, QString *why);
    // The setter with a value of exactly the property's type (kinds String to List),
    // straight to the declaring class: only for records without a dynamic meta-object, as
    // the decoder makes them.
    static void setRaw(QObject *record, const Target &target, const void *value)
    {
        int status = -1;
        int flags = 0;
        void *argv[] = {const_cast<void *>(value), nullptr, &status, &flags};
        if (target.call)
            target.call(record, QMetaObject::WriteProperty, target.local, argv);
        else
            QMetaObject::metacall(record, QMetaObject::WriteProperty, target.index, argv);
    }
    // The getter into a value of exactly the property's type, through the object (which
    // may be any record the app holds).
    static void getRaw(QObject *record, const Target &target, void *value)
    {
        void *argv[] = {value};
        QMetaObject::metacall(record, QMetaObject::ReadProperty, target.index, argv);
    }

    // What the codec needs of a record class, worked out once per class for the whole run
    // (classes do not change while the program runs). The reference stays valid.
    struct RecordClass
    {
        const QMetaObject *metaObject = nullptr;
        int constructor = -1; // see constructorOf
        qsizetype cost = 0;   // what a record takes of a decode's budget (DecodeState)
        // The properties that travel, in declaration order (objectName and transient ones
        // left out), their names and their prepared targets.
        QList<QMetaProperty> properties;
        QStringList names;
        QList<Target> targets;
        QHash<QString, qsizetype> positions; // name to position in properties
        QString namesKey;                    // the names, one per line
        qsizetype positionOf(const QString &name) const { return positions.value(name, -1); }
    };
    static const RecordClass &classOf(const QMetaObject *metaObject);

    // Writes a decoded value into a property with the codec's conversions. On a mismatch
    // returns false and says why in *why (e.g. "expected int, got string").
    static bool assign(QObject *record, const QMetaProperty &property, const QVariant &value,
                       QString *why);

    // The strings of a decoded list (null and undefined items are null strings); false with
    // the reason in *why when an item is of another kind.
    static bool toStrings(const QVariantList &list, QStringList *strings, QString *why);

    // The index of a writable property by name, or -1.
    static int writableProperty(const QMetaObject *metaObject, const QString &name);

    // A short name of a value's kind for error texts.
    static QString kindOf(const QVariant &value);

    // The QObject behind a QVariant holding any QObject-derived pointer, else null.
    static QObject *objectOf(const QVariant &value);

private:
    static std::unique_ptr<RecordClass> computeClass(const QMetaObject *metaObject);
    static void noteFreshValues(RecordClass *recordClass);
};

} // namespace amf
