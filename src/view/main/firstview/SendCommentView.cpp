#include "view/main/firstview/SendCommentView.h"

#include "control/presenters/interfaces/IMsgCommentPresenter.h"
#include "events/AneEvent.h"
#include "model/TovLibModel.h"
#include "model/TovModelLocator.h"
#include "model/vo/MsgBlog.h"
#include "model/vo/MsgComment.h"
#include "platform/collections/RecordListModel.h"
#include "platform/input/SoftKeyboard.h"
#include "platform/navigation/ViewNavigator.h"
#include "view/main/firstview/CommentDrafts.h"
#include "view/util/IconUtil.h"
#include "vo/UserSharedVO.h"

#include <QDateTime>

SendCommentView::SendCommentView(QObject *parent) : View(parent)
{
    setTitle(tr("评论"));
    setTabBarVisible(false);
    addBackAction(tr("返回"),
                  IconUtil::instance()->pick(QStringLiteral("return"), IconUtil::densityClass()));
    addAction(tr("发送"), QUrl(QStringLiteral("qrc:/icons/sendIcon.svg")), [this] { send(); });
    connect(SoftKeyboard::instance(), &SoftKeyboard::deactivated, this, [this] {
        if (isActive())
            softKeyboardDeactivated();
    });
    // Kept as typed, so that however the parent leaves (返回, Escape) the text waits here.
    connect(this, &SendCommentView::textChanged, this, &SendCommentView::keepDraft);
}

void SendCommentView::keepDraft()
{
    CommentDrafts::instance()->keep(postId(), text());
}

void SendCommentView::onData(const QVariant &data)
{
    const auto opened = data.value<Data>();
    if (!opened.msgBlog && !opened.msgCommentAC && !opened.userShareVO)
        return;
    m_msgBlog = opened.msgBlog;
    m_userShareVO = opened.userShareVO;
    m_msgCommentAC = opened.msgCommentAC;
    const QString draft = CommentDrafts::instance()->text(postId());
    if (!draft.isEmpty())
        setText(draft);
}

void SendCommentView::onActivated()
{
    Q_EMIT focusRequested(QStringLiteral("txtArea"));
}

void SendCommentView::send()
{
    if (text().isEmpty()) {
        AneEvent::toast(tr("评论不能为空！"));
        return;
    }
    // A fresh record for every send, so that a comment already in the detail's list never
    // changes under it. Held by the detail's list when there is one, so that a reply that
    // comes after the composer has gone still lands there.
    auto *record =
        new MsgComment(m_msgCommentAC ? static_cast<QObject *>(m_msgCommentAC.data()) : this);
    record->setBlogId(m_msgBlog ? m_msgBlog->id() : 0);
    record->setCommentText(text());
    record->setSendTime(QDateTime::currentDateTime());
    record->setUserId(m_userShareVO ? m_userShareVO->loginId() : QString());
    record->setUserName(m_userShareVO ? m_userShareVO->loginName() : QString());

    // A text on its way is no draft: it must not wait to be sent twice, whether or not the
    // composer is still there when the answer comes. A failure seen here keeps it again.
    CommentDrafts::instance()->forget(postId());
    const QPointer<RecordListModel> comments(m_msgCommentAC);
    const QPointer<MsgComment> sent(record);
    TovModelLocator::getInstance()->msgCommentPresenter->saveComment(
        record, this,
        [this, comments, sent](const QVariant &) {
            AneEvent::toast(tr("评论成功！"));
            if (!sent)
                return;
            if (comments && !comments->records().contains(sent.data()))
                comments->insert(0, sent.data());
            else if (!comments)
                sent->deleteLater();
            // Back to the detail, where the new comment now heads the list.
            if (navigator() && navigator()->activeView() == this)
                navigator()->popView();
        },
        [this, sent](const QString &fault) {
            if (sent)
                sent->deleteLater();
            keepDraft();
            AneEvent::toast(TovLibModel::getInstace()->checkNetWork() == 0
                                ? tr("无法连接到网络，请检查网络配置")
                                : fault);
        });
}
