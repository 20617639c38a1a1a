#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <QString>

// The payloads of the post queries: objects with the named fields that the command sends in the
// remote method's order.

class FindBlogByDetailedInfoRequest
{
    Q_GADGET
    Q_PROPERTY(int blogType MEMBER blogType FINAL)
    Q_PROPERTY(int pageNo MEMBER pageNo FINAL)
    Q_PROPERTY(int pageSize MEMBER pageSize FINAL)
    Q_PROPERTY(QString userId MEMBER userId FINAL)
    Q_PROPERTY(QString classId MEMBER classId FINAL)
    Q_PROPERTY(QString enterYear MEMBER enterYear FINAL)
public:
    int blogType = 0;
    int pageNo = 0;
    int pageSize = 0;
    QString userId;
    QString classId;
    QString enterYear;
};

class FindNewMsgBlogRequest
{
    Q_GADGET
    Q_PROPERTY(QDateTime fromTime MEMBER fromTime FINAL)
    Q_PROPERTY(QString userId MEMBER userId FINAL)
    Q_PROPERTY(QString classId MEMBER classId FINAL)
    Q_PROPERTY(QString enterYear MEMBER enterYear FINAL)
    Q_PROPERTY(int blogType MEMBER blogType FINAL)
public:
    QDateTime fromTime;
    QString userId;
    QString classId;
    QString enterYear;
    int blogType = 0;
};
