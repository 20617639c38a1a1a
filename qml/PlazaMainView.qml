pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tovalin.Core as Core

// The plaza tab: a static picture.
Page {
    id: page
    required property Core.PlazaMainView view
    background: Rectangle { color: Theme.background }

    Image {
        objectName: "plazaPicture"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 360)
        height: width
        source: page.view.picture
        sourceSize.width: width
        sourceSize.height: height
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        Accessible.name: qsTr("广场")
    }
}
