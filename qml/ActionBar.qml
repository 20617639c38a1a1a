pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tovalin.Core as Core

// The action bar of a view: its navigation buttons on the left, its title, its actions.
ToolBar {
    id: bar
    property Core.View view: null
    property bool overlay: false
    height: Theme.actionBarHeight
    Material.background: overlay ? "#99000000" : Theme.primary
    Material.foreground: Theme.textOnPrimary

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        spacing: 0

        Repeater {
            model: bar.view ? bar.view.navigationActions : []
            delegate: ActionButton { required property Core.ViewAction modelData; viewAction: modelData }
        }
        Label {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            text: bar.view ? bar.view.title : ""
            textFormat: Text.PlainText
            font.pixelSize: Theme.titleText
            font.bold: true
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            Accessible.role: Accessible.TitleBar
        }
        Repeater {
            model: bar.view ? bar.view.actionContent : []
            delegate: ActionButton { required property Core.ViewAction modelData; viewAction: modelData }
        }
    }
}
