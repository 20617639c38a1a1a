#include "MBlogListComponent.h"

#include "control/event/CorlaEvent.h"
#include "control/presenters/interfaces/IMsgBlogPresenter.h"
#include "events/AneEvent.h"
#include "model/InfoManager.h"
#include "model/TovLibModel.h"
#include "model/TovModelLocator.h"
#include "model/vo/MsgBlog.h"
#include "model/vo/PageResult.h"
#include "vo/UserSharedVO.h"

MBlogListComponent::Gesture MBlogListComponent::gestureAt(bool busy, bool hasScrollBar,
                                                          double position, double contentHeight,
                                                          double viewportHeight)
{
    if (busy || !hasScrollBar)
        return NoGesture;
    if (position == 0)
        return RefreshGesture;
    if (position > 0 && position >= contentHeight - viewportHeight)
        return LoadMoreGesture;
    return NoGesture;
}

MBlogListComponent::MBlogListComponent(QObject *parent)
    : EventDispatcher(nullptr, parent), m_msgBlogAC(new RecordListModel(this))
{
}

void MBlogListComponent::creationComplete()
{
    if (isCreated())
        return;
    setIsCreated(true);
    firstLoad();
}

void MBlogListComponent::InitData(UserSharedVO *user)
{
    m_user = user;
    if (isInit())
        return;
    setIsInit(true);
    firstLoad();
}

void MBlogListComponent::firstLoad()
{
    if (!isCreated() || !isInit())
        return;
    if (TovLibModel::getInstace()->checkNetWork() == 0) {
        AneEvent::toast(NO_NETWORK_TEXT);
        return;
    }
    setIsBusy(true);
    request();
}

void MBlogListComponent::refushData()
{
    if (isBusy())
        return;
    if (TovLibModel::getInstace()->checkNetWork() == 0) {
        AneEvent::toast(NO_NETWORK_TEXT);
        return;
    }
    setIsRefresh(true);
    setIsBusy(true);
    setPageNo(1);
    request();
}

void MBlogListComponent::loadMore()
{
    if (TovLibModel::getInstace()->checkNetWork() == 0) {
        AneEvent::toast(NO_NETWORK_TEXT);
        return;
    }
    setIsBusy(true);
    setPageNo(pageNo() + 1);
    request();
}

void MBlogListComponent::dragEnded(bool hasScrollBar, double position, double contentHeight,
                                   double viewportHeight)
{
    switch (gestureAt(isBusy(), hasScrollBar, position, contentHeight, viewportHeight)) {
    case RefreshGesture:
        refushData();
        break;
    case LoadMoreGesture:
        loadMore();
        break;
    case NoGesture:
        break;
    }
}

void MBlogListComponent::selectRow(int index)
{
    auto *blog = m_msgBlogAC->at<MsgBlog>(index);
    if (!blog)
        return;
    CorlaEvent e(SELECTED_DATA_EVENT, QVariant::fromValue<QObject *>(blog), this);
    e.dispatch();
}

void MBlogListComponent::request()
{
    IMsgBlogPresenter *presenter = TovModelLocator::getInstance()->msgBlogPresenter;
    if (!presenter) {
        setIsBusy(false);
        return;
    }
    const QString userId = m_user ? m_user->studentId() : QString();
    const QString classId = m_user ? m_user->classId() : QStringLiteral("");
    const QString enterYear = m_user ? m_user->enterYear() : QStringLiteral("");
    presenter->findBlogByDetailedInfo(
        blogType(), pageNo(), pageSize(), userId, classId, enterYear, this,
        [this](const QVariant &page) {
            // The poller counts new posts from the server's time of this page.
            InfoManager::getInstace()->setFromTime(PageResult::refreshTime(page));
            onPage(page);
        },
        [this](const QString &fault) { onFault(fault); });
}

void MBlogListComponent::onPage(const QVariant &page)
{
    setIsBusy(false);
    QList<QObject *> rows;
    for (MsgBlog *blog : PageResult::contentAs<MsgBlog>(page)) {
        fillUrls(blog);
        rows.append(blog);
    }
    if (isRefresh()) {
        m_msgBlogAC->replaceAll(rows);
        setIsRefresh(false);
    } else {
        m_msgBlogAC->append(rows);
    }
}

void MBlogListComponent::fillUrls(MsgBlog *blog) const
{
    const QString prefix = m_user ? m_user->schoolHttpUrl() : QString();
    blog->setURLs(blog->setUrls(prefix, QStringLiteral("")));
    blog->setURLs128(blog->setUrls(prefix, QStringLiteral("_128")));
    blog->setURLs320(blog->setUrls(prefix, QStringLiteral("_320")));
}

void MBlogListComponent::onFault(const QString &faultString)
{
    setIsBusy(false);
    AneEvent::toast(TovLibModel::getInstace()->checkNetWork() == 0 ? NO_NETWORK_TEXT : faultString);
}
