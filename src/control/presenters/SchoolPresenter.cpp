#include "control/presenters/SchoolPresenter.h"

#include "control/events/SchoolEvent.h"

SchoolPresenter::SchoolPresenter(EventDispatcher *dispatcher, QObject *parent)
    : CorlaPresenter(dispatcher, parent),
      m_checkSchool(this, SchoolEvent::EVENT_CHECK_SCHOOL_OK, SchoolEvent::EVENT_CHECK_SCHOOL_ERROR)
{
}

void SchoolPresenter::checkSchool(const QString &remoteUrl, const QObject *receiver,
                                  ResultCallback onResult, FaultCallback onFault)
{
    m_checkSchool.request(
        SchoolEvent(SchoolEvent::EVENT_CHECK_SCHOOL, QVariant(remoteUrl), eventDispatcher()),
        receiver, std::move(onResult), std::move(onFault));
}
