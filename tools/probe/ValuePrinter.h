#pragma once

#include "platform/remoting/Fault.h"

#include <QSet>
#include <QString>
#include <QVariant>

class QObject;

// Prints a decoded result for people: one member per line, nested values indented, records
// under their class name with their properties read through QMetaObject.
class ValuePrinter
{
public:
    static QString print(const QVariant &value);
    // A fault: its code, text and detail, and its root cause when it has one.
    static QString print(const remoting::Fault &fault);

private:
    void value(const QVariant &v, int indent);
    void record(QObject *object, int indent);
    template<class Items>
    void block(const QString &open, const QString &close, const Items &items, int indent);
    static QString quoted(const QString &s);

    QString m_out;
    QSet<const QObject *> m_path; // records being printed, to cut cycles
};
