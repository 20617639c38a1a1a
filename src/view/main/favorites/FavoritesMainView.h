#pragma once

#include "platform/navigation/View.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "view/main/favorites/components/FBlogListComponent.h"
class UserSharedVO;

// The favourites tab's root: the account's favourite posts, the refresh image and the tab
// menu. Made once and kept: its list changes only through its own requests.
class FavoritesMainView : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its navigator")
    Q_PROPERTY(FBlogListComponent *list READ list CONSTANT FINAL)

public:
    explicit FavoritesMainView(QObject *parent = nullptr);

    FBlogListComponent *list() const { return m_list; }
    UserSharedVO *user() const { return m_user; }

protected:
    void onData(const QVariant &data) override;
    void onCreated() override;

private:
    FBlogListComponent *m_list = nullptr;
    QPointer<UserSharedVO> m_user;
};
