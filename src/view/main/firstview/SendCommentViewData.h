#pragma once

#include "model/vo/MsgBlog.h"
#include "platform/collections/RecordListModel.h"
#include "vo/UserSharedVO.h"

#include <QMetaType>
#include <QObject>

// What the composer is opened with: the post, the detail's own comment collection (none while
// the detail has no comments page) and the sign-in record.
class SendCommentViewData
{
    Q_GADGET
    Q_PROPERTY(MsgBlog *msgBlog MEMBER msgBlog FINAL)
    Q_PROPERTY(RecordListModel *msgCommentAC MEMBER msgCommentAC FINAL)
    Q_PROPERTY(UserSharedVO *userShareVO MEMBER userShareVO FINAL)
public:
    MsgBlog *msgBlog = nullptr;
    RecordListModel *msgCommentAC = nullptr;
    UserSharedVO *userShareVO = nullptr;
};
