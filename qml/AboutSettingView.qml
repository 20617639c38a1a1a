pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tovalin.Core as Core

// The about view: the logo and the installed version.
Page {
    id: page
    required property Core.AboutSettingView view
    background: Rectangle { color: Theme.background }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 16
        Image {
            Layout.alignment: Qt.AlignHCenter
            source: page.view.aboutLogo
            sourceSize.width: 128
            sourceSize.height: 128
            asynchronous: true
            Accessible.name: "Tovalin"
        }
        Label {
            objectName: "versionText"
            Layout.alignment: Qt.AlignHCenter
            text: page.view.versionText
            textFormat: Text.PlainText
            color: Theme.textSecondary
            Accessible.name: text
        }
    }
}
