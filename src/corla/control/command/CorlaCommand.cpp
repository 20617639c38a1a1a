#include "corla/control/command/CorlaCommand.h"

#include "platform/locator/ServiceLocator.h"
#include "platform/remoting/AsyncToken.h"

remoting::RemoteObject *CorlaCommand::getRemoteServiceById(const QString &id) const
{
    ServiceLocator *locator = ServiceLocator::instance();
    return locator ? locator->getRemoteObject(id) : nullptr;
}

remoting::AsyncToken *CorlaCommand::token() const
{
    return m_token.data();
}

void CorlaCommand::setToken(remoting::AsyncToken *token)
{
    m_token = token;
    // The pending call owns its responder: the command lives until the reply.
    if (token)
        setParent(token);
}
