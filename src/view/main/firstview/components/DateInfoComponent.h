#pragma once

#include "model/vo/MsgBlog.h"
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The date strip of the detail: a caption and the post's sending time, and at the far end
// who sent it.
class DateInfoComponent : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the detail view")
    Q_PROPERTY(QString caption READ caption CONSTANT FINAL)
    Q_PROPERTY(QString dateText READ dateText NOTIFY msgBlogChanged FINAL)
    Q_PROPERTY(QString senderText READ senderText NOTIFY msgBlogChanged FINAL)

public:
    static inline const QString kDatePattern = QStringLiteral("yyyy-MM-dd HH:mm");

    explicit DateInfoComponent(QObject *parent = nullptr) : QObject(parent) {}

    void setMsgBlog(MsgBlog *blog);
    QString caption() const { return tr("发布时间"); }
    QString dateText() const;
    QString senderText() const;

Q_SIGNALS:
    void msgBlogChanged();

private:
    QPointer<MsgBlog> m_msgBlog;
};
