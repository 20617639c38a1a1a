#include "control/commands/MsgBlogCommand.h"

#include "control/events/MsgBlogEvent.h"
#include "service/Services.h"

MsgBlogCommand::MsgBlogCommand(QObject *parent)
    : RemoteCommand(parent),
      m_msgBlogService(getRemoteServiceById(Services::MSG_BLOG_SERVICE_REMOTE))
{
}

void MsgBlogCommand::execute(CorlaEvent &event)
{
    const QString type = event.type();
    if (const auto &op = MsgBlogEvent::FIND_BLOG_BY_DETAILEDINFO; type == op.request) {
        // The wire takes the pupil first, then the type and the paging.
        const FindBlogByDetailedInfoRequest r = op.payloadOf(event);
        send(event, op, m_msgBlogService, QStringLiteral("findAll"),
             {r.userId, r.classId, r.enterYear, r.blogType, r.pageNo, r.pageSize});
    } else if (const auto &op = MsgBlogEvent::FIND_NEW_MSGBLOG; type == op.request) {
        const FindNewMsgBlogRequest r = op.payloadOf(event);
        send(event, op, m_msgBlogService, QStringLiteral("findNewMsgBlog"),
             {r.fromTime, r.userId, r.classId, r.enterYear, r.blogType});
    }
}

void MsgBlogCommand::dispatchReply(const QString &type, const QVariant &data,
                                   EventDispatcher *dispatcher, quint64 requestId)
{
    answer<MsgBlogEvent>(type, data, dispatcher, requestId);
}
