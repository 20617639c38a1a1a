pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tovalin.Core as Core

// The page of a screen whose own page is not there yet.
Page {
    id: page
    required property Core.View view
    background: Rectangle { color: Theme.background }
    Label {
        anchors.centerIn: parent
        text: page.view ? page.view.title : ""
        textFormat: Text.PlainText
        color: Theme.textSecondary
        font.pixelSize: 20
    }
}
