pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tovalin.Core as Core

// The favourites tab: the account's favourite posts.
Page {
    id: page
    required property Core.FavoritesMainView view
    background: Rectangle { color: Theme.background }

    FBlogListComponent {
        anchors.fill: parent
        list: page.view.list
    }
}
