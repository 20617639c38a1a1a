pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tovalin.Core as Core

// One choice of the alert pop-up: a plain label that fills the row. The label is our own: the
// style's reads markup in whatever text a caller gives, and a picture in it crashes the app.
ItemDelegate {
    // A screen reader's press does not reach the click by itself in this Qt.
    Accessible.onPressAction: if (choice.enabled) choice.clicked()
    id: choice
    required property Core.AlertPopupView popUp
    required property int choiceIndex
    required property string choiceText
    focusPolicy: Qt.StrongFocus
    text: choice.choiceText
    Accessible.name: choice.choiceText
    contentItem: Label {
        text: choice.text
        textFormat: Text.PlainText
        font: choice.font
        color: choice.enabled ? choice.Material.foreground : choice.Material.hintTextColor
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
    onClicked: choice.popUp.choiceTapped(choice.choiceIndex)
}
