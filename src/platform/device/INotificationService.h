#pragma once

#include <QObject>
#include <QVariantMap>

// The local-notification service of the system.
class INotificationService : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool isSupported() const = 0;
    // Posts a notification under a code; fields: tickerText, title, body, actionLabel,
    // alertPolicy, cancelOnSelect, hasAction, actionData, iconType, numberAnnotation, ongoing,
    // playSound, repeatAlertUntilAcknowledged, vibrate.
    virtual void notify(const QString &code, const QVariantMap &notification) = 0;
    // Takes back every notification that is still shown.
    virtual void withdrawAll() = 0;

Q_SIGNALS:
    // The user acted on the notification (clicked it: its default action).
    void action(const QString &code, const QVariant &actionData);
    void status(const QString &code, const QString &status);
};
