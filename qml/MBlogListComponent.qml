pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tovalin.Core as Core

// A list of posts with pull-to-refresh at the top and load-more at the end. The list object
// decides what a finished drag means; this only reports where the drag left the list.
Item {
    id: root
    required property Core.MBlogListComponent list
    property alias listView: listView

    PostFilterBar {
        id: filterBar
        objectName: "filterBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        filter: root.list.shown
    }

    ListView {
        id: listView
        objectName: "postList"
        anchors { left: parent.left; right: parent.right; top: filterBar.bottom; bottom: parent.bottom }
        model: root.list.shown
        clip: true
        cacheBuffer: 800
        reuseItems: true
        boundsBehavior: Flickable.DragAndOvershootBounds
        keyNavigationEnabled: true
        activeFocusOnTab: true
        // The current row's highlight jumps: gliding at the default 400 px/s to a row far
        // down a long feed kept the window drawing for minutes.
        highlightMoveDuration: 0
        highlightResizeDuration: 0
        focus: true
        Accessible.name: qsTr("消息列表")
        Accessible.role: Accessible.List
        // Enter or Space opens the current row, as a tap does.
        Keys.onReturnPressed: root.list.selectRow(listView.currentIndex)
        Keys.onEnterPressed: root.list.selectRow(listView.currentIndex)
        Keys.onSpacePressed: root.list.selectRow(listView.currentIndex)
        // The row the keys move to comes whole into view.
        onCurrentIndexChanged: if (listView.activeFocus && Core.KeyboardFocus.shown)
                                   listView.positionViewAtIndex(listView.currentIndex, ListView.Contain)

        // Where the list stands, measured from the first and last rows when they exist: the
        // content height and the origin count rows not made yet at an average height and
        // shift as rows are made, often just as the list settles after a drag.
        function standing() {
            const first = listView.itemAtIndex(0)
            const last = listView.itemAtIndex(listView.count - 1)
            const header = listView.headerItem
            const footer = listView.footerItem
            const top = first ? first.y - (header ? header.height : 0) : listView.originY
            const length = last ? last.y + last.height + (footer ? footer.height : 0) - top
                                : listView.contentHeight
            return { scrolls: length > listView.height, position: listView.contentY - top, length: length }
        }
        // A drag happened during this movement and was not judged when the finger lifted: its
        // end is judged once the list is at rest, so a pull past the top is judged at the top.
        property bool dragged: false
        onDraggingChanged: {
            if (listView.dragging) {
                listView.dragged = true
                return
            }
            const s = listView.standing()
            if (root.list.dragReleased(s.scrolls, s.position, s.length, listView.height))
                listView.dragged = false
        }
        onMovementEnded: {
            if (!listView.dragged)
                return
            listView.dragged = false
            const s = listView.standing()
            root.list.dragEnded(s.scrolls, s.position, s.length, listView.height)
        }

        delegate: MBlogListIRenderer {
            id: row
            required property Core.MsgBlog record
            required property int index
            width: listView.width
            post: row.record
            alternate: row.index % 2 === 1
            marks: root.list.marks
            inView: listView.visible && row.y + row.height > listView.contentY
                      && row.y < listView.contentY + listView.height
            objectName: "postRow" + row.index
            onTapped: {
                listView.currentIndex = row.index
                root.list.selectRow(row.index)
            }
        }

        ScrollBar.vertical: ScrollBar { }

        header: Qt.createComponent("MBlogListHeader.qml")
        footer: Qt.createComponent("MBlogListFooter.qml")
    }
    Binding {
        target: listView.footerItem
        property: "loading"
        value: root.list.isBusy && !root.list.isRefresh
        when: listView.footerItem !== null
    }
    Binding {
        target: listView.footerItem
        property: "hint"
        value: root.list.footerText
        when: listView.footerItem !== null
    }
    // Narrowed, the list may be too short to drag: the footer offers a button that pages on.
    Binding {
        target: listView.footerItem
        property: "buttonText"
        value: root.list.shown.isFiltering && !root.list.isEnd ? root.list.shown.loadMoreText : ""
        when: listView.footerItem !== null
    }
    Connections {
        target: listView.footerItem
        ignoreUnknownSignals: true
        function onLoadMore() { root.list.loadMore() }
    }

    Label {
        objectName: "noMatch"
        anchors { horizontalCenter: parent.horizontalCenter; top: filterBar.bottom; topMargin: 40 }
        visible: root.list.shown.isFiltering && root.list.shown.count === 0
                 && root.list.msgBlogAC.count > 0
        text: root.list.shown.noMatchText
        textFormat: Text.PlainText
        color: Theme.textSecondary
    }

    BusyIndicator {
        objectName: "busy"
        anchors.centerIn: parent
        running: root.list.isBusy
        visible: running
        Accessible.name: qsTr("正在加载")
    }
}
