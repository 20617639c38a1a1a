pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tovalin.Core as Core

// The feed: the post list of the signed-in pupil.
Page {
    id: page
    required property Core.TovFirstView view
    background: Rectangle { color: Theme.background }

    MBlogListComponent {
        anchors.fill: parent
        list: page.view.list
        objectName: "feedList"
    }

    // The poller knows of posts the list does not show: a tap reloads, nothing moves by itself.
    Button {
        id: newPostsBar
        // A screen reader's press does not reach the click by itself in this Qt.
        Accessible.onPressAction: if (newPostsBar.enabled) newPostsBar.clicked()
        objectName: "newPostsBar"
        visible: page.view.newPostsText !== ""
        anchors { top: parent.top; horizontalCenter: parent.horizontalCenter; topMargin: 8 }
        text: page.view.newPostsText
        Accessible.name: page.view.newPostsText
        highlighted: true
        Material.accent: Theme.newMark
        font.pixelSize: Theme.bodyText
        onClicked: page.view.showNewPosts()
    }
}
