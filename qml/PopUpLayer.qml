pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tovalin.Core as Core

// Draws every open pop-up with the page named as its class, centred when it asks to be.
Item {
    id: layer
    required property Core.PopUpManager popUps
    anchors.fill: parent

    Repeater {
        model: layer.popUps.openPopUps
        // A Repeater makes Items only: each pop-up sits in an empty holder.
        delegate: Item {
            id: holder
            required property Core.PopUpContainer modelData
            // Pop-up pages sit beside this file.
            readonly property url page: Qt.resolvedUrl(holder.modelData.popUpName + ".qml")
            Popup {
                id: frame
                readonly property Core.PopUpContainer popUp: holder.modelData
                parent: Overlay.overlay
                modal: frame.popUp.isModal
                // A modal pop-up takes the keyboard's focus while it is open.
                focus: frame.popUp.isModal
                visible: true
                closePolicy: Popup.NoAutoClose
                padding: 0
                // Asked-for sizes were taken from the window as it was: a turned or smaller
                // window keeps the pop-up inside it.
                readonly property real room: parent ? parent.width - 2 * frame.edge : 480
                readonly property real roomY: parent ? parent.height - 2 * frame.edge : 800
                readonly property real edge: 8
                width: Math.min(frame.popUp.width > 0 ? frame.popUp.width : frame.room, frame.room)
                height: Math.min(frame.popUp.height > 0 ? frame.popUp.height : implicitHeight, frame.roomY)
                x: parent ? (parent.width - width) / 2 : 0
                y: parent ? (frame.popUp.centered ? (parent.height - height) / 2 : 0) : 0
                contentItem: Loader {
                    Component.onCompleted: setSource(holder.page, { popUp: frame.popUp })
                }
            }
        }
    }
}
