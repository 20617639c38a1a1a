#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

// The payload of the comment query: an object with the named fields that the command sends in
// the remote method's order.

class FindCommentByBlogIdRequest
{
    Q_GADGET
    Q_PROPERTY(int blogId MEMBER blogId FINAL)
    Q_PROPERTY(int pageNo MEMBER pageNo FINAL)
    Q_PROPERTY(int pageSize MEMBER pageSize FINAL)
public:
    int blogId = 0;
    int pageNo = 0;
    int pageSize = 0;
};
