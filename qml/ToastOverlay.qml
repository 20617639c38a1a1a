import QtQuick
import QtQuick.Controls

// The toast of the moment, near the bottom of the window.
Rectangle {
    id: toast
    required property var toasts
    parent: Overlay.overlay
    z: 2000
    visible: opacity > 0
    opacity: toasts.showing ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 180 } }
    radius: 20
    color: "#E6323232"
    width: Math.min(label.implicitWidth + 40, (parent ? parent.width : 480) - 48)
    height: label.implicitHeight + 20
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height - 96 : 0

    Label {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, toast.width - 40)
        text: toast.toasts.current
        textFormat: Text.PlainText
        color: "white"
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 14
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }
}
