import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A row of a settings list: an optional icon, a caption, an optional second line and the
// decorator at its end.
ItemDelegate {
    id: row
    property url iconSource
    property string caption
    property string detail
    property url decorator
    property bool alternate: false
    implicitHeight: detail !== "" ? 68 : 56
    Accessible.name: caption
    background: Rectangle {
        color: row.down ? Theme.divider : (row.alternate ? Theme.rowAlternate : Theme.surface)
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.divider }
    }
    contentItem: RowLayout {
        spacing: 14
        Image {
            visible: row.iconSource.toString() !== ""
            source: row.iconSource
            sourceSize: Qt.size(32, 32)
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label { text: row.caption; textFormat: Text.PlainText; color: Theme.textPrimary; font.pixelSize: Theme.bodyText; Layout.fillWidth: true }
            Label {
                visible: row.detail !== ""
                text: row.detail
                textFormat: Text.PlainText
                color: Theme.textSecondary
                font.pixelSize: Theme.smallText
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }
        Image {
            visible: row.decorator.toString() !== ""
            source: row.decorator
            sourceSize: Qt.size(20, 20)
        }
    }
}
