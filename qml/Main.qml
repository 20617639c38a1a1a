pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tovalin.Core as Core

// The phone-shaped window: the action bar of the active view, one stack per tab, the tab
// bar, the view menu, the pop-up layer, the toasts and the splash.
ApplicationWindow {
    id: window
    required property Core.Tovalin app
    required property Core.ToastQueue toasts
    required property url splashSource

    width: 480
    height: 800
    visible: true
    title: "Tovalin"
    font.family: "WenQuanYi Micro Hei"
    font.pixelSize: 15
    Material.theme: Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    color: Theme.background

    readonly property Core.View activeView: window.app.tabs.selectedNavigator
                                            ? window.app.tabs.selectedNavigator.activeView : null

    onWidthChanged: window.app.applicationWidth = width

    header: ActionBar {
        view: window.activeView
        visible: !splash.visible && window.activeView !== null && window.activeView.actionBarVisible
                 && !window.activeView.actionBarOverlay
    }

    StackLayout {
        id: tabStacks
        anchors.fill: parent
        currentIndex: Math.max(0, window.app.tabs.selectedIndex)
        Repeater {
            model: window.app.tabs.navigators
            delegate: NavigatorStack {
                required property Core.ViewNavigator modelData
                navigator: modelData
                app: window.app
            }
        }
    }

    ActionBar {
        // Views whose content uses the whole screen keep their action bar over it.
        view: window.activeView
        visible: !splash.visible && window.activeView !== null && window.activeView.actionBarVisible
                 && window.activeView.actionBarOverlay
        anchors { left: parent.left; right: parent.right; top: parent.top }
        overlay: true
    }

    footer: AppTabBar {
        app: window.app
        visible: !splash.visible && window.app.tabs.tabBarVisible
    }

    ViewMenuPanel { viewMenu: window.app.viewMenu }
    PopUpLayer { popUps: window.app.popUps }
    ToastOverlay { toasts: window.toasts }
    FocusFrame { window: window }

    SplashScreen {
        id: splash
        anchors.fill: parent
        source: window.splashSource
        minimumMs: window.app.splashMinimumMs
        z: 1000
    }

    Component.onCompleted: {
        window.app.applicationWidth = width
        window.app.creationComplete()
    }
}
