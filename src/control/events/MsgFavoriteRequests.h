#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

// The payloads of the favourite queries: objects with the named fields that the command sends in
// the remote method's order.

class FindByUserIdRequest
{
    Q_GADGET
    Q_PROPERTY(QString userId MEMBER userId FINAL)
    Q_PROPERTY(int pageNo MEMBER pageNo FINAL)
    Q_PROPERTY(int pageSize MEMBER pageSize FINAL)
public:
    QString userId;
    int pageNo = 0;
    int pageSize = 0;
};

class FindMsgDetailRequest
{
    Q_GADGET
    Q_PROPERTY(int blogId MEMBER blogId FINAL)
    Q_PROPERTY(QString userId MEMBER userId FINAL)
public:
    int blogId = 0;
    QString userId;
};
