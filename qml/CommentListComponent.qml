pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tovalin.Core as Core

// The comments of the post, one page, drawn with comment rows.
ListView {
    id: listView
    required property Core.CommentListComponent list
    objectName: "commentList"
    clip: true
    model: listView.list.dataProvider
    keyNavigationEnabled: true
    Accessible.name: qsTr("评论列表")
    // The comment the keys move to comes whole into view.
    onCurrentIndexChanged: if (listView.activeFocus)
                               listView.positionViewAtIndex(listView.currentIndex, ListView.Contain)
    delegate: CommentListItemderer { width: listView.width }
    Label {
        anchors.centerIn: parent
        visible: listView.count === 0
        text: qsTr("暂无评论")
        textFormat: Text.PlainText
        color: Theme.textSecondary
    }
}
