import QtQuick
import QtQuick.Controls

// The page of a screen whose own page is not there yet.
Page {
    required property var view
    background: Rectangle { color: Theme.background }
    Label {
        anchors.centerIn: parent
        text: view ? view.title : ""
        textFormat: Text.PlainText
        color: Theme.textSecondary
        font.pixelSize: 20
    }
}
