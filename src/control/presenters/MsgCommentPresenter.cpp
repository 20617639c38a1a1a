#include "control/presenters/MsgCommentPresenter.h"

#include "control/events/MsgCommentEvent.h"
#include "model/vo/MsgComment.h"

MsgCommentPresenter::MsgCommentPresenter(EventDispatcher *dispatcher, QObject *parent)
    : CorlaPresenter(dispatcher, parent),
      m_findCommentByBlogId(this, MsgCommentEvent::FIND_COMMENT_BY_BLOGID),
      m_saveComment(this, MsgCommentEvent::SAVE_COMMENT)
{
}

void MsgCommentPresenter::findCommentByBlogId(int blogId, int pageNo, int pageSize,
                                              const QObject *receiver, ResultCallback onResult,
                                              FaultCallback onFault)
{
    const auto &op = MsgCommentEvent::FIND_COMMENT_BY_BLOGID;
    m_findCommentByBlogId.request(
        MsgCommentEvent(op.request,
                        op.carry({.blogId = blogId, .pageNo = pageNo, .pageSize = pageSize}),
                        eventDispatcher()),
        receiver, std::move(onResult), std::move(onFault));
}

void MsgCommentPresenter::saveComment(MsgComment *comment, const QObject *receiver,
                                      ResultCallback onResult, FaultCallback onFault)
{
    const auto &op = MsgCommentEvent::SAVE_COMMENT;
    m_saveComment.request(MsgCommentEvent(op.request, op.carry(comment), eventDispatcher()),
                          receiver, std::move(onResult), std::move(onFault));
}
