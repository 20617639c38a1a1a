#include "FBlogListComponent.h"

#include "control/event/CorlaEvent.h"
#include "control/presenters/interfaces/IMsgFavoritePresenter.h"
#include "events/AneEvent.h"
#include "model/TovLibModel.h"
#include "model/TovModelLocator.h"
#include "model/vo/MsgFavorite.h"
#include "model/vo/PageResult.h"
#include "view/util/IconUtil.h"
#include "vo/UserSharedVO.h"

FBlogListComponent::FBlogListComponent(QObject *parent)
    : MBlogListComponent(parent), m_revicedDataAc(new RecordListModel(this))
{
}

QUrl FBlogListComponent::emptyIcon() const
{
    return IconUtil::instance()->pick(QStringLiteral("noFavorite"), IconUtil::densityClass());
}

void FBlogListComponent::request()
{
    IMsgFavoritePresenter *presenter = TovModelLocator::getInstance()->msgFavoritePresenter;
    if (!presenter) {
        setIsBusy(false);
        return;
    }
    presenter->findByUserId(
        user() ? user()->loginId() : QString(), pageNo(), pageSize(), this,
        [this](const QVariant &page) { onPage(page); },
        [this](const QString &fault) { onFault(fault); });
}

void FBlogListComponent::onPage(const QVariant &page)
{
    setIsBusy(false);
    QList<QObject *> rows;
    QList<QObject *> favorites;
    for (MsgFavorite *favorite : PageResult::contentAs<MsgFavorite>(page)) {
        MsgBlog *blog = favorite->blog();
        // A favourite without its post cannot be shown; skipping both keeps the rows and
        // the favourites at the same positions.
        if (!blog)
            continue;
        fillUrls(blog);
        rows.append(blog);
        favorites.append(favorite);
    }
    if (isRefresh()) {
        msgBlogAC()->replaceAll(rows);
        m_revicedDataAc->replaceAll(favorites);
        setIsRefresh(false);
    } else {
        msgBlogAC()->append(rows);
        m_revicedDataAc->append(favorites);
    }
}

void FBlogListComponent::onFault(const QString &)
{
    setIsBusy(false);
    AneEvent::toast(TovLibModel::getInstace()->checkNetWork() == 0 ? NO_NETWORK_TEXT : FAULT_TEXT);
}

void FBlogListComponent::selectRow(int index)
{
    auto *selected = msgBlogAC()->at<MsgBlog>(index);
    if (!selected)
        return;
    const int id = selected->id();
    // Copied: a listener may change the list.
    const QList<QObject *> favorites = m_revicedDataAc->records();
    for (QObject *o : favorites) {
        auto *favorite = qobject_cast<MsgFavorite *>(o);
        if (favorite && favorite->blog() && favorite->blog()->id() == id) {
            CorlaEvent e(SELECTED_DATA_EVENT, QVariant::fromValue<QObject *>(favorite), this);
            e.dispatch();
        }
    }
}
