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

        // Where the list stands, measured from the first and last rows when they exist: the
        // content height and the origin count rows not made yet at an average height and
        // shift as rows are made, often just as the list settles after a drag.
        function standing() {
            const first = itemAtIndex(0)
            const last = itemAtIndex(count - 1)
            const top = first ? first.y - (headerItem ? headerItem.height : 0) : originY
            const length = last ? last.y + last.height + (footerItem ? footerItem.height : 0) - top
                                : contentHeight
            return { scrolls: length > height, position: contentY - top, length: length }
        }
        // A drag happened during this movement and was not judged when the finger lifted: its
        // end is judged once the list is at rest, so a pull past the top is judged at the top.
        property bool dragged: false
        onDraggingChanged: {
            if (dragging) {
                dragged = true
                return
            }
            const s = standing()
            if (root.list.dragReleased(s.scrolls, s.position, s.length, height))
                dragged = false
        }
        onMovementEnded: {
            if (!dragged)
                return
            dragged = false
            const s = standing()
            root.list.dragEnded(s.scrolls, s.position, s.length, height)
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
