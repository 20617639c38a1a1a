pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tovalin.Core as Core

// The font-size choices with a sample of the chosen size.
Page {
    id: page
    required property Core.FontSizeSettingView view
    background: Rectangle { color: Theme.background }
    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        ChoicePage {
            // Inside this page it is no page of its own: its choices read as this page's.
            Accessible.ignored: true
            focus: true
            choices: page.view.ac
            onChosen: (id) => page.view.choose(id)
            Layout.fillWidth: true
            Layout.preferredHeight: page.view.ac.length * 52 + 12
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.margins: 16
            implicitHeight: sample.implicitHeight + 32
            radius: 8
            color: Theme.surface
            border.color: Theme.divider
            Label {
                id: sample
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 16 }
                text: qsTr("明天上午九点召开家长会，请各位家长准时参加。")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: page.view.infoFontSize > 0 ? page.view.infoFontSize : 16
                color: Theme.textPrimary
                Accessible.name: qsTr("字体示例")
            }
        }
        // Light or dark, or as the system prefers: applies at once, apart from the size.
        Label {
            Layout.leftMargin: 16
            Layout.topMargin: 8
            text: Core.Appearance.caption
            textFormat: Text.PlainText
            color: Theme.textSecondary
            font.pixelSize: Theme.smallText
        }
        RowLayout {
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            spacing: 0
            Repeater {
                model: Core.Appearance.modeLabels
                delegate: RadioButton {
                    id: mode
                    required property int index
                    required property string modelData
                    objectName: "appearance" + mode.index
                    text: mode.modelData
                    checked: Core.Appearance.mode === mode.index
                    Accessible.name: mode.modelData
                    // A screen reader's press does not reach the choice by itself in this Qt.
                    Accessible.onPressAction: mode.clicked()
                    onClicked: Core.Appearance.setMode(mode.index)
                }
            }
        }
        Item { Layout.fillHeight: true }
    }
}
