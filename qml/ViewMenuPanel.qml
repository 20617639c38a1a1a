pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tovalin.Core as Core

// The view menu: the active view's entries, opened and closed by the menu key.
Popup {
    id: menu
    objectName: "viewMenuPanel"
    required property Core.ViewMenu viewMenu
    parent: Overlay.overlay
    width: parent ? parent.width : 480
    x: 0
    y: parent ? parent.height - height : 0
    // As tall as its entries: the height the pop-up worked out itself was left behind when
    // the window changed size at some device pixel ratios.
    height: entries.implicitHeight
    padding: 0
    modal: true
    focus: true
    visible: menu.viewMenu.isOpen
    onClosed: menu.viewMenu.close()
    Material.elevation: 8

    Column {
        id: entries
        width: menu.availableWidth
        Repeater {
            // Only while open: the entries belong to the active view, which may go away
            // (signing out) once the menu has closed.
            model: menu.viewMenu.isOpen ? menu.viewMenu.items : []
            delegate: ItemDelegate {
                // A screen reader's press does not reach the click by itself in this Qt.
                Accessible.onPressAction: if (entry.enabled) entry.clicked()
                id: entry
                required property int index
                required property Core.ViewAction modelData
                readonly property bool isCurrent: entry.index === menu.viewMenu.currentIndex
                objectName: "menuEntry" + entry.index
                width: menu.width
                focusPolicy: Qt.StrongFocus
                // One highlight: the current entry, which has the keyboard's focus. An entry
                // under the pointer lights no second one; a press still shows where it lands.
                focus: entry.isCurrent
                highlighted: entry.isCurrent
                hoverEnabled: false
                onIsCurrentChanged: if (entry.isCurrent) entry.forceActiveFocus()
                onActiveFocusChanged: if (entry.activeFocus) menu.viewMenu.currentIndex = entry.index
                Keys.onUpPressed: menu.viewMenu.moveCurrent(-1)
                Keys.onDownPressed: menu.viewMenu.moveCurrent(1)
                // An entry whose view went while the menu was open shows nothing.
                text: entry.modelData === null ? "" : entry.modelData.text
                icon.source: entry.modelData === null ? "" : entry.modelData.icon
                icon.color: "transparent"
                Accessible.name: entry.modelData === null ? "" : entry.modelData.accessibleName
                onClicked: menu.viewMenu.trigger(entry.index)
            }
        }
    }
}
