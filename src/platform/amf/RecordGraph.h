#pragma once

#include <QObject>
#include <QPointer>

namespace amf {

// The records decoded from one reply. Every one is a child of the graph (never of another
// record), however often the reply refers to it, so it ends exactly once, with the graph.
//
// The graph starts as a child of the decode's owner (the pending call) and ends with it.
// A holder that keeps any of its records (a list) takes a share; from the first share on,
// the owner holds a share too until it ends, and the graph ends once the last share is gone.
class RecordGraph : public QObject
{
    Q_OBJECT
public:
    explicit RecordGraph(QObject *owner = nullptr);

    // The graph a record was decoded into, or null (a record made by the app, or one taken
    // out of its graph with setParent()).
    static RecordGraph *of(const QObject *record);

    void retain();
    void release();
    int shares() const { return m_shares; }

private:
    void ownerEnded();
    void endIfUnshared();

    int m_shares = 0;
    bool m_ownerShares = false;
};

} // namespace amf
