pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Tovalin.Core as Core

// The full-size picture, under the action bar: loaded with a progress bar, then fitted and
// centred; pinch, the wheel, + - 0 and a double click zoom, a finger drags. The view does the
// arithmetic.
Page {
    id: page
    required property Core.PreImageView view
    background: Rectangle { color: "black" }

    Binding { target: page.view; property: "viewWidth"; value: page.width; when: page.width > 0 }
    Binding { target: page.view; property: "viewHeight"; value: page.height; when: page.height > 0 }

    Item {
        id: group
        anchors.fill: parent
        clip: true

        Image {
            id: image
            objectName: "image"
            x: page.view.imageX
            y: page.view.imageY
            width: page.view.imageWidth
            height: page.view.imageHeight
            source: page.view.imgUrl
            asynchronous: true
            cache: false
            smooth: true
            Accessible.name: "图片"
            onProgressChanged: page.view.progressRatio(image.progress)
            onStatusChanged: if (status === Image.Ready)
                                 page.view.loaded(implicitWidth, implicitHeight)
        }

        PinchArea {
            objectName: "pictureArea"
            anchors.fill: parent
            focus: true
            activeFocusOnTab: true
            Accessible.role: Accessible.Graphic
            Accessible.name: "图片"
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
                Accessible.name: "拖动图片"
                onPressed: (mouse) => page.view.dragStarted(mouse.x, mouse.y)
                onPositionChanged: (mouse) => page.view.dragMoved(mouse.x, mouse.y)
                onReleased: page.view.dragEnded()
                onCanceled: page.view.dragEnded()
                onDoubleClicked: (mouse) => page.view.toggleActualSize(mouse.x, mouse.y)
                onWheel: (wheel) => page.view.wheelZoom(wheel.angleDelta.y, wheel.x, wheel.y)
            }
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: 8
        visible: page.view.loading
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

    FileDialog {
        id: saveDialog
        title: "保存图片"
        fileMode: FileDialog.SaveFile
        currentFile: "file:///" + page.view.suggestedFileName
        nameFilters: ["图片 (*.jpg *.jpeg *.png)"]
        onAccepted: page.view.saveTo(selectedFile)
    }
    Connections {
        target: page.view
        function onSaveFileRequested() { saveDialog.open() }
    }
}
