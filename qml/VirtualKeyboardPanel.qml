import QtQuick
import QtQuick.VirtualKeyboard

// Qt's own on-screen keyboard along the window's bottom, for sessions whose shell offers
// none the app can talk to. Loaded only when the app was started to use it.
InputPanel {
    id: panel
    objectName: "virtualKeyboard"
    visible: panel.active
}
