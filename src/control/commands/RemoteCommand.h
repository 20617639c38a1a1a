#pragma once

#include "corla/control/command/CorlaCommand.h"
#include "platform/remoting/IResponder.h"
#include "platform/remoting/RemoteObject.h"

#include <QPointer>
#include <QStringList>
#include <QVariantList>

// A command that makes one remote call and answers its request with the request type plus
// "_ok" (the decoded result) or "_error" (the fault) on the request's own dispatcher.
class RemoteCommand : public CorlaCommand, public remoting::IResponder
{
    Q_OBJECT
public:
    explicit RemoteCommand(QObject *parent = nullptr) : CorlaCommand(parent) {}

    void result(const QVariant &data) override;
    void fault(const remoting::Fault &fault) override;

protected:
    // Keeps the request, calls the operation and waits as the call's responder. Without a
    // service or a pending call nothing further happens.
    void send(const CorlaEvent &request, remoting::RemoteObject *service, const QString &operation,
              const QVariantList &arguments);
    // The named fields of a map payload, in the order given.
    static QVariantList fields(const CorlaEvent &request, const QStringList &names);
    // Dispatches a reply of the command's own event class (answer<E> does it).
    virtual void dispatchReply(const QString &type, const QVariant &data,
                               EventDispatcher *dispatcher, quint64 requestId) = 0;
    template<class E>
    static void answer(const QString &type, const QVariant &data, EventDispatcher *dispatcher,
                       quint64 requestId)
    {
        E reply(type, data, dispatcher);
        reply.setRequestId(requestId);
        reply.dispatch();
    }

private:
    void reply(const QString &suffix, const QVariant &data);

    bool m_requestHadDispatcher = false;
};
