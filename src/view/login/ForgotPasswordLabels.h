#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The fixed captions and prompts of the forgotten-password page.
// A type of its own, so that the QML lint finds a page naming a text that is not there.
class ForgotPasswordLabels
{
    Q_GADGET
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
    QString account = QStringLiteral("账号");
    QString accountPrompt = QStringLiteral("请输入账号名");
    QString code = QStringLiteral("验证码");
    QString codePrompt = QStringLiteral("请输入短信验证码");
    QString password = QStringLiteral("新密码");
    QString passwordPrompt = QStringLiteral("请输入新密码");
    QString again = QStringLiteral("确认密码");
    QString againPrompt = QStringLiteral("请再次输入新密码");
    QString reset = QStringLiteral("重置密码");
    QString hint = QStringLiteral("验证码将以短信发送到账号绑定的手机");
};
