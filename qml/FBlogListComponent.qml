pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tovalin.Core as Core

// The favourites list: the feed's list, with a picture while there is nothing to show.
Item {
    id: root
    required property Core.FBlogListComponent list

    MBlogListComponent {
        anchors.fill: parent
        list: root.list
        objectName: "favoriteList"
    }

    Column {
        anchors.centerIn: parent
        spacing: 12
        visible: root.list.msgBlogAC.count === 0 && !root.list.isBusy
        Image {
            objectName: "noFavorite"
            anchors.horizontalCenter: parent.horizontalCenter
            source: root.list.emptyIcon
            sourceSize.width: 120; sourceSize.height: 120
            asynchronous: true
            Accessible.name: qsTr("还没有收藏")
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("还没有收藏")
            textFormat: Text.PlainText
            color: Theme.textSecondary
        }
    }
}
