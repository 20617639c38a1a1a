#pragma once

#include "control/events/RemoteOperation.h"
#include "corla/control/command/CorlaCommand.h"
#include "platform/remoting/IResponder.h"
#include "platform/remoting/RemoteObject.h"

#include <QPointer>
#include <QString>
#include <QVariantList>

// A command that makes one remote call and answers its request with the operation's "_ok"
// type (the decoded result) or its "_error" type (the fault) on the request's own dispatcher.
class RemoteCommand : public CorlaCommand, public remoting::IResponder
{
    Q_OBJECT
public:
    explicit RemoteCommand(QObject *parent = nullptr) : CorlaCommand(parent) {}

    void result(const QVariant &data) override;
    void fault(const remoting::Fault &fault) override;

protected:
    // Keeps the request and the operation's reply types, calls the remote method and waits as
    // the call's responder. Without a service or a pending call nothing further happens.
    template<class Payload>
    void send(const CorlaEvent &request, const RemoteOperation<Payload> &operation,
              remoting::RemoteObject *service, const QString &method,
              const QVariantList &arguments)
    {
        m_okType = operation.ok;
        m_errorType = operation.error;
        call(request, service, method, arguments);
    }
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
    void call(const CorlaEvent &request, remoting::RemoteObject *service, const QString &method,
              const QVariantList &arguments);
    void reply(const QString &type, const QVariant &data);

    bool m_requestHadDispatcher = false;
    QString m_okType;
    QString m_errorType;
};
