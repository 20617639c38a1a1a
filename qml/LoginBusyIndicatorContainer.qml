pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tovalin.Core as Core

// The sign-in busy pop-up: a spinning indicator beside the status line, filling its size.
Pane {
    id: pane
    required property Core.LoginBusyIndicatorContainer popUp
    padding: 12
    Material.elevation: 6
    background: Rectangle { color: Theme.surface; radius: 10 }
    Accessible.name: pane.popUp.statusInfo

    RowLayout {
        anchors.centerIn: parent
        spacing: 14
        BusyIndicator {
            running: pane.popUp.isOpen
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            Accessible.name: pane.popUp.statusInfo
        }
        Label {
            objectName: "statusInfo"
            text: pane.popUp.statusInfo
            textFormat: Text.PlainText
            font.pixelSize: Theme.bodyText
            color: Theme.textPrimary
        }
    }
}
