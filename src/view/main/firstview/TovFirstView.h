#pragma once

#include "platform/navigation/View.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "view/main/firstview/components/MBlogListComponent.h"
class UserSharedVO;

// The feed tab's root while signed in: the post list, a sign-out button, the refresh image
// and the tab menu. It stays while covered, so coming back shows the list as it was.
class TovFirstView : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its navigator")
    Q_PROPERTY(MBlogListComponent *list READ list CONSTANT FINAL)
    // The bar over the list while the poller knows of posts the list does not show yet;
    // empty when there are none.
    Q_PROPERTY(QString newPostsText READ newPostsText NOTIFY newPostsTextChanged FINAL)

public:
    explicit TovFirstView(QObject *parent = nullptr);

    MBlogListComponent *list() const { return m_list; }
    UserSharedVO *user() const { return m_user; }
    QString newPostsText() const;
    // A tap on the bar: the list reloads its first page (the rows do not move by themselves).
    Q_INVOKABLE void showNewPosts();

Q_SIGNALS:
    void newPostsTextChanged();

protected:
    void onData(const QVariant &data) override;
    void onCreated() override;

private:
    MBlogListComponent *m_list = nullptr;
    QPointer<UserSharedVO> m_user;
};
