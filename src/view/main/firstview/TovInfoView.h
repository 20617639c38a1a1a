#pragma once

#include "model/vo/MsgBlog.h"
#include "model/vo/MsgDetail.h"
#include "platform/Record.h"
#include "platform/collections/RecordListModel.h"
#include "platform/events/EventDispatcher.h"
#include "platform/navigation/View.h"
#include "view/interfaces/IView.h"
#include "view/main/firstview/TovInfoViewData.h"
#include "view/main/firstview/components/CommentBarComponent.h"
#include "view/main/firstview/components/DateInfoComponent.h"
#include "view/util/components/AlertPopupView.h"
#include "vo/UserSharedVO.h"

#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QTimer;
class SettingInfoVO;

// The detail of one post: its text and pictures, its comments in a panel that slides up,
// the laud and favourite marks, and a long-press menu of operations.
class TovInfoView : public View, public IView
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its navigator")
    Q_PROPERTY(MsgBlog *msgBlog READ msgBlog NOTIFY dataArrived FINAL)
    Q_PROPERTY(QStringList pictures READ pictures NOTIFY picturesChanged FINAL)
    Q_PROPERTY(RecordListModel *msgCommentAC READ msgCommentAC NOTIFY msgCommentACChanged FINAL)
    Q_PROPERTY(MsgDetail *msgDetail READ msgDetail NOTIFY msgDetailChanged FINAL)
    Q_PROPERTY(CommentBarComponent *commentBar READ commentBar CONSTANT FINAL)
    Q_PROPERTY(DateInfoComponent *dateInfo READ dateInfo CONSTANT FINAL)
    Q_PROPERTY(QUrl laudIcon READ laudIcon NOTIFY msgDetailChanged FINAL)
    Q_PROPERTY(QString panelTarget READ panelTarget NOTIFY panelTargetChanged FINAL)
    // The post as a screen reader reads it, and what it can do with it.
    Q_PROPERTY(QString accessibleText READ accessibleText NOTIFY accessibleTextChanged FINAL)
    Q_PROPERTY(QStringList postActions READ postActions CONSTANT FINAL)
    TOV_READONLY(int, imgNamesCount, setImgNamesCount, 0)
    TOV_READONLY(QString, curMoveStatus, setCurMoveStatus, QStringLiteral("down"))
    TOV_READONLY(bool, moving, setMoving, false)
    TOV_READONLY(bool, pressed, setPressed, false)
    TOV_FIELD(double, tabHeight, setTabHeight, 48)
    TOV_FIELD(double, moveScale, setMoveScale, 0.8)
    // The page's width, set by the page; the pop-up is sized from it.
    TOV_FIELD(double, width, setWidth, 480)
    // The reading size of the post text, as set when the view was made.
    TOV_READONLY(int, infoFontSize, setInfoFontSize, 16)

public:
    using Data = TovInfoViewData;

    static constexpr int kLongPressMs = 1500;
    static constexpr int kPageNo = 1;
    static constexpr int kPageSize = 50;
    static QString NO_NETWORK_TEXT() { return tr("无法连接到网路，请检查网络配置"); }
    // Said when an answer holds no stored record: the mark was not made.
    static QString LAUD_FAILED_TEXT() { return tr("赞没有成功，请稍后再试"); }
    static QString FAVORITE_FAILED_TEXT() { return tr("收藏没有成功，请稍后再试"); }
    // Said for a laud or favourite tap while the post's state could not be read.
    static QString NO_STATE_TEXT()
    {
        return tr("没有读到这条消息的赞和收藏状态，请返回后重新打开");
    }

    explicit TovInfoView(QObject *parent = nullptr);
    ~TovInfoView() override;

    // The address of the full-size picture of a shown 320-pixel one.
    static QString fullSizeUrl(const QString &shownUrl);

    MsgBlog *msgBlog() const { return m_msgBlog.data(); }
    UserSharedVO *userShareVO() const { return m_userShareVO.data(); }
    QStringList pictures() const;
    RecordListModel *msgCommentAC() const { return m_msgCommentAC; }
    MsgDetail *msgDetail() const { return m_msgDetail; }
    CommentBarComponent *commentBar() const { return m_commentBar; }
    DateInfoComponent *dateInfo() const { return m_dateInfo; }
    QUrl laudIcon() const;
    QString panelTarget() const { return m_panelTarget; }
    AlertPopupView *popUp() const { return m_popUp.data(); }
    QList<SettingInfoVO *> ac() const { return m_ac; }
    QTimer *longPressTimer() const { return m_longPressTimer; }

    bool CloseAction() override;

    Q_INVOKABLE void laud();
    Q_INVOKABLE void toggleFavorite();
    Q_INVOKABLE void comment();
    Q_INVOKABLE void pictureTapped(const QString &shownUrl);
    Q_INVOKABLE void contentPressed();
    Q_INVOKABLE void contentReleased();
    Q_INVOKABLE void showAlertContainer(const QString &title = tr("操作"));
    // A touch anywhere while the pop-up is open moves the focus away and closes it.
    Q_INVOKABLE void stageTouched();
    Q_INVOKABLE void clickBar();
    // The page has finished the slide it was asked for.
    Q_INVOKABLE void panelMoveFinished();
    Q_INVOKABLE void back();
    QString accessibleText() const;
    QStringList postActions() const;
    // An action of the post, by its name in postActions: laud, favourite, comment or copy.
    Q_INVOKABLE void postAction(const QString &action);
    static QString COPIED_TEXT() { return tr("已复制"); }

public Q_SLOTS:
    void longPressTimeout();

Q_SIGNALS:
    void dataArrived();
    void picturesChanged();
    void msgCommentACChanged();
    void msgDetailChanged();
    void panelTargetChanged();
    void accessibleTextChanged();

protected:
    void onData(const QVariant &data) override;
    void onCreated() override;

private:
    void commentsArrived(const QVariant &page);
    void detailArrived(const QVariant &result);
    void detailFailed(const QString &fault);
    // Whether a laud or favourite tap can act; says why not when the state failed to load.
    bool canMark();
    void setDetail(int laudId, int favoriteId);
    void choose(const QVariant &choice);
    void closePopUp();
    void startMove(const QString &target);

    QPointer<MsgBlog> m_msgBlog;
    QPointer<UserSharedVO> m_userShareVO;
    RecordListModel *m_msgCommentAC = nullptr;
    MsgDetail *m_msgDetail = nullptr;
    bool m_detailFailed = false;
    QString m_detailFault;
    CommentBarComponent *m_commentBar;
    DateInfoComponent *m_dateInfo;
    QList<SettingInfoVO *> m_ac;
    QPointer<AlertPopupView> m_popUp;
    QTimer *m_longPressTimer = nullptr;
    QString m_panelTarget = QStringLiteral("down");
    Listener m_sendComment, m_clickBar, m_favorite;
    ViewAction *m_laudAction = nullptr;
};
