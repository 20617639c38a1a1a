pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tovalin.Core as Core

// The general pop-up: title, message or choices, and up to two buttons.
Pane {
    id: pane
    required property Core.AlertPopupView popUp
    padding: 0
    Material.elevation: 6
    background: Rectangle { color: Theme.surface; radius: 10 }
    implicitHeight: column.implicitHeight
    // Announced when it opens, as an alert.
    Accessible.role: Accessible.AlertMessage
    Accessible.name: pane.popUp.titleInfo

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        Label {
            objectName: "titleInfo"
            Layout.fillWidth: true
            Layout.margins: 18
            text: pane.popUp.titleInfo
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            font.pixelSize: Theme.titleText
            font.bold: true
            color: Theme.textPrimary
            visible: text !== ""
        }
        Label {
            Layout.fillWidth: true
            Layout.leftMargin: 18
            Layout.rightMargin: 18
            Layout.bottomMargin: 18
            text: pane.popUp.shortInfo
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.textPrimary
            visible: text !== ""
        }
        Repeater {
            model: pane.popUp.choiceLabels
            delegate: AlertPopupViewInnerClass0 {
                required property int index
                required property string modelData
                Layout.fillWidth: true
                choiceIndex: index
                choiceText: modelData
                popUp: pane.popUp
            }
        }
        Rectangle {
            Layout.fillWidth: true
            height: 1
            color: Theme.divider
            visible: pane.popUp.isHaveButton
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 8
            visible: pane.popUp.isHaveButton
            Item { Layout.fillWidth: true }
            Button {
                id: cancelButton
                // A screen reader's press does not reach the click by itself in this Qt.
                Accessible.onPressAction: if (cancelButton.enabled) cancelButton.clicked()
                text: pane.popUp.cancelLabel
                visible: text !== ""
                flat: true
                Accessible.name: text
                onClicked: pane.popUp.cancelTapped()
            }
            Button {
                id: okButton
                // A screen reader's press does not reach the click by itself in this Qt.
                Accessible.onPressAction: if (okButton.enabled) okButton.clicked()
                text: pane.popUp.okLabel
                visible: text !== ""
                highlighted: true
                Accessible.name: text
                onClicked: pane.popUp.okTapped()
            }
        }
    }
}
