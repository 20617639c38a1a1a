#include "control/presenters/VemuUsersPresenter.h"

#include "control/events/VemuUsersEvent.h"

#include <QVariantMap>

VemuUsersPresenter::VemuUsersPresenter(EventDispatcher *dispatcher, QObject *parent)
    : CorlaPresenter(dispatcher, parent),
      m_login(this, VemuUsersEvent::EVENT_USER_LOGIN_OK, VemuUsersEvent::EVENT_USER_LOGIN_ERROR),
      m_changePassword(this, VemuUsersEvent::EVENT_CHANGE_PASSWORD_OK,
                       VemuUsersEvent::EVENT_CHANGE_PASSWORD_ERROR),
      m_findByParentId(this, VemuUsersEvent::EVENT_FIND_BY_PARENT_OK,
                       VemuUsersEvent::EVENT_FIND_BY_PARENT_ERROR),
      m_resetPassword(this, VemuUsersEvent::EVENT_RESET_PASSWORD_OK,
                      VemuUsersEvent::EVENT_RESET_PASSWORD_ERROR),
      m_sendUserCodeSMS(this, VemuUsersEvent::EVENT_SEND_USER_CODESMS_OK,
                        VemuUsersEvent::EVENT_SEND_USER_CODESMS_ERROR)
{
}

void VemuUsersPresenter::login(const QString &loginName, const QString &loginPsw,
                               const QObject *receiver, ResultCallback onResult,
                               FaultCallback onFault)
{
    m_login.request(VemuUsersEvent(VemuUsersEvent::EVENT_USER_LOGIN,
                                   QVariantMap{{QStringLiteral("loginName"), loginName},
                                               {QStringLiteral("loginPsw"), loginPsw}},
                                   eventDispatcher()),
                    receiver, std::move(onResult), std::move(onFault));
}

void VemuUsersPresenter::changePassword(const QString &loginName, const QString &loginPsw,
                                        const QString &newPsw, const QObject *receiver,
                                        ResultCallback onResult, FaultCallback onFault)
{
    m_changePassword.request(VemuUsersEvent(VemuUsersEvent::EVENT_CHANGE_PASSWORD,
                                            QVariantMap{{QStringLiteral("loginName"), loginName},
                                                        {QStringLiteral("loginPsw"), loginPsw},
                                                        {QStringLiteral("newPsw"), newPsw}},
                                            eventDispatcher()),
                             receiver, std::move(onResult), std::move(onFault));
}

void VemuUsersPresenter::findByParentId(const QString &loginName, const QObject *receiver,
                                        ResultCallback onResult, FaultCallback onFault)
{
    m_findByParentId.request(VemuUsersEvent(VemuUsersEvent::EVENT_FIND_BY_PARENT,
                                            QVariant(loginName), eventDispatcher()),
                             receiver, std::move(onResult), std::move(onFault));
}

void VemuUsersPresenter::resetPassword(const QString &loginName, const QString &pwd,
                                       const QObject *receiver, ResultCallback onResult,
                                       FaultCallback onFault)
{
    m_resetPassword.request(VemuUsersEvent(VemuUsersEvent::EVENT_RESET_PASSWORD,
                                           QVariantMap{{QStringLiteral("loginName"), loginName},
                                                       {QStringLiteral("pwd"), pwd}},
                                           eventDispatcher()),
                            receiver, std::move(onResult), std::move(onFault));
}

void VemuUsersPresenter::sendUserCodeSMS(const QString &phone, const QString &msg,
                                         const QObject *receiver, ResultCallback onResult,
                                         FaultCallback onFault)
{
    m_sendUserCodeSMS.request(
        VemuUsersEvent(VemuUsersEvent::EVENT_SEND_USER_CODESMS,
                       QVariantMap{{QStringLiteral("phone"), phone}, {QStringLiteral("msg"), msg}},
                       eventDispatcher()),
        receiver, std::move(onResult), std::move(onFault));
}
