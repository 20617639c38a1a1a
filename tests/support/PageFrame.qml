pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tovalin.Core as Core
import Tovalin.Ui

// One screen on its own, in the phone-shaped window, for pictures and page tests: the
// view's action bar, its page, its open pop-ups and toasts.
ApplicationWindow {
    id: frame
    required property Core.View view
    // The view's page, as the app finds it.
    required property url page
    required property Core.PopUpManager popUps
    required property Core.ToastQueue toasts
    width: 480
    height: 800
    visible: true
    font.family: "WenQuanYi Micro Hei"
    font.pixelSize: 15
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    color: Theme.background

    header: ActionBar {
        view: frame.view
        visible: frame.view.actionBarVisible && !frame.view.actionBarOverlay
    }
    Loader {
        id: page
        anchors.fill: parent
        Component.onCompleted: setSource(frame.page, { view: frame.view })
    }
    ActionBar {
        view: frame.view
        visible: frame.view.actionBarVisible && frame.view.actionBarOverlay
        anchors { left: parent.left; right: parent.right; top: parent.top }
        overlay: true
    }
    PopUpLayer { popUps: frame.popUps }
    ToastOverlay { toasts: frame.toasts }
    FocusFrame { window: frame }
}
