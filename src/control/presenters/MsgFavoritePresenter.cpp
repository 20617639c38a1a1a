#include "control/presenters/MsgFavoritePresenter.h"

#include "control/events/MsgFavoriteEvent.h"
#include "model/vo/MsgFavorite.h"

#include <QVariantMap>

MsgFavoritePresenter::MsgFavoritePresenter(EventDispatcher *dispatcher, QObject *parent)
    : CorlaPresenter(dispatcher, parent),
      m_saveFavorite(this, MsgFavoriteEvent::EVENT_SAVE_FAVORITE_OK,
                     MsgFavoriteEvent::EVENT_SAVE_FAVORITE_ERROR),
      m_findByUserId(this, MsgFavoriteEvent::EVENT_FIND_BY_USER_OK,
                     MsgFavoriteEvent::EVENT_FIND_BY_USER_ERROR),
      m_deleteFavorite(this, MsgFavoriteEvent::EVENT_DELETE_FAVORITE_OK,
                       MsgFavoriteEvent::EVENT_DELETE_FAVORITE_ERROR),
      m_findMsgDetail(this, MsgFavoriteEvent::EVENT_FIND_MSGDETAIL_OK,
                      MsgFavoriteEvent::EVENT_FIND_MSGDETAIL_ERROR)
{
}

void MsgFavoritePresenter::saveFavorite(MsgFavorite *favorite, const QObject *receiver,
                                        ResultCallback onResult, FaultCallback onFault)
{
    m_saveFavorite.request(MsgFavoriteEvent(MsgFavoriteEvent::EVENT_SAVE_FAVORITE,
                                            QVariant::fromValue(static_cast<QObject *>(favorite)),
                                            eventDispatcher()),
                           receiver, std::move(onResult), std::move(onFault));
}

void MsgFavoritePresenter::findByUserId(const QString &userId, int pageNo, int pageSize,
                                        const QObject *receiver, ResultCallback onResult,
                                        FaultCallback onFault)
{
    m_findByUserId.request(MsgFavoriteEvent(MsgFavoriteEvent::EVENT_FIND_BY_USER,
                                            QVariantMap{{QStringLiteral("userId"), userId},
                                                        {QStringLiteral("pageNo"), pageNo},
                                                        {QStringLiteral("pageSize"), pageSize}},
                                            eventDispatcher()),
                           receiver, std::move(onResult), std::move(onFault));
}

void MsgFavoritePresenter::deleteFavorite(int id, const QObject *receiver, ResultCallback onResult,
                                          FaultCallback onFault)
{
    m_deleteFavorite.request(
        MsgFavoriteEvent(MsgFavoriteEvent::EVENT_DELETE_FAVORITE, QVariant(id), eventDispatcher()),
        receiver, std::move(onResult), std::move(onFault));
}

void MsgFavoritePresenter::findMsgDetail(int blogId, const QString &userId, const QObject *receiver,
                                         ResultCallback onResult, FaultCallback onFault)
{
    m_findMsgDetail.request(MsgFavoriteEvent(MsgFavoriteEvent::EVENT_FIND_MSGDETAIL,
                                             QVariantMap{{QStringLiteral("blogId"), blogId},
                                                         {QStringLiteral("userId"), userId}},
                                             eventDispatcher()),
                            receiver, std::move(onResult), std::move(onFault));
}
