pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tovalin.Core as Core

// The remind contents: one check box per entry. The entries come back from the store, so
// each is drawn by a plain label of our own rather than the style's.
Page {
    id: page
    required property Core.RemindContentsView view
    background: Rectangle { color: Theme.background }
    ListView {
        id: list
        anchors.fill: parent
        anchors.topMargin: 12
        model: page.view.entries
        keyNavigationEnabled: true
        activeFocusOnTab: true
        focus: true
        delegate: CheckDelegate {
            // A screen reader's press or toggle does not reach the control by itself in this Qt.
            Accessible.onPressAction: { entry.toggle(); entry.toggled() }
            Accessible.onToggleAction: { entry.toggle(); entry.toggled() }
            id: entry
            required property int index
            required property Core.SettingInfoVO modelData
            width: list.width
            objectName: "remind" + entry.index
            text: entry.modelData.label
            checked: entry.modelData.isSelected
            Accessible.name: entry.text
            onToggled: page.view.tick(entry.index, entry.checked)
            contentItem: Label {
                text: entry.text
                textFormat: Text.PlainText
                font: entry.font
                color: entry.enabled ? entry.Material.foreground : entry.Material.hintTextColor
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                rightPadding: entry.indicator.width + entry.spacing
            }
            // A finger's row: Material's height, which its own background gave before.
            background: Rectangle {
                implicitHeight: 48
                color: entry.index % 2 ? Theme.rowAlternate : Theme.surface
            }
        }
    }
}
