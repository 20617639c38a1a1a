pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tovalin.Core as Core

// One comment: a teacher figure on its head background, who wrote it, when, and what.
Item {
    id: row
    required property Core.MsgComment record
    required property int index
    implicitHeight: Math.max(head.height, texts.implicitHeight) + 20
    Accessible.role: Accessible.ListItem
    // The separator alone is the app's: a name may hold anything.
    Accessible.name: row.record.userName + qsTr("：") + row.record.commentText

    Rectangle {
        anchors.fill: parent
        color: row.index % 2 ? Theme.rowAlternate : Theme.surface
    }
    Rectangle {
        id: head
        x: 12
        y: 10
        width: 40
        height: 40
        radius: 20
        color: Theme.divider
        Image {
            anchors.centerIn: parent
            source: "qrc:/images/teacherHead.svg"
            sourceSize.width: 32
            sourceSize.height: 32
            asynchronous: true
        }
    }
    ColumnLayout {
        id: texts
        anchors.left: head.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 12
        y: 10
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                text: row.record.userName
                textFormat: Text.PlainText
                font.pixelSize: Theme.smallText + 1
                font.bold: true
                color: Theme.primaryDark
                elide: Text.ElideRight
            }
            Label {
                text: Core.CommentListItemderer.timeText(row.record.sendTime)
                textFormat: Text.PlainText
                font.pixelSize: Theme.smallText
                color: Theme.textSecondary
            }
        }
        Label {
            Layout.fillWidth: true
            text: row.record.commentText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodyText
            color: Theme.textPrimary
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.divider
    }
}
