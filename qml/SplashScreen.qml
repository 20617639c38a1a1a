pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// The splash: its image zoomed to fill, kept at least minimumMs.
Rectangle {
    id: splash
    property url source
    property int minimumMs: 4000
    color: Theme.primary
    visible: true

    Image {
        anchors.fill: parent
        source: splash.source
        fillMode: Image.PreserveAspectCrop
        // Decoded beside the first frame, which shows the splash's colour at once.
        asynchronous: true
        sourceSize.width: width
        sourceSize.height: height
        visible: String(splash.source) !== ""
    }
    Label {
        anchors.centerIn: parent
        visible: String(splash.source) === ""
        text: "Tovalin"
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 40
        font.bold: true
    }
    Timer {
        interval: splash.minimumMs
        running: true
        onTriggered: splash.visible = false
    }
}
