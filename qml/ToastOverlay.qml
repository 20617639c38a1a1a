pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tovalin.Core as Core

// The toast of the moment, near the bottom of the window. The text's width follows the
// window only, and the box follows the text: sizes never depend on each other both ways.
Rectangle {
    id: toast
    required property Core.ToastQueue toasts
    readonly property real room: (parent ? parent.width : 480) - 88
    parent: Overlay.overlay
    z: 2000
    visible: opacity > 0
    opacity: toast.toasts.showing ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 180 } }
    radius: 20
    color: "#E6323232"
    width: label.width + 40
    height: label.height + 20
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height - 96 : 0
    // A screen reader speaks it as it comes on screen (a text item cannot take the role).
    Accessible.role: Accessible.AlertMessage
    Accessible.name: toast.toasts.current

    Label {
        id: label
        x: 20
        y: 10
        width: Math.max(0, Math.min(implicitWidth, toast.room))
        text: toast.toasts.current
        textFormat: Text.PlainText
        color: "white"
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 14
        Accessible.ignored: true
    }
}
