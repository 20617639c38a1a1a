#pragma once

#include "platform/events/EventDispatcher.h"

#include <QObject>
#include <QPointer>

#include "platform/device/INotificationService.h"

// The device bridge for services every system has: toasts, local notifications and the
// system properties, requested by AneEvents on the global bus.
class AneManager : public QObject
{
    Q_OBJECT
public:
    explicit AneManager(QObject *parent = nullptr);
    ~AneManager() override;
    static AneManager *getInstace();

    void addAneListener();

    INotificationService *notificationService() const { return m_notifications; }
    // Takes back the notifications shown so far (they were the signed-out account's).
    void withdrawNotifications();

private:
    void notifyUserHandler(Event &event);
    void toastHandler(Event &event);
    void listSystemPropertiesHandler(Event &event);

    QPointer<INotificationService> m_notifications;
    Listener m_notifyUser;
    Listener m_toast;
    Listener m_listSystemProperties;
    static AneManager *s_instance;
};
