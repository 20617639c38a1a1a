pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tovalin.Core as Core

// A list of radio choices of which one is marked (interval and font size): it tells which
// choice was picked, the view decides.
Page {
    id: page
    required property var choices // SettingInfoVO records
    signal chosen(int id)
    background: Rectangle { color: Theme.background }
    ListView {
        id: list
        anchors.fill: parent
        anchors.topMargin: 12
        model: page.choices
        keyNavigationEnabled: true
        activeFocusOnTab: true
        focus: true
        delegate: RadioDelegate {
            // A screen reader's press does not reach the choice by itself in this Qt.
            Accessible.onPressAction: choice.clicked()
            id: choice
            required property int index
            required property Core.SettingInfoVO modelData
            width: list.width
            height: 52
            objectName: "choice" + choice.modelData.siId
            text: choice.modelData.label
            checked: choice.modelData.isSelected
            Accessible.name: text
            onClicked: page.chosen(choice.modelData.siId)
            background: Rectangle {
                color: choice.index % 2 ? Theme.rowAlternate : Theme.surface
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.divider }
            }
        }
    }
}
