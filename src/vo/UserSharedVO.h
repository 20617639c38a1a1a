#pragma once

#include "platform/Record.h"

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The sign-in record: who is signed in, for which pupil, against which endpoints. One
// instance is shared by the shell and every screen, which change it in place. A null text
// means absent.
class UserSharedVO : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the shell's record")
    TOV_FIELD(QString, loginId, setLoginId)
    TOV_FIELD(QString, loginName, setLoginName)
    TOV_FIELD(QString, loginPsw, setLoginPsw)
    TOV_FIELD(bool, isHavePsw, setIsHavePsw, false)
    TOV_FIELD(bool, isLogin, setIsLogin, false)
    TOV_FIELD(QString, classId, setClassId)
    TOV_FIELD(QString, enterYear, setEnterYear)
    TOV_FIELD(QString, phoneNum, setPhoneNum)
    TOV_FIELD(int, schoolId, setSchoolId, 0)
    TOV_FIELD(QString, schoolName, setSchoolName)
    TOV_FIELD(QString, studentId, setStudentId)
    TOV_FIELD(QString, studentName, setStudentName)
    TOV_FIELD(QDateTime, fromTime, setFromTime)
    TOV_FIELD(QString, schoolRemoteUrl, setSchoolRemoteUrl)
    TOV_FIELD(QString, schoolHttpUrl, setSchoolHttpUrl)
    TOV_FIELD(QString, remotePrefix, setRemotePrefix, QStringLiteral(""))
    TOV_FIELD(QString, dataPrefix, setDataPrefix, QStringLiteral(""))
    TOV_FIELD(QString, codeServicePrefix, setCodeServicePrefix, QStringLiteral(""))

public:
    Q_INVOKABLE explicit UserSharedVO(QObject *parent = nullptr) : QObject(parent) {}
};
