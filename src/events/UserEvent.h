#pragma once

#include "corla/control/event/CorlaEvent.h"

// The application-wide user notices, heard by the shell on the global bus.
class UserEvent : public CorlaEvent
{
public:
    static inline const QString EVENT_USER_LOGIN_OK = QStringLiteral("event_user_login_ok");
    static inline const QString EVENT_USER_LOGOUT = QStringLiteral("event_user_logout");
    static inline const QString EVENT_USER_UPDATE = QStringLiteral("event_user_update");
    static inline const QString EVENT_USER_EXIT = QStringLiteral("event_user_exit");
    // A screen changed what the store keeps and the parent expects it kept: write it now.
    static inline const QString EVENT_USER_SAVE = QStringLiteral("event_user_save");

    using CorlaEvent::CorlaEvent;
};
