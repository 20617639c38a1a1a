#include "control/presenters/MsgBlogPresenter.h"

#include "control/events/MsgBlogEvent.h"

MsgBlogPresenter::MsgBlogPresenter(EventDispatcher *dispatcher, QObject *parent)
    : CorlaPresenter(dispatcher, parent),
      m_findBlogByDetailedInfo(this, MsgBlogEvent::FIND_BLOG_BY_DETAILEDINFO),
      m_findNewMsgBlog(this, MsgBlogEvent::FIND_NEW_MSGBLOG)
{
}

void MsgBlogPresenter::findBlogByDetailedInfo(int blogType, int pageNo, int pageSize,
                                              const QString &userId, const QString &classId,
                                              const QString &enterYear, const QObject *receiver,
                                              ResultCallback onResult, FaultCallback onFault)
{
    const auto &op = MsgBlogEvent::FIND_BLOG_BY_DETAILEDINFO;
    m_findBlogByDetailedInfo.request(MsgBlogEvent(op.request,
                                                  op.carry({.blogType = blogType,
                                                            .pageNo = pageNo,
                                                            .pageSize = pageSize,
                                                            .userId = userId,
                                                            .classId = classId,
                                                            .enterYear = enterYear}),
                                                  eventDispatcher()),
                                     receiver, std::move(onResult), std::move(onFault));
}

void MsgBlogPresenter::findNewMsgBlog(const QDateTime &fromTime, const QString &userId,
                                      const QString &classId, const QString &enterYear,
                                      int blogType, const QObject *receiver,
                                      ResultCallback onResult, FaultCallback onFault)
{
    const auto &op = MsgBlogEvent::FIND_NEW_MSGBLOG;
    m_findNewMsgBlog.request(MsgBlogEvent(op.request,
                                          op.carry({.fromTime = fromTime,
                                                    .userId = userId,
                                                    .classId = classId,
                                                    .enterYear = enterYear,
                                                    .blogType = blogType}),
                                          eventDispatcher()),
                             receiver, std::move(onResult), std::move(onFault));
}
