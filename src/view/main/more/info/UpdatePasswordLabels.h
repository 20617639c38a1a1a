#pragma once

#include <QCoreApplication>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The fixed captions and prompts of the change-of-password page.
// A type of its own, so that the QML lint finds a page naming a text that is not there.
class UpdatePasswordLabels
{
    Q_GADGET
    // Its texts are the view's, translated in the view's context.
    Q_DECLARE_TR_FUNCTIONS(UpdatePasswordView)
    QML_VALUE_TYPE(updatePasswordLabels)
    Q_PROPERTY(QString old MEMBER old CONSTANT FINAL)
    Q_PROPERTY(QString oldPrompt MEMBER oldPrompt CONSTANT FINAL)
    Q_PROPERTY(QString newPassword MEMBER newPassword CONSTANT FINAL)
    Q_PROPERTY(QString newPrompt MEMBER newPrompt CONSTANT FINAL)
    Q_PROPERTY(QString next MEMBER next CONSTANT FINAL)
    Q_PROPERTY(QString nextPrompt MEMBER nextPrompt CONSTANT FINAL)
    Q_PROPERTY(QString busy MEMBER busy CONSTANT FINAL)
public:
    QString old = tr("旧密码");
    QString oldPrompt = tr("请输入旧密码");
    QString newPassword = tr("新密码");
    QString newPrompt = tr("请输入新密码");
    QString next = tr("确认新密码");
    QString nextPrompt = tr("请再次输入新密码");
    QString busy = tr("正在修改密码");
};
