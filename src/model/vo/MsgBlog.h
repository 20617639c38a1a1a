#pragma once

#include "platform/Record.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// A post. The thumbnail address lists are filled on the device and never travel.
class MsgBlog : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("wire record")
    Q_CLASSINFO("transient", "URLs128,URLs320")
    TOV_FIELD(int, id, setId, 0)
    TOV_FIELD(QString, userId, setUserId)
    TOV_FIELD(int, receiverType, setReceiverType, 0)
    TOV_FIELD(QString, receiverId, setReceiverId)
    TOV_FIELD(QString, blogText, setBlogText)
    TOV_FIELD(int, blogType, setBlogType, 0)
    TOV_FIELD(int, sourceType, setSourceType, 0)
    TOV_FIELD(int, sourceId, setSourceId, 0)
    TOV_FIELD(QDateTime, sendTime, setSendTime)
    TOV_FIELD(QDateTime, showTime, setShowTime)
    TOV_FIELD(QString, imgNames, setImgNames)
    TOV_FIELD(int, isHidden, setIsHidden, 0)
    TOV_FIELD(int, commentNum, setCommentNum, 0)
    TOV_FIELD(int, laudNum, setLaudNum, 0)
    TOV_FIELD(QString, deviceType, setDeviceType)
    TOV_FIELD(QString, userName, setUserName)
    TOV_FIELD(QStringList, URLs, setURLs)
    TOV_FIELD(QStringList, URLs128, setURLs128)
    TOV_FIELD(QStringList, URLs320, setURLs320)
    // MsgBlogExternal records.
    TOV_FIELD(QVariantList, externalURLs, setExternalURLs)

public:
    static constexpr int RECEIVER_TYPE_USER = 1;
    static constexpr int RECEIVER_TYPE_CLASS = 2;
    static constexpr int RECEIVER_TYPE_GRADE = 3;
    static constexpr int RECEIVER_TYPE_SCHOOL = 4;
    static constexpr int RECEIVER_TYPE_ALL = 5;
    static constexpr int SOURCE_TYPE_NOTICE = 1;
    static constexpr int SOURCE_TYPE_STU_EXE = 2;
    static constexpr int SOURCE_TYPE_STU_EXAM = 3;
    static constexpr int SOURCE_TYPE_STU_MSG = 4;
    // A post shows at most this many pictures. Many posts of one reply may refer to one long
    // list of names or pictures; without a limit each would make addresses for all of them.
    static constexpr int MAX_PICTURES = 32;

    Q_INVOKABLE explicit MsgBlog(QObject *parent = nullptr) : QObject(parent) {}

    // The base names of imgNames: each comma-separated piece up to its first "." (the first
    // MAX_PICTURES pieces).
    Q_INVOKABLE QStringList getImageNames() const;
    // The picture addresses for one size: external pictures first (suffix doubled, the
    // picture server's naming), then the post's own under prefix/blog/yyyy/MM/. Changes
    // nothing; the caller stores the list. At most MAX_PICTURES addresses.
    Q_INVOKABLE QStringList setUrls(const QString &prefix, const QString &suffix) const;
};
