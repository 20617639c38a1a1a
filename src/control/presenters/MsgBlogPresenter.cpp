#include "control/presenters/MsgBlogPresenter.h"

#include "control/events/MsgBlogEvent.h"

#include <QVariantMap>

MsgBlogPresenter::MsgBlogPresenter(EventDispatcher *dispatcher, QObject *parent)
    : CorlaPresenter(dispatcher, parent),
      m_findBlogByDetailedInfo(this, MsgBlogEvent::EVENT_FIND_BLOG_BY_DETAILEDINFO_OK,
                               MsgBlogEvent::EVENT_FIND_BLOG_BY_DETAILEDINFO_ERROR),
      m_findNewMsgBlog(this, MsgBlogEvent::EVENT_FIND_NEW_MSGBLOG_OK,
                       MsgBlogEvent::EVENT_FIND_NEW_MSGBLOG_ERROR)
{
}

void MsgBlogPresenter::findBlogByDetailedInfo(int blogType, int pageNo, int pageSize,
                                              const QString &userId, const QString &classId,
                                              const QString &enterYear, const QObject *receiver,
                                              ResultCallback onResult, FaultCallback onFault)
{
    m_findBlogByDetailedInfo.request(
        MsgBlogEvent(MsgBlogEvent::EVENT_FIND_BLOG_BY_DETAILEDINFO,
                     QVariantMap{{QStringLiteral("blogType"), blogType},
                                 {QStringLiteral("pageNo"), pageNo},
                                 {QStringLiteral("pageSize"), pageSize},
                                 {QStringLiteral("userId"), userId},
                                 {QStringLiteral("classId"), classId},
                                 {QStringLiteral("enterYear"), enterYear}},
                     eventDispatcher()),
        receiver, std::move(onResult), std::move(onFault));
}

void MsgBlogPresenter::findNewMsgBlog(const QDateTime &fromTime, const QString &userId,
                                      const QString &classId, const QString &enterYear,
                                      int blogType, const QObject *receiver,
                                      ResultCallback onResult, FaultCallback onFault)
{
    m_findNewMsgBlog.request(MsgBlogEvent(MsgBlogEvent::EVENT_FIND_NEW_MSGBLOG,
                                          QVariantMap{{QStringLiteral("fromTime"), fromTime},
                                                      {QStringLiteral("userId"), userId},
                                                      {QStringLiteral("classId"), classId},
                                                      {QStringLiteral("enterYear"), enterYear},
                                                      {QStringLiteral("blogType"), blogType}},
                                          eventDispatcher()),
                             receiver, std::move(onResult), std::move(onFault));
}
