#pragma once

#include "platform/amf/AmfCodec.h"
#include "platform/amf/ByteReader.h"
#include "platform/amf/RecordBinder.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <utility>

class QObject;
struct QMetaObject;

namespace amf {

class RecordGraph;

// What one decode shares between its AMF 0 and AMF 3 readers: the cursor over the input, the
// memory budget, the records made so far (all children of one graph) and the values made
// once from a referenced value, so that many references share one copy.
//
// The budget: decoded values may take at most BudgetPerByte bytes of memory per input byte,
// plus BudgetFloor. What they take is estimated as they are made; a reply that would take
// more is refused before it does.
class DecodeState
{
public:
    static constexpr qsizetype BudgetPerByte = 64;
    static constexpr qsizetype BudgetFloor = 1 << 20;
    // Estimated costs in bytes of what the readers make.
    static constexpr qsizetype ValueCost = qsizetype(sizeof(QVariant));
    static constexpr qsizetype StringCost = qsizetype(sizeof(QString));
    static constexpr qsizetype MemberCost = qsizetype(sizeof(QString) + sizeof(QVariant));
    static constexpr qsizetype MapEntryCost = 2 * MemberCost;
    static constexpr qsizetype TraitsCost = 256;

    DecodeState(QByteArrayView bytes, const DecodeOptions &options);
    // Unless the decode finished, deletes every record it made.
    ~DecodeState();
    DecodeState(const DecodeState &) = delete;
    DecodeState &operator=(const DecodeState &) = delete;

    ByteReader in;
    const DecodeOptions &options;

    // Counts what a value takes; throws a decode failure once past the budget.
    void spend(qsizetype bytes)
    {
        m_spent += bytes;
        if (Q_UNLIKELY(m_spent > m_budget))
            overspent();
    }
    // Whether spend(bytes) would stay within the budget.
    bool canSpend(qsizetype bytes) const { return m_spent + bytes <= m_budget; }
    // What a record of the class takes, its fields and the object's own state.
    static qsizetype recordCost(const QMetaObject *metaObject);
    // A new record of the class, a child of this decode's graph; null when the class cannot
    // be made.
    QObject *makeRecord(const RecordBinder::RecordClass &recordClass);
    // Writes a decoded value into a field of a record; on a mismatch fails the decode with an
    // error naming the member, prefixed like the reader's own ("AMF 3").
    void store(QObject *record, const RecordBinder::Target &target, const QString &member,
               const QString &className, const QVariant &value, qsizetype at, const char *prefix);
    // The members of an object-like value (map, object, associative array) as a map, made
    // once per value however many messages refer to it; empty for other kinds.
    QVariantMap mapOf(const QVariant &value);
    // The decode succeeded: its records stay with the owner.
    void finish() { m_finished = true; }

private:
    [[noreturn]] Q_DECL_COLD_FUNCTION Q_NEVER_INLINE void overspent() const;

    RecordGraph *m_graph = nullptr;
    qsizetype m_budget = 0;
    qsizetype m_spent = 0;
    bool m_finished = false;
    // Keyed by the shared data of the source value, which the entry keeps alive.
    QHash<const void *, std::pair<QVariantList, QStringList>> m_stringLists;
    QHash<const void *, std::pair<QVariant, QVariantMap>> m_maps;
};

} // namespace amf
