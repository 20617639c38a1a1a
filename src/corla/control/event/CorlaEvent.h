#pragma once

#include "platform/events/Event.h"
#include "platform/events/EventDispatcher.h"

// An event that knows where it is delivered: on its own dispatcher when it names one,
// otherwise on the global bus.
class CorlaEvent : public Event
{
public:
    explicit CorlaEvent(const QString &type, const QVariant &data = QVariant(),
                        EventDispatcher *eventDispatcher = nullptr)
        : Event(type, data), m_eventDispatcher(eventDispatcher)
    {
    }

    bool dispatch();

    EventDispatcher *eventDispatcher() const { return m_eventDispatcher; }
    void setEventDispatcher(EventDispatcher *dispatcher) { m_eventDispatcher = dispatcher; }

    // Which request this event is, or answers: a reply carries its request's number, so
    // that it reaches the one caller that asked (0: not tied to a request).
    quint64 requestId() const { return m_requestId; }
    void setRequestId(quint64 id) { m_requestId = id; }

private:
    QPointer<EventDispatcher> m_eventDispatcher;
    quint64 m_requestId = 0;
};
