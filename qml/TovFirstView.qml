pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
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
}
