#pragma once

#include "control/presenters/interfaces/PresenterCallbacks.h"
#include "model/NewPostMarks.h"
#include "model/vo/MsgBlog.h"
#include "platform/Record.h"
#include "platform/collections/RecordListModel.h"
#include "view/main/firstview/components/PostFilterModel.h"
#include "platform/events/EventDispatcher.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class MsgBlog;

class UserSharedVO;

// The feed's list: pages of ten posts of the signed-in pupil, a pull at the top reloads page
// 1, a drag to the end loads the next page. At most one page request is in flight; the busy
// flag guards it. The chosen row is reported as "selectedDataEvent" on the component itself.
//
// The list owns its paging: pageNo moves only when a page arrives, so a failed load-more is
// asked again by the next one. A reply to a request sent before a reset, or for another
// account than the record now holds, is dropped.
class MBlogListComponent : public EventDispatcher
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of its view")
    Q_PROPERTY(RecordListModel *msgBlogAC READ msgBlogAC CONSTANT FINAL)
    // The rows as shown: msgBlogAC narrowed by the kind and the search words chosen.
    Q_PROPERTY(PostFilterModel *shown READ shown CONSTANT FINAL)
    // The marks of new posts the rows show; none unless the owner sets them.
    Q_PROPERTY(NewPostMarks *marks READ marks CONSTANT FINAL)
    // The number of the last page shown; 0 until one has arrived.
    TOV_FIELD(int, pageNo, setPageNo, 0)
    TOV_FIELD(int, pageSize, setPageSize, 10)
    TOV_FIELD(int, blogType, setBlogType, 0)
    TOV_FIELD(bool, isRefresh, setIsRefresh, false)
    TOV_FIELD(bool, isBusy, setIsBusy, false)
    TOV_FIELD(bool, isCreated, setIsCreated, false)
    TOV_FIELD(bool, isInit, setIsInit, false)
    // The last page arrived short: the server has nothing more (a pull still asks again).
    TOV_FIELD(bool, isEnd, setIsEnd, false)
    // The line under the last row: loading, more to pull up, or nothing more.
    Q_PROPERTY(QString footerText READ footerText NOTIFY footerTextChanged FINAL)

public:
    static inline const QString SELECTED_DATA_EVENT = QStringLiteral("selectedDataEvent");
    static QString NO_NETWORK_TEXT() { return tr("无法连接到网路，请检查网络配置"); }
    static QString LOADING_TEXT() { return tr("正在加载…"); }
    static QString MORE_TEXT() { return tr("上拉加载更多"); }
    static QString END_TEXT() { return tr("没有更多了"); }

    enum Gesture { NoGesture, RefreshGesture, LoadMoreGesture };
    Q_ENUM(Gesture)

    // What the end of a drag asks for: exactly at the top reloads, at or past the end loads
    // more; a bounce above the top (negative position) and everything in between do nothing.
    static Gesture gestureAt(bool busy, bool hasScrollBar, double position, double contentHeight,
                             double viewportHeight);

    explicit MBlogListComponent(QObject *parent = nullptr);

    RecordListModel *msgBlogAC() const { return m_msgBlogAC; }
    PostFilterModel *shown() const { return m_shown; }
    UserSharedVO *user() const { return m_user; }
    NewPostMarks *marks() const { return m_marks; }
    QString footerText() const;
    // Before the view is drawn: the pages shown tell these marks what arrived.
    void setMarks(NewPostMarks *marks) { m_marks = marks; }

    // The list part exists; with the record given too, the first load runs.
    Q_INVOKABLE void creationComplete();
    void InitData(UserSharedVO *user);
    Q_INVOKABLE void refushData();
    Q_INVOKABLE void loadMore();
    // The finger lifted after a drag: released at or past the end, the drag loads more at
    // once (springing back, the list may settle a little short of its end). True when the
    // drag has been judged; otherwise it is judged by dragEnded once the list is at rest.
    Q_INVOKABLE bool dragReleased(bool hasScrollBar, double position, double contentHeight,
                                  double viewportHeight);
    // The list came to rest after a drag.
    Q_INVOKABLE void dragEnded(bool hasScrollBar, double position, double contentHeight,
                               double viewportHeight);
    // A tap on the list, by the row as shown; -1 when no row is selected.
    Q_INVOKABLE virtual void selectRow(int index);
    // Hands each chosen post to fn, for as long as context lives.
    void onSelectedPost(QObject *context, std::function<void(MsgBlog *)> fn)
    {
        onSelected<MsgBlog>(context, std::move(fn));
    }
    // For the end of an account's session: drops the page on its way, empties the list and
    // goes back to before the first load; the next InitData (or a refresh) loads page 1.
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void footerTextChanged();

protected:
    // "selectedDataEvent" with the chosen row's record, and the one place that reads it back.
    void dispatchSelected(QObject *record);
    template<class T>
    void onSelected(QObject *context, std::function<void(T *)> fn)
    {
        addEventListener(SELECTED_DATA_EVENT, Listener(context, [fn = std::move(fn)](Event &e) {
                             if (auto *record = qobject_cast<T *>(e.data().value<QObject *>()))
                                 fn(record);
                         }));
    }
    // Asks the presenter for a page; false when there is none to ask.
    virtual bool send(int page, ResultCallback onPage, FaultCallback onFault);
    // An accepted page: replace the rows (a refresh) or append to them.
    virtual void showPage(const QVariant &page, bool replace);
    virtual void showFault(const QString &faultString);
    virtual void clearRows();
    // The picture addresses of a received post, under the record's picture prefix.
    void fillUrls(MsgBlog *blog) const;
    // The position in msgBlogAC of a shown row; -1 for none.
    int rowUnder(int shownIndex) const { return m_shown->sourceRow(shownIndex); }

private:
    void firstLoad();
    void ask(int page, bool refresh);
    void finish();
    // Who the rows are for: a reply for someone else is not shown.
    QString account() const;

    RecordListModel *m_msgBlogAC = nullptr;
    PostFilterModel *m_shown = nullptr;
    QPointer<UserSharedVO> m_user;
    QPointer<NewPostMarks> m_marks;
    quint64 m_generation = 0;
};
