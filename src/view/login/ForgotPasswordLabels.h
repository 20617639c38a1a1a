#pragma once

#include <QCoreApplication>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The fixed captions and prompts of the forgotten-password page.
// A type of its own, so that the QML lint finds a page naming a text that is not there.
class ForgotPasswordLabels
{
    Q_GADGET
    // Its texts are the view's, translated in the view's context.
    Q_DECLARE_TR_FUNCTIONS(ForgotPasswordView)
    QML_VALUE_TYPE(forgotPasswordLabels)
    Q_PROPERTY(QString account MEMBER account CONSTANT FINAL)
    Q_PROPERTY(QString accountPrompt MEMBER accountPrompt CONSTANT FINAL)
    Q_PROPERTY(QString code MEMBER code CONSTANT FINAL)
    Q_PROPERTY(QString codePrompt MEMBER codePrompt CONSTANT FINAL)
    Q_PROPERTY(QString password MEMBER password CONSTANT FINAL)
    Q_PROPERTY(QString passwordPrompt MEMBER passwordPrompt CONSTANT FINAL)
    Q_PROPERTY(QString again MEMBER again CONSTANT FINAL)
    Q_PROPERTY(QString againPrompt MEMBER againPrompt CONSTANT FINAL)
    Q_PROPERTY(QString reset MEMBER reset CONSTANT FINAL)
    Q_PROPERTY(QString hint MEMBER hint CONSTANT FINAL)
public:
    QString account = tr("账号");
    QString accountPrompt = tr("请输入账号名");
    QString code = tr("验证码");
    QString codePrompt = tr("请输入短信验证码");
    QString password = tr("新密码");
    QString passwordPrompt = tr("请输入新密码");
    QString again = tr("确认密码");
    QString againPrompt = tr("请再次输入新密码");
    QString reset = tr("重置密码");
    QString hint = tr("验证码将以短信发送到账号绑定的手机");
};
