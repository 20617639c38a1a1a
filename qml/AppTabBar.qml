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
    Material.accent: Theme.primaryText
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
            Material.foreground: tab.selected ? Theme.primaryText : Theme.textSecondary
            Accessible.name: bar.app.tabAccessibleNames[tab.index] ?? tab.modelData
            // A tab takes no press from a screen reader by itself.
            Accessible.onPressAction: bar.app.tabs.setSelectedIndex(tab.index)
            Rectangle {
                id: badgeMark
                // The tab's badge: on the feed, how many new posts are waiting.
                objectName: "tabBadge" + tab.index
                readonly property string badge: bar.app.tabBadges[tab.index] ?? ""
                visible: badge !== ""
                x: tab.width / 2 + 6
                y: 4
                height: 18
                width: Math.max(height, badgeText.implicitWidth + 8)
                radius: height / 2
                color: Theme.newMark
                Label {
                    id: badgeText
                    anchors.centerIn: parent
                    text: badgeMark.badge
                    textFormat: Text.PlainText
                    color: Theme.textOnPrimary
                    font.pixelSize: 11
                    font.bold: true
                }
            }
            onClicked: bar.app.tabs.setSelectedIndex(tab.index)
            // The arrows move along the tabs; Enter or Space picks one.
            Keys.onLeftPressed: bar.focusTab(tab.index - 1)
            Keys.onRightPressed: bar.focusTab(tab.index + 1)
        }
    }
}
