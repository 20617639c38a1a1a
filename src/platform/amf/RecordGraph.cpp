#include "platform/amf/RecordGraph.h"

namespace amf {

RecordGraph::RecordGraph(QObject *owner) : QObject(owner)
{
    // Nothing here looks at its children coming and going, and a reply brings thousands:
    // no child event for each.
    d_ptr->receiveChildEvents = false;
}

RecordGraph *RecordGraph::of(const QObject *record)
{
    return record ? qobject_cast<RecordGraph *>(record->parent()) : nullptr;
}

void RecordGraph::retain()
{
    if (m_shares == 0 && !m_ownerShares) {
        if (QObject *owner = parent()) {
            // The owner's end must no longer end the graph: it becomes one holder among others.
            setParent(nullptr);
            m_ownerShares = true;
            ++m_shares;
            connect(owner, &QObject::destroyed, this, &RecordGraph::ownerEnded);
        }
    }
    ++m_shares;
}

void RecordGraph::release()
{
    if (m_shares > 0 && --m_shares == 0)
        endIfUnshared();
}

void RecordGraph::ownerEnded()
{
    if (!m_ownerShares)
        return;
    m_ownerShares = false;
    release();
}

void RecordGraph::endIfUnshared()
{
    // Later, not now: a view may still be drawing a record of the list that let go, and a
    // holder may take a share again before the event loop comes round.
    QMetaObject::invokeMethod(
        this,
        [this]() {
            if (m_shares == 0)
                delete this;
        },
        Qt::QueuedConnection);
}

} // namespace amf
