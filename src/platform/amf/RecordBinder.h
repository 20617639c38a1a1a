#pragma once

#include <QList>
#include <QMetaProperty>
#include <QString>
#include <QStringList>
#include <QVariant>

class QObject;
struct QMetaObject;

namespace amf {

// The bridge between records (QObjects with properties) and AMF objects: which properties
// travel, how a record is made, and how a decoded value goes into a property.
class RecordBinder
{
public:
    // The properties that travel, in declaration order (objectName and transient ones left out).
    struct Layout
    {
        QList<QMetaProperty> properties;
        QStringList names;
    };
    static Layout layoutOf(const QMetaObject *metaObject);

    // A new record of the class with the given parent, or null when the class has no
    // Q_INVOKABLE constructor taking the parent.
    static QObject *create(const QMetaObject *metaObject, QObject *parent);
    // The same with the constructor looked up once (constructorOf, -1 when none).
    static int constructorOf(const QMetaObject *metaObject);
    static QObject *create(const QMetaObject *metaObject, int constructor, QObject *parent);

    // A property prepared for many writes: the common field types go straight to the
    // setter without a QVariant conversion.
    struct Target
    {
        enum Kind { None, String, Int, Double, Bool, DateTime, StringList, List, Other };
        QMetaProperty property;
        int index = -1; // absolute property index
        Kind kind = None;
    };
    static Target targetOf(const QMetaProperty &property);
    static bool write(QObject *record, const Target &target, const QVariant &value, QString *why);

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
    static Layout computeLayout(const QMetaObject *metaObject);
};

} // namespace amf
