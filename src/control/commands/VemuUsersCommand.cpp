#include "control/commands/VemuUsersCommand.h"

#include "control/events/VemuUsersEvent.h"
#include "service/Services.h"

VemuUsersCommand::VemuUsersCommand(QObject *parent)
    : RemoteCommand(parent), m_userBusiness(getRemoteServiceById(Services::USER_BUSINESS_REMOTE)),
      m_usersService(getRemoteServiceById(Services::USERS_SERVICE_REMOTE)),
      m_studentsService(getRemoteServiceById(Services::STUDENTS_SERVICE_REMOTE)),
      m_codeService(getRemoteServiceById(Services::SERVER_CMPP_CONTROL_BUSINESS_REMOTE))
{
}

void VemuUsersCommand::execute(CorlaEvent &event)
{
    const QString type = event.type();
    if (type == VemuUsersEvent::EVENT_USER_LOGIN)
        send(event, m_userBusiness, QStringLiteral("Login"),
             fields(event, {QStringLiteral("loginName"), QStringLiteral("loginPsw")}));
    else if (type == VemuUsersEvent::EVENT_CHANGE_PASSWORD)
        send(event, m_usersService, QStringLiteral("changePassword"),
             fields(event, {QStringLiteral("loginName"), QStringLiteral("loginPsw"),
                            QStringLiteral("newPsw")}));
    else if (type == VemuUsersEvent::EVENT_FIND_BY_PARENT)
        send(event, m_studentsService, QStringLiteral("findByParent"), {event.data()});
    else if (type == VemuUsersEvent::EVENT_RESET_PASSWORD)
        send(event, m_usersService, QStringLiteral("resetPassword"),
             fields(event, {QStringLiteral("loginName"), QStringLiteral("pwd")}));
    else if (type == VemuUsersEvent::EVENT_SEND_USER_CODESMS)
        send(event, m_codeService, QStringLiteral("sendUserCodeSMS"),
             fields(event, {QStringLiteral("phone"), QStringLiteral("msg")}));
}

void VemuUsersCommand::dispatchReply(const QString &type, const QVariant &data,
                                     EventDispatcher *dispatcher, quint64 requestId)
{
    answer<VemuUsersEvent>(type, data, dispatcher, requestId);
}
