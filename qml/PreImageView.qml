pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tovalin.Core as Core

// The full-size picture, under the action bar: loaded with a progress bar, then fitted and
// centred; pinch, the wheel, + - 0 and a double click zoom, a finger drags. The view does the
// arithmetic and the decoding: the whole picture as the screen shows it, and a sharper part
// of it over the whole while zoomed in.
Page {
    id: page
    required property Core.PreImageView view
    background: Rectangle { color: "black" }

    Binding { target: page.view; property: "viewWidth"; value: page.width; when: page.width > 0 }
    Binding { target: page.view; property: "viewHeight"; value: page.height; when: page.height > 0 }
    Binding { target: page.view; property: "devicePixelRatio"; value: page.Screen.devicePixelRatio; when: page.Screen.devicePixelRatio > 0 }

    Item {
        id: group
        anchors.fill: parent
        clip: true

        Item {
            id: image
            objectName: "image"
            x: page.view.imageX
            y: page.view.imageY
            width: page.view.imageWidth
            height: page.view.imageHeight
            visible: !page.view.loading
            Accessible.name: qsTr("图片")

            Core.PictureItem {
                objectName: "wholePicture"
                anchors.fill: parent
                picture: page.view.picture
            }
            Core.PictureItem {
                id: detail
                objectName: "detailPicture"
                x: image.width * detail.picture.part.x
                y: image.height * detail.picture.part.y
                width: image.width * detail.picture.part.width
                height: image.height * detail.picture.part.height
                visible: detail.picture.ready
                picture: page.view.detail
            }
        }

        PinchArea {
            objectName: "pictureArea"
            anchors.fill: parent
            focus: true
            activeFocusOnTab: true
            Accessible.role: Accessible.Graphic
            Accessible.name: qsTr("图片")
            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_Plus || event.key === Qt.Key_Equal)
                    page.view.zoomIn()
                else if (event.key === Qt.Key_Minus)
                    page.view.zoomOut()
                else if (event.key === Qt.Key_0)
                    page.view.zoomToFit()
                else
                    return
                event.accepted = true
            }
            property real lastScale: 1
            onPinchStarted: { lastScale = 1; page.view.zoomBegan() }
            onPinchUpdated: (pinch) => {
                const f = pinch.scale / lastScale
                lastScale = pinch.scale
                page.view.zoomUpdated(f, f, pinch.center.x, pinch.center.y)
            }
            onPinchFinished: page.view.zoomEnded()

            MouseArea {
                anchors.fill: parent
                Accessible.name: qsTr("拖动图片")
                onPressed: (mouse) => page.view.dragStarted(mouse.x, mouse.y)
                onPositionChanged: (mouse) => page.view.dragMoved(mouse.x, mouse.y)
                onReleased: page.view.dragEnded()
                onCanceled: page.view.dragEnded()
                onDoubleClicked: (mouse) => page.view.toggleActualSize(mouse.x, mouse.y)
                onWheel: (wheel) => page.view.wheelZoom(wheel.angleDelta.y, wheel.x, wheel.y)
            }
        }
    }

    Label {
        objectName: "failureText"
        anchors.centerIn: parent
        width: page.width - 48
        visible: page.view.failed
        text: page.view.failureText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: "white"
        font.pixelSize: Theme.bodyText
    }

    Column {
        anchors.centerIn: parent
        spacing: 8
        visible: page.view.loading && !page.view.failed
        Label {
            objectName: "loadValue"
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.view.loadValue
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: Theme.bodyText
        }
        Rectangle {
            id: track
            width: page.width * 0.6
            height: 6
            radius: 3
            color: "#555555"
            Rectangle {
                objectName: "fill"
                width: track.width * page.view.fillRatio
                height: parent.height
                radius: 3
                color: Theme.primary
            }
        }
    }
}
