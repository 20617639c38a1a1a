#pragma once

#include "platform/device/INotificationService.h"

#include <QHash>

// Local notifications through the desktop's notification service on the session bus.
// Without such a service on the bus the client reports itself unsupported.
class DesktopNotificationService : public INotificationService
{
    Q_OBJECT
public:
    explicit DesktopNotificationService(QObject *parent = nullptr);

    bool isSupported() const override;
    void notify(const QString &code, const QVariantMap &notification) override;
    void withdrawAll() override;

private Q_SLOTS:
    void onActionInvoked(uint id, const QString &actionKey);
    void onClosed(uint id, uint reason);
    void onActivationToken(uint id, const QString &token);

private:
    QHash<QString, uint> m_ids; // our code -> the service's id, so a code replaces its notice
    QHash<uint, QString> m_codes;
    QHash<uint, QVariant> m_actionData;
};
