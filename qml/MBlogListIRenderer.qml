pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tovalin.Core as Core

// One post row: the author's head picture and name, the source icon, the text, the picture
// grid, the time and the counts. Only binds; the row object derives what shows.
Rectangle {
    id: row
    property Core.MsgBlog post: null
    property bool alternate: false
    // The feed's marks of new posts, and whether the row is within the list's viewport.
    property Core.NewPostMarks marks: null
    property bool inView: false
    signal tapped()
    // A thumbnail's width: half of what the row leaves beside the head picture (margins 12
    // each side, the picture 44 and its gap 10, and the cells' own gap 7), taken from the
    // row and not the grid, whose width follows its cells.
    readonly property real cellWidth: Math.max(64, Math.min((row.width - 24 - 44 - 10 - 7) / 2, 192))

    implicitHeight: body.implicitHeight + 24
    color: row.alternate ? Theme.rowAlternate : Theme.surface
    Accessible.role: Accessible.ListItem
    // One element for a screen reader: the row reads whole, and pressing it opens the post.
    Accessible.name: logic.accessibleName
    Accessible.onPressAction: row.tapped()

    Core.MBlogListIRenderer { id: logic; data: row.post; marks: row.marks }
    onInViewChanged: logic.setOnScreen(row.inView)
    Component.onCompleted: logic.setOnScreen(row.inView)

    TapHandler { onTapped: row.tapped() }

    RowLayout {
        id: body
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
        spacing: 10

        Image {
            // The head picture: a teacher figure on its head background.
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            source: Core.IconUtil.teacherHead
            sourceSize.width: 44
            sourceSize.height: 44
            asynchronous: true
            Accessible.ignored: true
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6

            RowLayout {
                Layout.fillWidth: true
                Image {
                    Accessible.ignored: true
                    source: logic.sourceIcon
                    sourceSize.width: 18; sourceSize.height: 18
                    asynchronous: true
                }
                Label {
                    Accessible.ignored: true
                    Layout.fillWidth: true
                    text: row.post ? row.post.userName : ""
                    textFormat: Text.PlainText
                    color: Theme.primaryDark
                    font.bold: true
                    elide: Text.ElideRight
                }
                Label {
                    // Newer than what the parent has seen; goes once the row has been read.
                    objectName: "newMark"
                    Accessible.ignored: true
                    visible: logic.isNew
                    text: logic.newMarkText
                    textFormat: Text.PlainText
                    color: Theme.textOnPrimary
                    font.pixelSize: Theme.smallText
                    font.bold: true
                    leftPadding: 6; rightPadding: 6; topPadding: 1; bottomPadding: 1
                    background: Rectangle { radius: height / 2; color: Theme.newMark }
                }
                Label {
                    Accessible.ignored: true
                    text: logic.timeText
                    textFormat: Text.PlainText
                    color: Theme.textSecondary
                    font.pixelSize: Theme.smallText
                }
            }
            Label {
                Layout.fillWidth: true
                objectName: "blogText"
                Accessible.ignored: true
                text: row.post ? row.post.blogText : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: logic.infoFontSize
                color: Theme.textPrimary
                maximumLineCount: 6
                elide: Text.ElideRight
            }
            Grid {
                id: grid
                visible: logic.gridVisible
                Layout.preferredHeight: logic.gridHeight
                Layout.fillWidth: true
                columns: 2
                spacing: 7
                Repeater {
                    model: logic.thumbnails
                    // Two to a row across the row's width, up to one and a half times the
                    // thumbnails' own size; the rows keep their height.
                    delegate: ImageIRenderer {
                        Accessible.ignored: true
                        required property string modelData
                        item: modelData
                        width: row.cellWidth
                        height: 128
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Item { Layout.fillWidth: true }
                Label {
                    Accessible.ignored: true
                    text: qsTr("评论 %1").arg(row.post ? row.post.commentNum : 0)
                    textFormat: Text.PlainText
                    color: Theme.textSecondary
                    font.pixelSize: Theme.smallText
                }
                Label {
                    Accessible.ignored: true
                    Layout.leftMargin: 12
                    text: qsTr("赞 %1").arg(row.post ? row.post.laudNum : 0)
                    textFormat: Text.PlainText
                    color: Theme.textSecondary
                    font.pixelSize: Theme.smallText
                }
            }
        }
    }

    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Theme.divider
    }
}
