#pragma once

#include <QCoreApplication>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The fixed captions and prompts of the sign-in page.
// A type of its own, so that the QML lint finds a page naming a text that is not there.
class LoginLabels
{
    Q_GADGET
    // Its texts are the view's, translated in the view's context.
    Q_DECLARE_TR_FUNCTIONS(LoginView)
    QML_VALUE_TYPE(loginLabels)
    Q_PROPERTY(QString account MEMBER account CONSTANT FINAL)
    Q_PROPERTY(QString accountPrompt MEMBER accountPrompt CONSTANT FINAL)
    Q_PROPERTY(QString password MEMBER password CONSTANT FINAL)
    Q_PROPERTY(QString passwordPrompt MEMBER passwordPrompt CONSTANT FINAL)
    Q_PROPERTY(QString signIn MEMBER signIn CONSTANT FINAL)
    Q_PROPERTY(QString forgot MEMBER forgot CONSTANT FINAL)
public:
    QString account = tr("账号");
    QString accountPrompt = tr("请输入登录账号");
    QString password = tr("密码");
    QString passwordPrompt = tr("请输入登录密码");
    QString signIn = tr("登录");
    QString forgot = tr("忘记密码？");
};
