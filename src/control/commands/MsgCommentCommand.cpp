#include "control/commands/MsgCommentCommand.h"

#include "control/events/MsgCommentEvent.h"
#include "service/Services.h"

MsgCommentCommand::MsgCommentCommand(QObject *parent)
    : RemoteCommand(parent),
      m_msgBlogService(getRemoteServiceById(Services::MSG_BLOG_SERVICE_REMOTE))
{
}

void MsgCommentCommand::execute(CorlaEvent &event)
{
    const QString type = event.type();
    if (type == MsgCommentEvent::EVENT_FIND_COMMENT_BY_BLOGID)
        send(event, m_msgBlogService, QStringLiteral("findCommentByBlog"),
             fields(event, {QStringLiteral("blogId"), QStringLiteral("pageNo"),
                            QStringLiteral("pageSize")}));
    else if (type == MsgCommentEvent::EVENT_SAVE_COMMENT)
        send(event, m_msgBlogService, QStringLiteral("saveComment"), {event.data()});
}

void MsgCommentCommand::dispatchReply(const QString &type, const QVariant &data,
                                      EventDispatcher *dispatcher, quint64 requestId)
{
    answer<MsgCommentEvent>(type, data, dispatcher, requestId);
}
