#pragma once

#include "platform/Record.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

// Platform facts and the network-check hook that the shell installs.
class TovLibModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("use the application's instance")
    TOV_FIELD(QString, osType, setOsType, QStringLiteral("android"))

public:
    static inline const QString ANDROID = QStringLiteral("android");
    static inline const QString IOS = QStringLiteral("ios");
    static inline const QString WINDOWS = QStringLiteral("windows");
    // A Linux system (desktop or phone): its package manager and software centre update apps.
    static inline const QString LINUX = QStringLiteral("linux");

    explicit TovLibModel(QObject *parent = nullptr);
    ~TovLibModel() override;
    static TovLibModel *getInstace();

    // 1 with a network connection, 0 without. Without a hook the check cannot tell and lets
    // the request itself find out.
    Q_INVOKABLE int checkNetWork() const { return m_checkNetWork ? m_checkNetWork() : 1; }
    void setCheckNetWork(std::function<int()> hook) { m_checkNetWork = std::move(hook); }
    bool hasCheckNetWork() const { return bool(m_checkNetWork); }

private:
    std::function<int()> m_checkNetWork;
    static TovLibModel *s_instance;
};
