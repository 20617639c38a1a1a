#pragma once

#include "platform/remoting/Fault.h"
#include "platform/remoting/IResponder.h"

#include <QList>
#include <QObject>

namespace remoting {

// One pending remote call. Responders attached to it hear its result or fault once.
// Records decoded from the reply belong to one record graph under the token, which deletes
// itself (and the responders it owns) after the reply has been delivered: a receiver that
// keeps records holds a share of their graph (amf::RecordGraph::retain, as the lists do),
// which then outlives the token.
class AsyncToken : public QObject
{
    Q_OBJECT
public:
    explicit AsyncToken(QObject *parent = nullptr) : QObject(parent) {}

    void addResponder(IResponder *responder) { m_responders.append(responder); }
    QList<IResponder *> responders() const { return m_responders; }
    bool isDone() const { return m_done; }

    // Called by the client when the reply is in; each notifies once, then the token ends.
    void applyResult(const QVariant &data);
    void applyFault(const Fault &fault);

Q_SIGNALS:
    void result(const QVariant &data);
    void fault(const remoting::Fault &fault);

private:
    QList<IResponder *> m_responders;
    bool m_done = false;
};

} // namespace remoting
