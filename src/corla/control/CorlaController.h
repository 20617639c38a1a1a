#pragma once

#include "platform/events/EventDispatcher.h"

#include <QHash>
#include <QMetaObject>

class CorlaEvent;

// The front controller: maps event types to command classes and runs a fresh command for
// every event heard. It is itself a dispatcher, so it can serve as a private bus.
class CorlaController : public EventDispatcher
{
    Q_OBJECT
public:
    explicit CorlaController(QObject *parent = nullptr);

    // The command class must derive from CorlaCommand and have a Q_INVOKABLE constructor.
    void addCommand(const QString &type, const QMetaObject *commandClass,
                    EventDispatcher *dispatcher = nullptr, bool useWeakReference = true);
    template<class Command>
    void addCommand(const QString &type, EventDispatcher *dispatcher = nullptr,
                    bool useWeakReference = true)
    {
        addCommand(type, &Command::staticMetaObject, dispatcher, useWeakReference);
    }
    void removeCommand(const QString &type, EventDispatcher *dispatcher = nullptr);

    QStringList registeredTypes() const { return m_order; }

protected:
    void executeCommand(CorlaEvent &event);
    const QMetaObject *getCommand(const QString &type) const;

private:
    QHash<QString, const QMetaObject *> commands;
    QStringList m_order;
    Listener m_executeListener;
};
