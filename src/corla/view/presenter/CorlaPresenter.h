#pragma once

#include "platform/events/EventDispatcher.h"

#include <QPointer>

// Base of the presenters: each talks to the controller through its own dispatcher.
class CorlaPresenter : public EventDispatcher
{
    Q_OBJECT
public:
    explicit CorlaPresenter(EventDispatcher *dispatcher = nullptr, QObject *parent = nullptr);

    EventDispatcher *eventDispatcher() const;
    void setEventDispatcher(EventDispatcher *dispatcher) { m_eventDispatcher = dispatcher; }

private:
    QPointer<EventDispatcher> m_eventDispatcher;
};
