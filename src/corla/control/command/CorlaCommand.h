#pragma once

#include "corla/control/command/ICorlaCommand.h"
#include "corla/control/event/CorlaEvent.h"

#include <QObject>
#include <QPointer>

namespace remoting {
class AsyncToken;
class RemoteObject;
}

// Base of every command. A command is made anew for each request; once it has a pending
// call it belongs to that call's token and ends with it.
class CorlaCommand : public QObject, public ICorlaCommand
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit CorlaCommand(QObject *parent = nullptr) : QObject(parent) {}

    void execute(CorlaEvent &) override {}

    remoting::RemoteObject *getRemoteServiceById(const QString &id) const;

    const CorlaEvent &corlaEvent() const { return m_corlaEvent; }
    void setCorlaEvent(const CorlaEvent &event) { m_corlaEvent = event; }
    remoting::AsyncToken *token() const;
    void setToken(remoting::AsyncToken *token);

private:
    CorlaEvent m_corlaEvent{QString()};
    QPointer<remoting::AsyncToken> m_token;
};
