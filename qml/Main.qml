pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tovalin.Core as Core

// The app's window: the action bar of the active view, one stack per tab, the tab
// bar, the view menu, the pop-up layer, the toasts and the splash.
ApplicationWindow {
    id: window
    required property Core.Tovalin app
    required property Core.ToastQueue toasts
    required property url splashSource

    // The start-up places and shows the window: the desktop's 480 x 800, resizable, or the
    // whole of a phone's screen.
    width: 480
    height: 800
    title: "Tovalin"
    font.family: "WenQuanYi Micro Hei"
    font.pixelSize: 15
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    color: Theme.background

    // Everything but the splash is built once the splash is on screen: the first frame shows
    // the splash alone. The parts are loaded by name, so that not even their files are read
    // before that frame.
    property bool viewsBuilt: false
    onViewsBuiltChanged: {
        tabStacks.setSource("TabStacks.qml", { app: window.app })
        actionBar.setSource("ActionBar.qml", { view: window.activeView })
        overlayBar.setSource("ActionBar.qml", { view: window.activeView, overlay: true })
        tabBar.setSource("AppTabBar.qml", { app: window.app })
        layers.setSource("WindowLayers.qml", { app: window.app, toasts: window.toasts, window: window })
    }

    readonly property Core.View activeView: window.app.tabs.selectedNavigator
                                            ? window.app.tabs.selectedNavigator.activeView : null

    onWidthChanged: window.app.applicationWidth = width

    header: Loader {
        id: actionBar
        visible: actionBar.status === Loader.Ready && !splash.visible && window.activeView !== null
                 && window.activeView.actionBarVisible && !window.activeView.actionBarOverlay
    }

    // Qt's own on-screen keyboard is drawn in the window (the start-up's choice).
    property bool virtualKeyboard: false
    // How much of the window's bottom an on-screen keyboard covers: the pages give it up, as
    // the app resizes for the soft keyboard. Qt's own keyboard is measured where it is drawn;
    // another input method tells its keyboard's place on the screen.
    readonly property real keyboardCover: {
        if (keyboard.item !== null && keyboard.item.visible)
            return keyboard.height
        const keys = Qt.inputMethod.keyboardRectangle
        if (!Qt.inputMethod.visible || keys.height <= 0)
            return 0
        return Math.max(0, window.height - window.contentItem.mapFromGlobal(keys.x, keys.y).y
                                          - (window.header ? window.header.height : 0))
    }

    Loader {
        id: tabStacks
        anchors.fill: parent
        // The tab bar, when it shows, lies under the keyboard first.
        anchors.bottomMargin: Math.max(0, window.keyboardCover - (tabBar.visible ? tabBar.height : 0))
        // Under the open view menu the pages take no touch: the finger that lifted on a menu
        // entry also tapped the post row beneath it.
        enabled: !window.app.viewMenu.isOpen
    }

    Loader {
        // Views whose content uses the whole screen keep their action bar over it.
        id: overlayBar
        visible: overlayBar.status === Loader.Ready && !splash.visible && window.activeView !== null
                 && window.activeView.actionBarVisible && window.activeView.actionBarOverlay
        anchors { left: parent.left; right: parent.right; top: parent.top }
    }

    // Both action bars show the active view as it changes.
    Binding {
        target: actionBar.item
        property: "view"
        value: window.activeView
        when: actionBar.item !== null
    }
    Binding {
        target: overlayBar.item
        property: "view"
        value: window.activeView
        when: overlayBar.item !== null
    }

    footer: Loader {
        id: tabBar
        visible: tabBar.status === Loader.Ready && !splash.visible && window.app.tabs.tabBarVisible
    }

    Loader {
        id: layers
        anchors.fill: parent
    }

    Loader {
        id: keyboard
        // Along the window's bottom, over the tab bar; as tall as the keyboard.
        parent: window.contentItem.parent
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        z: 900
        active: window.virtualKeyboard
        source: "VirtualKeyboardPanel.qml"
    }

    SplashScreen {
        id: splash
        anchors.fill: parent
        source: window.splashSource
        minimumMs: window.app.splashMinimumMs
        z: 1000
    }

    Component.onCompleted: window.app.applicationWidth = width
}
