#pragma once

#include "model/vo/MsgBlog.h"
#include "platform/Record.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One user's favourite mark on one post; blog is filled in the favourites list only.
class MsgFavorite : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("wire record")
    TOV_FIELD(int, id, setId, 0)
    TOV_FIELD(QString, userId, setUserId)
    TOV_FIELD(int, msgBlogId, setMsgBlogId, 0)
    TOV_FIELD(QDateTime, markTime, setMarkTime)
    TOV_FIELD(QString, remark, setRemark)
    // Spelt out: TOV_FIELD's "const Type &" would make the pointee const. Not owned; reads
    // as none once the post is gone.
    Q_PROPERTY(MsgBlog *blog READ blog WRITE setBlog NOTIFY blogChanged FINAL)

public:
    Q_INVOKABLE explicit MsgFavorite(QObject *parent = nullptr) : QObject(parent) {}

    MsgBlog *blog() const { return m_blog.data(); }
    void setBlog(MsgBlog *value)
    {
        if (m_blog == value)
            return;
        m_blog = value;
        Q_EMIT blogChanged();
    }
    Q_SIGNAL void blogChanged();

private:
    QPointer<MsgBlog> m_blog;
};
