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
    if (type == MsgFavoriteEvent::EVENT_SAVE_FAVORITE)
        send(event, m_msgBlogService, QStringLiteral("saveFavorite"), {event.data()});
    else if (type == MsgFavoriteEvent::EVENT_FIND_BY_USER)
        send(event, m_msgBlogService, QStringLiteral("findFavoriteByUser"),
             fields(event, {QStringLiteral("userId"), QStringLiteral("pageNo"),
                            QStringLiteral("pageSize")}));
    else if (type == MsgFavoriteEvent::EVENT_DELETE_FAVORITE)
        send(event, m_msgBlogService, QStringLiteral("deleteFavorite"), {event.data()});
    else if (type == MsgFavoriteEvent::EVENT_FIND_MSGDETAIL)
        send(event, m_msgBlogService, QStringLiteral("findMsgDetail"),
             fields(event, {QStringLiteral("blogId"), QStringLiteral("userId")}));
}

void MsgFavoiteCommand::dispatchReply(const QString &type, const QVariant &data,
                                      EventDispatcher *dispatcher, quint64 requestId)
{
    answer<MsgFavoriteEvent>(type, data, dispatcher, requestId);
}
