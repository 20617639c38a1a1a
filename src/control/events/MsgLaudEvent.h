#pragma once

#include "control/events/RemoteOperation.h"
#include "corla/control/event/CorlaEvent.h"
#include "model/vo/MsgLaud.h"

// Requests and replies of the laud of a post. They travel on the controller only.
class MsgLaudEvent : public CorlaEvent
{
public:
    static inline const QString EVENT_SAVE_LAUD = QStringLiteral("event_save_laud");
    static inline const QString EVENT_SAVE_LAUD_OK = QStringLiteral("event_save_laud_ok");
    static inline const QString EVENT_SAVE_LAUD_ERROR = QStringLiteral("event_save_laud_error");

    // Each operation with its reply types and what its request carries.
    static inline const RemoteOperation<MsgLaud *> SAVE_LAUD{
        EVENT_SAVE_LAUD, EVENT_SAVE_LAUD_OK, EVENT_SAVE_LAUD_ERROR};

    using CorlaEvent::CorlaEvent;
};
