#include "control/commands/MsgFavoiteCommand.h"

#include "control/events/MsgFavoriteEvent.h"
#include "service/Services.h"

MsgFavoiteCommand::MsgFavoiteCommand(QObject *parent)
    : RemoteCommand(parent),
      m_msgBlogService(getRemoteServiceById(Services::MSG_BLOG_SERVICE_REMOTE))
{
}

void MsgFavoiteCommand::execute(CorlaEvent &event)
{
    const QString type = event.type();
    if (const auto &op = MsgFavoriteEvent::SAVE_FAVORITE; type == op.request) {
        send(event, op, m_msgBlogService, QStringLiteral("saveFavorite"),
             {op.carry(op.payloadOf(event))});
    } else if (const auto &op = MsgFavoriteEvent::FIND_BY_USER; type == op.request) {
        const FindByUserIdRequest r = op.payloadOf(event);
        send(event, op, m_msgBlogService, QStringLiteral("findFavoriteByUser"),
             {r.userId, r.pageNo, r.pageSize});
    } else if (const auto &op = MsgFavoriteEvent::DELETE_FAVORITE; type == op.request) {
        send(event, op, m_msgBlogService, QStringLiteral("deleteFavorite"), {op.payloadOf(event)});
    } else if (const auto &op = MsgFavoriteEvent::FIND_MSGDETAIL; type == op.request) {
        const FindMsgDetailRequest r = op.payloadOf(event);
        send(event, op, m_msgBlogService, QStringLiteral("findMsgDetail"), {r.blogId, r.userId});
    }
}

void MsgFavoiteCommand::dispatchReply(const QString &type, const QVariant &data,
                                      EventDispatcher *dispatcher, quint64 requestId)
{
    answer<MsgFavoriteEvent>(type, data, dispatcher, requestId);
}
