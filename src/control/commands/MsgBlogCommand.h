#pragma once

#include "control/commands/RemoteCommand.h"

#include <QPointer>

// The post queries.
class MsgBlogCommand : public RemoteCommand
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit MsgBlogCommand(QObject *parent = nullptr);

    void execute(CorlaEvent &event) override;

protected:
    void dispatchReply(const QString &type, const QVariant &data, EventDispatcher *dispatcher,
                       quint64 requestId) override;

private:
    QPointer<remoting::RemoteObject> m_msgBlogService;
};
