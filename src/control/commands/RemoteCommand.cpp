#include "control/commands/RemoteCommand.h"

#include "platform/remoting/AsyncToken.h"

void RemoteCommand::call(const CorlaEvent &request, remoting::RemoteObject *service,
                         const QString &method, const QVariantList &arguments)
{
    setCorlaEvent(request);
    m_requestHadDispatcher = request.eventDispatcher() != nullptr;
    if (!service)
        return;
    remoting::AsyncToken *pending = service->call(method, arguments);
    if (!pending)
        return;
    pending->addResponder(this);
    setToken(pending);
}

void RemoteCommand::result(const QVariant &data)
{
    reply(m_okType, data);
}

void RemoteCommand::fault(const remoting::Fault &fault)
{
    reply(m_errorType, QVariant::fromValue(fault));
}

void RemoteCommand::reply(const QString &type, const QVariant &data)
{
    EventDispatcher *dispatcher = corlaEvent().eventDispatcher();
    // A private bus that has gone answers no one; its reply must not fall through to the
    // global bus, where "event_user_login_ok" means something else.
    if (m_requestHadDispatcher && !dispatcher)
        return;
    dispatchReply(type, data, dispatcher, corlaEvent().requestId());
}
