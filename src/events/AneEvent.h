#pragma once

#include "corla/control/event/CorlaEvent.h"

#include <functional>

// A request to the device services, heard by the bridge on the global bus.
class AneEvent : public CorlaEvent
{
public:
    static inline const QString EVENT_ANE_TOAST_SHOW = QStringLiteral("event_ane_toast_show");
    static inline const QString EVENT_ANE_NOTIFYUSER = QStringLiteral("event_ane_notifyuser");
    static inline const QString EVENT_ANE_LIST_SYSTEMPPROPERITES = QStringLiteral("event_ane_list_systemproperites");
    static inline const QString EVENT_ANE_INSTALLAPK = QStringLiteral("event_ane_installapk");

    using CallBack = std::function<void(const QVariant &)>;

    using CorlaEvent::CorlaEvent;

    CallBack callBack;

    // Shows a toast with the text form of the message.
    static void toast(const QVariant &message)
    {
        AneEvent e(EVENT_ANE_TOAST_SHOW, message);
        e.dispatch();
    }
};
