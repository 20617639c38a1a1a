pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tovalin.Core as Core

// The update pop-up: the information panel (title, release note, where a Linux system's
// update comes from, iPhone address or where the package was saved) or the download's
// progress panel, and the two buttons that stay in both.
Pane {
    id: pane
    required property Core.AppUpdateView popUp
    readonly property bool showsProgress: pane.popUp.curState === "proState"
    padding: 0
    implicitWidth: pane.popUp.width > 0 ? pane.popUp.width : 384
    implicitHeight: 240
    Material.elevation: 6
    background: Rectangle { color: Theme.surface; radius: 10 }
    Accessible.role: Accessible.AlertMessage
    Accessible.name: pane.popUp.titleInfo

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            id: infoPanel
            objectName: "infoPanel"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 16
            spacing: 8
            visible: !pane.showsProgress

            Label {
                objectName: "titleLabel"
                Layout.fillWidth: true
                text: pane.popUp.titleInfo
                textFormat: Text.PlainText
                font.pixelSize: Theme.titleText
                font.bold: true
                color: Theme.textPrimary
                elide: Text.ElideRight
                Accessible.name: text
            }
            ScrollView {
                id: noteScroll
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                contentWidth: availableWidth

                ColumnLayout {
                    width: noteScroll.availableWidth
                    spacing: 6
                    Label {
                        objectName: "noteLabel"
                        Layout.fillWidth: true
                        text: pane.popUp.releaseNote
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.bodyText
                        color: Theme.textPrimary
                        Accessible.name: text
                    }
                    Label {
                        objectName: "systemNote"
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: pane.popUp.systemNote
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.bodyText
                        color: Theme.textSecondary
                        Accessible.name: text
                    }
                    TextEdit {
                        objectName: "savedPath"
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: pane.popUp.savedPath
                        textFormat: TextEdit.PlainText
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.WrapAnywhere
                        font.pixelSize: Theme.bodyText
                        color: Theme.primaryText
                        Accessible.name: text
                    }
                    TextEdit {
                        objectName: "iosAddress"
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: pane.popUp.uUrl
                        textFormat: TextEdit.PlainText
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.WrapAnywhere
                        font.pixelSize: Theme.bodyText
                        color: Theme.primaryText
                        Accessible.name: text
                    }
                }
            }
        }

        ColumnLayout {
            id: progressPanel
            objectName: "progressPanel"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 16
            spacing: 10
            visible: pane.showsProgress

            Item { Layout.fillHeight: true }
            Rectangle {
                id: track
                objectName: "progressTrack"
                Layout.fillWidth: true
                implicitHeight: 10
                radius: 5
                color: Theme.divider

                Rectangle {
                    objectName: "progressFill"
                    width: track.width * Math.max(0, Math.min(1, pane.popUp.progress))
                    height: track.height
                    radius: track.radius
                    color: Theme.primary
                }
            }
            Label {
                objectName: "percentLabel"
                Layout.alignment: Qt.AlignHCenter
                text: pane.popUp.loadValue
                textFormat: Text.PlainText
                font.pixelSize: Theme.bodyText
                color: Theme.textSecondary
                Accessible.name: text
            }
            Item { Layout.fillHeight: true }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.divider
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 8
            Item { Layout.fillWidth: true }
            Button {
                id: cancelButton
                // A screen reader's press does not reach the click by itself in this Qt.
                Accessible.onPressAction: if (cancelButton.enabled) cancelButton.clicked()
                objectName: "cancelButton"
                text: pane.popUp.cancelLabel
                flat: true
                Accessible.name: text
                onClicked: pane.popUp.cancelAction()
            }
            Button {
                id: updateButton
                // A screen reader's press does not reach the click by itself in this Qt.
                Accessible.onPressAction: if (updateButton.enabled) updateButton.clicked()
                objectName: "updateButton"
                visible: pane.popUp.updateOffered
                text: pane.popUp.updateLabel
                highlighted: true
                Accessible.name: text
                onClicked: pane.popUp.updateAction()
            }
        }
    }
}
