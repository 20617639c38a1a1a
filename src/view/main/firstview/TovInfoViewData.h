#pragma once

#include "model/vo/MsgBlog.h"
#include "vo/UserSharedVO.h"

#include <QMetaType>
#include <QObject>

// What the detail is opened with: the post (the feed row's own record) and the sign-in record.
class TovInfoViewData
{
    Q_GADGET
    Q_PROPERTY(MsgBlog *msgBlog MEMBER msgBlog FINAL)
    Q_PROPERTY(UserSharedVO *userShareVO MEMBER userShareVO FINAL)
public:
    MsgBlog *msgBlog = nullptr;
    UserSharedVO *userShareVO = nullptr;
};
