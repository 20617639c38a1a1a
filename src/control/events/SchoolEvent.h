#pragma once

#include "control/events/RemoteOperation.h"
#include "corla/control/event/CorlaEvent.h"

// Requests and replies of the school address check. They travel on the controller only.
class SchoolEvent : public CorlaEvent
{
public:
    static inline const QString EVENT_CHECK_SCHOOL = QStringLiteral("event_check_school");
    static inline const QString EVENT_CHECK_SCHOOL_OK = QStringLiteral("event_check_school_ok");
    static inline const QString EVENT_CHECK_SCHOOL_ERROR =
        QStringLiteral("event_check_school_error");

    // Each operation with its reply types and what its request carries.
    static inline const RemoteOperation<QString> CHECK_SCHOOL{
        EVENT_CHECK_SCHOOL, EVENT_CHECK_SCHOOL_OK, EVENT_CHECK_SCHOOL_ERROR};

    using CorlaEvent::CorlaEvent;
};
