pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tovalin.Core as Core

// One action-bar button: its icon when it has one, else its text. The action goes when its
// view is deleted, which may be before the bar's list of actions changes: a button without
// one shows nothing and does nothing.
ToolButton {
    id: button
    required property Core.ViewAction viewAction
    readonly property bool hasIcon: button.viewAction !== null && String(button.viewAction.icon) !== ""
    text: button.viewAction === null || button.hasIcon ? "" : button.viewAction.text
    icon.source: button.viewAction === null ? "" : button.viewAction.icon
    icon.color: "transparent"
    icon.width: 26
    icon.height: 26
    enabled: button.viewAction !== null && button.viewAction.enabled
    font.pixelSize: 15
    display: button.hasIcon ? AbstractButton.IconOnly : AbstractButton.TextOnly
    // A word needs room from the window's edge and a hover shape wider than itself.
    leftPadding: button.hasIcon ? 6 : 12
    rightPadding: button.hasIcon ? 6 : 12
    Accessible.name: button.viewAction === null ? "" : button.viewAction.accessibleName
    // The name shows to a resting pointer only; after a tap it would cover the page's text.
    property bool tapped: false
    onHoveredChanged: if (!button.hovered) button.tapped = false
    ToolTip.visible: button.hasIcon && button.hovered && !button.pressed && !button.tapped
    ToolTip.delay: 700
    ToolTip.text: button.viewAction === null ? "" : button.viewAction.text
    onClicked: {
        button.tapped = true
        if (button.viewAction !== null)
            button.viewAction.trigger()
    }
    // A screen reader's press does not reach a tool button's click in this Qt.
    Accessible.onPressAction: if (button.enabled) button.viewAction.trigger()
}
