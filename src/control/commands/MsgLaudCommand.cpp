#include "control/commands/MsgLaudCommand.h"

#include "control/events/MsgLaudEvent.h"
#include "service/Services.h"

MsgLaudCommand::MsgLaudCommand(QObject *parent)
    : RemoteCommand(parent),
      m_msgBlogService(getRemoteServiceById(Services::MSG_BLOG_SERVICE_REMOTE))
{
}

void MsgLaudCommand::execute(CorlaEvent &event)
{
    if (const auto &op = MsgLaudEvent::SAVE_LAUD; event.type() == op.request)
        send(event, op, m_msgBlogService, QStringLiteral("saveLaud"),
             {op.carry(op.payloadOf(event))});
}

void MsgLaudCommand::dispatchReply(const QString &type, const QVariant &data,
                                   EventDispatcher *dispatcher, quint64 requestId)
{
    answer<MsgLaudEvent>(type, data, dispatcher, requestId);
}
