#pragma once

#include "platform/events/EventDispatcher.h"

#include <QObject>

// The bridge for the Android-only service: handing a downloaded package to the installer.
class AndroidAneManager : public QObject
{
    Q_OBJECT
public:
    explicit AndroidAneManager(QObject *parent = nullptr);
    ~AndroidAneManager() override;
    static AndroidAneManager *getInstace();

    void addAneListener();
    QString lastError() const { return m_lastError; }

private:
    void installApkHandler(Event &event);

    Listener m_installApk;
    QString m_lastError;
    static AndroidAneManager *s_instance;
};
