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
    if (const auto &op = VemuUsersEvent::USER_LOGIN; type == op.request) {
        const LoginRequest r = op.payloadOf(event);
        send(event, op, m_userBusiness, QStringLiteral("Login"), {r.loginName, r.loginPsw});
    } else if (const auto &op = VemuUsersEvent::CHANGE_PASSWORD; type == op.request) {
        const ChangePasswordRequest r = op.payloadOf(event);
        send(event, op, m_usersService, QStringLiteral("changePassword"),
             {r.loginName, r.loginPsw, r.newPsw});
    } else if (const auto &op = VemuUsersEvent::FIND_BY_PARENT; type == op.request) {
        send(event, op, m_studentsService, QStringLiteral("findByParent"), {op.payloadOf(event)});
    } else if (const auto &op = VemuUsersEvent::RESET_PASSWORD; type == op.request) {
        const ResetPasswordRequest r = op.payloadOf(event);
        send(event, op, m_usersService, QStringLiteral("resetPassword"), {r.loginName, r.pwd});
    } else if (const auto &op = VemuUsersEvent::SEND_USER_CODESMS; type == op.request) {
        const SendUserCodeSMSRequest r = op.payloadOf(event);
        send(event, op, m_codeService, QStringLiteral("sendUserCodeSMS"), {r.phone, r.msg});
    }
}

void VemuUsersCommand::dispatchReply(const QString &type, const QVariant &data,
                                     EventDispatcher *dispatcher, quint64 requestId)
{
    answer<VemuUsersEvent>(type, data, dispatcher, requestId);
}
