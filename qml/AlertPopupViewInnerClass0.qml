import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// One choice of the alert pop-up: a plain label that fills the row. The label is our own: the
// style's reads markup in whatever text a caller gives, and a picture in it crashes the app.
ItemDelegate {
    id: choice
    required property int index
    required property string modelData
    property var popUp
    text: modelData
    Accessible.name: modelData
    contentItem: Label {
        text: choice.text
        textFormat: Text.PlainText
        font: choice.font
        color: choice.enabled ? choice.Material.foreground : choice.Material.hintTextColor
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
    onClicked: popUp.choiceTapped(index)
}
