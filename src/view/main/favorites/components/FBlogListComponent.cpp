#include "view/main/favorites/components/FBlogListComponent.h"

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

bool FBlogListComponent::send(int page, ResultCallback onPage, FaultCallback onFault)
{
    IMsgFavoritePresenter *presenter = TovModelLocator::getInstance()->msgFavoritePresenter;
    if (!presenter)
        return false;
    presenter->findByUserId(user() ? user()->loginId() : QString(), page, pageSize(), this,
                            std::move(onPage), std::move(onFault));
    return true;
}

void FBlogListComponent::showPage(const QVariant &page, bool replace)
{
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
    if (replace) {
        msgBlogAC()->replaceAll(rows);
        m_revicedDataAc->replaceAll(favorites);
    } else {
        msgBlogAC()->append(rows);
        m_revicedDataAc->append(favorites);
    }
}

void FBlogListComponent::showFault(const QString &)
{
    AneEvent::toast(TovLibModel::getInstace()->checkNetWork() == 0 ? NO_NETWORK_TEXT()
                                                                   : FAULT_TEXT());
}

void FBlogListComponent::clearRows()
{
    // The rows are the favourites' posts: out of the list before their owners go.
    msgBlogAC()->clear();
    m_revicedDataAc->clear();
}

void FBlogListComponent::selectRow(int index)
{
    // The row's own favourite, kept at the row's position: a post marked twice has two rows,
    // and a tap on one opens one detail.
    const int row = rowUnder(index);
    auto *selected = msgBlogAC()->at<MsgBlog>(row);
    auto *favorite = m_revicedDataAc->at<MsgFavorite>(row);
    if (!selected || !favorite || favorite->blog() != selected)
        return;
    dispatchSelected(favorite);
}
