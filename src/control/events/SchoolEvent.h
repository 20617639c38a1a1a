#pragma once

#include "corla/control/event/CorlaEvent.h"

// Requests and replies of the school address check. They travel on the controller only.
class SchoolEvent : public CorlaEvent
{
public:
    static inline const QString EVENT_CHECK_SCHOOL = QStringLiteral("event_check_school");
    static inline const QString EVENT_CHECK_SCHOOL_OK = QStringLiteral("event_check_school_ok");
    static inline const QString EVENT_CHECK_SCHOOL_ERROR =
        QStringLiteral("event_check_school_error");

    using CorlaEvent::CorlaEvent;
};
