pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tovalin.Core as Core

// One view stack per tab; the selected tab's is shown.
StackLayout {
    id: stacks
    required property Core.Tovalin app
    currentIndex: Math.max(0, stacks.app.tabs.selectedIndex)

    Repeater {
        model: stacks.app.tabs.navigators
        delegate: NavigatorStack {
            required property Core.ViewNavigator modelData
            navigator: modelData
            app: stacks.app
        }
    }
}
