#include "control/commands/RemoteCommand.h"

#include "platform/remoting/AsyncToken.h"

#include <QVariantMap>

void RemoteCommand::send(const CorlaEvent &request, remoting::RemoteObject *service,
                         const QString &operation, const QVariantList &arguments)
{
    setCorlaEvent(request);
    m_requestHadDispatcher = request.eventDispatcher() != nullptr;
    if (!service)
        return;
    remoting::AsyncToken *pending = service->call(operation, arguments);
    if (!pending)
        return;
    pending->addResponder(this);
    setToken(pending);
}

QVariantList RemoteCommand::fields(const CorlaEvent &request, const QStringList &names)
{
    const QVariantMap payload = request.data().toMap();
    QVariantList arguments;
    arguments.reserve(names.size());
    for (const QString &name : names)
        arguments.append(payload.value(name));
    return arguments;
}

void RemoteCommand::result(const QVariant &data)
{
    reply(QStringLiteral("_ok"), data);
}

void RemoteCommand::fault(const remoting::Fault &fault)
{
    reply(QStringLiteral("_error"), QVariant::fromValue(fault));
}

void RemoteCommand::reply(const QString &suffix, const QVariant &data)
{
    EventDispatcher *dispatcher = corlaEvent().eventDispatcher();
    // A private bus that has gone answers no one; its reply must not fall through to the
    // global bus, where "event_user_login_ok" means something else.
    if (m_requestHadDispatcher && !dispatcher)
        return;
    dispatchReply(corlaEvent().type() + suffix, data, dispatcher, corlaEvent().requestId());
}
