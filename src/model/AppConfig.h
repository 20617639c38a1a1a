#pragma once

#include "platform/Record.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The endpoint settings. The defaults' host and port are the installation's deployment
// setting (a build option, overridden by --school-host/--school-port or TOVALIN_SCHOOL_HOST and
// TOVALIN_SCHOOL_PORT); their scheme and paths are fixed.
class AppConfig : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("use the application's instance")
    TOV_FIELD(QString, dataPrefix, setDataPrefix)
    TOV_FIELD(QString, remotePrefix, setRemotePrefix)
    TOV_FIELD(QString, codeServicePrefix, setCodeServicePrefix)
    TOV_FIELD(QString, updateConfigUrl, setUpdateConfigUrl)

public:
    static inline const QString REMOTE_PATH = QStringLiteral("/Derover_azodov/messagebroker/amf");
    static inline const QString CODE_SERVICE_PATH = QStringLiteral("/smsCenter/messagebroker/amf");
    static inline const QString UPDATE_CONFIG_PATH = QStringLiteral("/TovalinUpdate/config.xml");

    // The endpoints of a school's installation whose root is scheme://host[:port].
    struct Endpoints
    {
        QString remotePrefix, codeServicePrefix, dataPrefix;
    };
    static Endpoints endpointsAt(const QString &root);

    explicit AppConfig(QObject *parent = nullptr);
    ~AppConfig() override;

    static AppConfig *getInstance();

    // Re-derives the four defaults from a deployment host and port.
    void applyDeployment(const QString &host, int port);
    static QString deploymentHost();
    static int deploymentPort();
    static void setDeployment(const QString &host, int port);

private:
    static AppConfig *s_instance;
    static QString s_host;
    static int s_port;
};
