#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>

class MsgBlog;
class UserSharedVO;
class View;

// The routes the feed, favourites and plaza roots share: their five-entry view menu and the
// opening of a post.
class TabMenu
{
    Q_DECLARE_TR_FUNCTIONS(TabMenu)

public:
    struct Entry
    {
        QString text;
        std::function<void()> action;
    };

    // Account, about, sign out, the More tab, exit; the record is read when an entry runs.
    static QList<Entry> entries(View *view, std::function<UserSharedVO *()> user);

    // Closes the view menu and shows the tab of the given index.
    static void switchTab(View *view, int index);
    static void signOut();
    static void exit();
    // Pushes the post detail with the post and the record.
    static void openPost(View *view, MsgBlog *blog, UserSharedVO *user);
};
