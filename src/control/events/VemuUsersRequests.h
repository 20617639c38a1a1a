#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

// The payloads of the account requests: objects with the named fields that the command sends in
// the remote method's order.

class LoginRequest
{
    Q_GADGET
    Q_PROPERTY(QString loginName MEMBER loginName FINAL)
    Q_PROPERTY(QString loginPsw MEMBER loginPsw FINAL)
public:
    QString loginName;
    QString loginPsw;
};

class ChangePasswordRequest
{
    Q_GADGET
    Q_PROPERTY(QString loginName MEMBER loginName FINAL)
    Q_PROPERTY(QString loginPsw MEMBER loginPsw FINAL)
    Q_PROPERTY(QString newPsw MEMBER newPsw FINAL)
public:
    QString loginName;
    QString loginPsw;
    QString newPsw;
};

class ResetPasswordRequest
{
    Q_GADGET
    Q_PROPERTY(QString loginName MEMBER loginName FINAL)
    Q_PROPERTY(QString pwd MEMBER pwd FINAL)
public:
    QString loginName;
    QString pwd;
};

class SendUserCodeSMSRequest
{
    Q_GADGET
    Q_PROPERTY(QString phone MEMBER phone FINAL)
    Q_PROPERTY(QString msg MEMBER msg FINAL)
public:
    QString phone;
    QString msg;
};
