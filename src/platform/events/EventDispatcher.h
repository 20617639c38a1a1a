#pragma once

#include "platform/events/Event.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

// A listener: a function, optionally tied to a context object. Copies of one Listener are
// the same listener (subscribing it twice has no effect); a listener whose context has been
// destroyed is never called again and is dropped.
class Listener
{
public:
    using Function = std::function<void(Event &)>;

    Listener() = default;
    explicit Listener(Function fn) : Listener(nullptr, std::move(fn)) {}
    Listener(QObject *context, Function fn);

    bool isNull() const { return !m_impl; }
    bool operator==(const Listener &other) const { return m_impl == other.m_impl; }
    bool isAlive() const;
    void operator()(Event &event) const;

private:
    struct Impl
    {
        QPointer<QObject> context;
        bool hasContext = false;
        Function fn;
    };
    std::shared_ptr<Impl> m_impl;
};

// The platform event dispatcher. Listeners of one type run synchronously inside
// dispatchEvent, higher priority first, then in order of subscription; the set of listeners
// is fixed when a dispatch starts, so dispatch is re-entrant.
class EventDispatcher : public QObject
{
    Q_OBJECT
public:
    explicit EventDispatcher(QObject *target = nullptr, QObject *parent = nullptr);

    void addEventListener(const QString &type, const Listener &listener, bool useCapture = false,
                          int priority = 0, bool useWeakReference = false);
    void removeEventListener(const QString &type, const Listener &listener,
                             bool useCapture = false);
    bool hasEventListener(const QString &type) const;
    bool willTrigger(const QString &type) const { return hasEventListener(type); }
    virtual bool dispatchEvent(Event &event);

    QObject *eventTarget() const { return m_target ? m_target.data() : const_cast<EventDispatcher *>(this); }

private:
    struct Entry
    {
        Listener listener;
        bool useCapture;
        int priority;
        quint64 order;
    };
    QHash<QString, QList<Entry>> m_listeners;
    QPointer<QObject> m_target;
    quint64 m_nextOrder = 0;
};
