pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tovalin.Core as Core

// The four tabs, each with its normal and selected icon.
TabBar {
    id: bar
    required property Core.Tovalin app
    currentIndex: Math.max(0, bar.app.tabs.selectedIndex)
    Material.background: Theme.surface
    Material.accent: Theme.primary
    height: Theme.tabBarHeight

    function focusTab(index: int) {
        const tab = bar.itemAt((index + bar.count) % bar.count)
        if (tab)
            tab.forceActiveFocus(Qt.TabFocusReason)
    }

    Repeater {
        model: bar.app.tabLabels
        delegate: TabButton {
            id: tab
            required property int index
            required property string modelData
            readonly property bool selected: bar.app.tabs.selectedIndex === tab.index
            text: tab.modelData
            display: AbstractButton.TextUnderIcon
            icon.source: tab.selected ? bar.app.tabSelectedIcons[tab.index] : bar.app.tabIcons[tab.index]
            icon.color: "transparent"
            icon.width: 26
            icon.height: 26
            font.pixelSize: Theme.smallText
            Material.foreground: tab.selected ? Theme.primary : Theme.textSecondary
            Accessible.name: tab.modelData
            onClicked: bar.app.tabs.setSelectedIndex(tab.index)
            // The arrows move along the tabs; Enter or Space picks one.
            Keys.onLeftPressed: bar.focusTab(tab.index - 1)
            Keys.onRightPressed: bar.focusTab(tab.index + 1)
        }
    }
}
