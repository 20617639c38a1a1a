#pragma once

#include "platform/locator/ServiceLocator.h"
#include "service/RemotingSettings.h"

class AppConfig;

// The app's remote services: one client per service id. Each endpoint is read from its
// AppConfig field at every call, so a restored or changed prefix takes effect at once.
class Services : public ServiceLocator
{
    Q_OBJECT
public:
    static inline const QString USER_BUSINESS_REMOTE = QStringLiteral("UserBusinessRemote");
    static inline const QString USERS_SERVICE_REMOTE = QStringLiteral("usersServiceRemote");
    static inline const QString STUDENTS_SERVICE_REMOTE = QStringLiteral("studentsServiceRemote");
    static inline const QString MSG_BLOG_SERVICE_REMOTE = QStringLiteral("msgBlogServiceRemote");
    static inline const QString SERVER_CMPP_CONTROL_BUSINESS_REMOTE =
        QStringLiteral("ServerCmppControlBusinessRemote");

    // config defaults to AppConfig::getInstance(). Registers the wire records under the
    // settings' aliases in the global class registry, which the clients decode with.
    explicit Services(const RemotingSettings &settings = RemotingSettings(),
                      AppConfig *config = nullptr, QObject *parent = nullptr);
};
