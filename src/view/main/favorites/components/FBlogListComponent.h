#pragma once

#include "model/vo/MsgFavorite.h"
#include "view/main/firstview/components/MBlogListComponent.h"

// The favourites list: pages exactly like the feed list, but of the account's favourites,
// keeping each favourite beside its post. It does not move the new-post poller, and a fault
// shows a fixed text.
class FBlogListComponent : public MBlogListComponent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of its view")
    Q_PROPERTY(RecordListModel *revicedDataAc READ revicedDataAc CONSTANT FINAL)
    Q_PROPERTY(QUrl emptyIcon READ emptyIcon CONSTANT FINAL)

public:
    static QString FAULT_TEXT() { return tr("没有收藏成功！"); }

    explicit FBlogListComponent(QObject *parent = nullptr);

    RecordListModel *revicedDataAc() const { return m_revicedDataAc; }
    // The picture shown while the list has no rows.
    QUrl emptyIcon() const;

    void selectRow(int index) override;
    // Its rows are reported as the favourites they are, each with its post.
    void onSelectedFavorite(QObject *context, std::function<void(MsgFavorite *)> fn)
    {
        onSelected<MsgFavorite>(context, std::move(fn));
    }
    void onSelectedPost(QObject *, std::function<void(MsgBlog *)>) = delete;

protected:
    bool send(int page, ResultCallback onPage, FaultCallback onFault) override;
    void showPage(const QVariant &page, bool replace) override;
    void showFault(const QString &faultString) override;
    void clearRows() override;

private:
    RecordListModel *m_revicedDataAc = nullptr;
};
