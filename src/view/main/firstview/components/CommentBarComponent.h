#pragma once

#include "model/vo/MsgDetail.h"
#include "platform/Record.h"
#include "platform/events/EventDispatcher.h"
#include "view/main/firstview/components/CommentListComponent.h"

#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class RecordListModel;

// The comment panel of the detail: a bar with the comment and favourite images over the
// comment list. Taps are reported as events dispatched on the panel itself.
class CommentBarComponent : public EventDispatcher
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the detail view")
    TOV_FIELD(double, tabHeight, setTabHeight, 48)
    Q_PROPERTY(MsgDetail *msgDetail READ msgDetail WRITE setMsgDetail NOTIFY msgDetailChanged FINAL)
    Q_PROPERTY(QUrl favoriteIcon READ favoriteIcon NOTIFY favoriteIconChanged FINAL)
    Q_PROPERTY(CommentListComponent *commentList READ commentList CONSTANT FINAL)

public:
    static inline const QString SEND_COMMENT_EVENT = QStringLiteral("sendCommentEvent");
    static inline const QString CLICK_BAR_EVENT = QStringLiteral("clickBarEvent");
    static inline const QString FAVORITE_EVENT = QStringLiteral("favoriteEvent");

    explicit CommentBarComponent(QObject *parent = nullptr);

    MsgDetail *msgDetail() const { return m_msgDetail.data(); }
    void setMsgDetail(MsgDetail *detail);
    void setMsgCommentAC(RecordListModel *comments);
    QUrl favoriteIcon() const;
    CommentListComponent *commentList() const { return m_commentList; }

    // The image taps are handled by their images, so they never count as a bar tap too.
    Q_INVOKABLE void commentTapped();
    Q_INVOKABLE void favoriteTapped();
    Q_INVOKABLE void barTapped();

Q_SIGNALS:
    void msgDetailChanged();
    void favoriteIconChanged();

private:
    void send(const QString &type);

    QPointer<MsgDetail> m_msgDetail;
    QMetaObject::Connection m_favoriteWatch;
    CommentListComponent *m_commentList;
};
