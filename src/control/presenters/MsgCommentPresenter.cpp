#include "control/presenters/MsgCommentPresenter.h"

#include "control/events/MsgCommentEvent.h"
#include "model/vo/MsgComment.h"

#include <QVariantMap>

MsgCommentPresenter::MsgCommentPresenter(EventDispatcher *dispatcher, QObject *parent)
    : CorlaPresenter(dispatcher, parent),
      m_findCommentByBlogId(this, MsgCommentEvent::EVENT_FIND_COMMENT_BY_BLOGID_OK,
                            MsgCommentEvent::EVENT_FIND_COMMENT_BY_BLOGID_ERROR),
      m_saveComment(this, MsgCommentEvent::EVENT_SAVE_COMMENT_OK,
                    MsgCommentEvent::EVENT_SAVE_COMMENT_ERROR)
{
}

void MsgCommentPresenter::findCommentByBlogId(int blogId, int pageNo, int pageSize,
                                              const QObject *receiver, ResultCallback onResult,
                                              FaultCallback onFault)
{
    m_findCommentByBlogId.request(
        MsgCommentEvent(MsgCommentEvent::EVENT_FIND_COMMENT_BY_BLOGID,
                        QVariantMap{{QStringLiteral("blogId"), blogId},
                                    {QStringLiteral("pageNo"), pageNo},
                                    {QStringLiteral("pageSize"), pageSize}},
                        eventDispatcher()),
        receiver, std::move(onResult), std::move(onFault));
}

void MsgCommentPresenter::saveComment(MsgComment *comment, const QObject *receiver,
                                      ResultCallback onResult, FaultCallback onFault)
{
    m_saveComment.request(MsgCommentEvent(MsgCommentEvent::EVENT_SAVE_COMMENT,
                                          QVariant::fromValue(static_cast<QObject *>(comment)),
                                          eventDispatcher()),
                          receiver, std::move(onResult), std::move(onFault));
}
