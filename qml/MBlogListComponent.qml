import QtQuick
import QtQuick.Controls

// A list of posts with pull-to-refresh at the top and load-more at the end. The list object
// decides what a finished drag means; this only reports where the drag left the list.
Item {
    id: root
    required property var list
    property alias listView: listView

    ListView {
        id: listView
        objectName: "postList"
        anchors.fill: parent
        model: root.list.msgBlogAC
        clip: true
        cacheBuffer: 800
        reuseItems: true
        boundsBehavior: Flickable.DragAndOvershootBounds
        keyNavigationEnabled: true
        focus: true
        Accessible.name: "消息列表"
        Accessible.role: Accessible.List
        Keys.onReturnPressed: root.list.selectRow(currentIndex)
        Keys.onEnterPressed: root.list.selectRow(currentIndex)

        // A drag happened during this movement; its end is judged once the list is at rest,
        // so a pull past the top is judged at the top.
        property bool dragged: false
        onDraggingChanged: if (dragging) dragged = true
        onMovementEnded: {
            if (!dragged)
                return
            dragged = false
            root.list.dragEnded(contentHeight > height, contentY - originY, contentHeight, height)
        }

        delegate: MBlogListIRenderer {
            required property var record
            required property int index
            width: listView.width
            post: record
            alternate: index % 2 === 1
            objectName: "postRow" + index
            onTapped: {
                listView.currentIndex = index
                root.list.selectRow(index)
            }
        }

        ScrollBar.vertical: ScrollBar { }

        header: Item {
            width: listView.width
            height: 0
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                y: -height - 12
                visible: listView.contentY - listView.originY < -8
                text: listView.contentY - listView.originY < -60 ? "松开刷新" : "下拉刷新"
                textFormat: Text.PlainText
                color: Theme.textSecondary
                font.pixelSize: Theme.smallText
            }
        }
        footer: Item {
            width: listView.width
            height: listView.count > 0 ? 44 : 0
            Label {
                anchors.centerIn: parent
                visible: listView.count > 0
                text: root.list.isBusy && !root.list.isRefresh ? "正在加载…" : "上拉加载更多"
                textFormat: Text.PlainText
                color: Theme.textSecondary
                font.pixelSize: Theme.smallText
            }
        }
    }

    BusyIndicator {
        objectName: "busy"
        anchors.centerIn: parent
        running: root.list.isBusy
        visible: running
        Accessible.name: "正在加载"
    }
}
