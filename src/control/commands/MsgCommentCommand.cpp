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
    if (const auto &op = MsgCommentEvent::FIND_COMMENT_BY_BLOGID; type == op.request) {
        const FindCommentByBlogIdRequest r = op.payloadOf(event);
        send(event, op, m_msgBlogService, QStringLiteral("findCommentByBlog"),
             {r.blogId, r.pageNo, r.pageSize});
    } else if (const auto &op = MsgCommentEvent::SAVE_COMMENT; type == op.request) {
        send(event, op, m_msgBlogService, QStringLiteral("saveComment"),
             {op.carry(op.payloadOf(event))});
    }
}

void MsgCommentCommand::dispatchReply(const QString &type, const QVariant &data,
                                      EventDispatcher *dispatcher, quint64 requestId)
{
    answer<MsgCommentEvent>(type, data, dispatcher, requestId);
}
