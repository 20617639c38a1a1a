pragma ComponentBehavior: Bound
import QtQuick
import Tovalin.Core as Core

// One thumbnail of a row's grid, loaded in the background at its display size. Taps go to
// the row.
Rectangle {
    id: cell
    property string item
    color: Theme.pictureFrame

    Core.ImageIRenderer { id: logic; data: cell.item }

    Image {
        Accessible.ignored: true
        anchors.fill: parent
        source: logic.source
        asynchronous: true
        sourceSize.width: width
        sourceSize.height: height
        fillMode: Image.PreserveAspectCrop
        clip: true
    }
}
