#include "control/presenters/MsgLaudPresenter.h"

#include "control/events/MsgLaudEvent.h"
#include "model/vo/MsgLaud.h"

#include <QVariantMap>

MsgLaudPresenter::MsgLaudPresenter(EventDispatcher *dispatcher, QObject *parent)
    : CorlaPresenter(dispatcher, parent),
      m_saveLaud(this, MsgLaudEvent::EVENT_SAVE_LAUD_OK, MsgLaudEvent::EVENT_SAVE_LAUD_ERROR)
{
}

void MsgLaudPresenter::saveLaud(MsgLaud *laud, const QObject *receiver, ResultCallback onResult,
                                FaultCallback onFault)
{
    m_saveLaud.request(MsgLaudEvent(MsgLaudEvent::EVENT_SAVE_LAUD,
                                    QVariant::fromValue(static_cast<QObject *>(laud)),
                                    eventDispatcher()),
                       receiver, std::move(onResult), std::move(onFault));
}
