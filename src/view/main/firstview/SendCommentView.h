#pragma once

#include "model/vo/MsgBlog.h"
#include "platform/Record.h"
#include "platform/collections/RecordListModel.h"
#include "platform/navigation/View.h"
#include "view/main/firstview/SendCommentViewData.h"
#include "vo/UserSharedVO.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

// Writes a comment on a post. An accepted comment goes to the top of the detail's list at
// once, and the composer returns to the detail. A text not sent is kept for the post while
// the app runs (CommentDrafts): leaving and coming back finds it.
class SendCommentView : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its navigator")
    TOV_FIELD(QString, text, setText, QStringLiteral(""))

public:
    using Data = SendCommentViewData;

    explicit SendCommentView(QObject *parent = nullptr);

    MsgBlog *msgBlog() const { return m_msgBlog.data(); }
    RecordListModel *msgCommentAC() const { return m_msgCommentAC.data(); }

    Q_INVOKABLE void send();
    // The soft keyboard went away while the view shows: nothing keeps the focus.
    void softKeyboardDeactivated() { Q_EMIT focusCleared(); }

protected:
    void onData(const QVariant &data) override;
    void onActivated() override;

private:
    int postId() const { return m_msgBlog ? m_msgBlog->id() : 0; }
    void keepDraft();

    QPointer<MsgBlog> m_msgBlog;
    QPointer<UserSharedVO> m_userShareVO;
    QPointer<RecordListModel> m_msgCommentAC;
};
