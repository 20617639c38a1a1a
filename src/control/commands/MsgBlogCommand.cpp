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
    if (type == MsgBlogEvent::EVENT_FIND_BLOG_BY_DETAILEDINFO)
        send(event, m_msgBlogService, QStringLiteral("findAll"),
             fields(event, {QStringLiteral("userId"), QStringLiteral("classId"),
                            QStringLiteral("enterYear"), QStringLiteral("blogType"),
                            QStringLiteral("pageNo"), QStringLiteral("pageSize")}));
    else if (type == MsgBlogEvent::EVENT_FIND_NEW_MSGBLOG)
        send(event, m_msgBlogService, QStringLiteral("findNewMsgBlog"),
             fields(event, {QStringLiteral("fromTime"), QStringLiteral("userId"),
                            QStringLiteral("classId"), QStringLiteral("enterYear"),
                            QStringLiteral("blogType")}));
}

void MsgBlogCommand::dispatchReply(const QString &type, const QVariant &data,
                                   EventDispatcher *dispatcher, quint64 requestId)
{
    answer<MsgBlogEvent>(type, data, dispatcher, requestId);
}
