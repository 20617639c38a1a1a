pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A row of a settings list: an optional icon, a caption, an optional second line and the
// decorator at its end.
ItemDelegate {
    // A screen reader's press does not reach the click by itself in this Qt.
    Accessible.onPressAction: if (row.enabled) row.clicked()
    id: row
    property url iconSource
    property string caption
    property string detail
    property url decorator
    property bool alternate: false
    implicitHeight: row.detail !== "" ? 68 : 56
    Accessible.name: row.caption
    background: Rectangle {
        color: row.down ? Theme.divider : (row.alternate ? Theme.rowAlternate : Theme.surface)
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.divider }
    }
    contentItem: RowLayout {
        spacing: 14
        Image {
            visible: String(row.iconSource) !== ""
            source: row.iconSource
            sourceSize.width: 32
            sourceSize.height: 32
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
            visible: String(row.decorator) !== ""
            source: row.decorator
            sourceSize.width: 20
            sourceSize.height: 20
        }
    }
}
