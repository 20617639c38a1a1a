pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tovalin.Core as Core

// The post detail: texts, date strip and pictures in a scrolling area, the comment panel at
// the bottom. Holding the post opens the operations pop-up (the view times the press); with
// the keyboard, Enter on the text does. The arrows and page keys scroll the text.
Page {
    id: page
    required property Core.TovInfoView view
    background: Rectangle { color: Theme.background }

    // Scrolls the text by dy, within its ends.
    function scrollBy(dy: real) {
        const end = Math.max(0, content.contentHeight - content.height)
        content.contentY = Math.max(0, Math.min(end, content.contentY + dy))
    }
    // Scrolls until the item shows whole (or its top does, when it is taller than the view).
    function reveal(item: Item) {
        const top = item.mapToItem(content.contentItem, 0, 0).y
        if (top < content.contentY)
            page.scrollBy(top - 8 - content.contentY)
        else if (top + item.height > content.contentY + content.height)
            page.scrollBy(Math.min(top - 8, top + item.height + 8 - content.height) - content.contentY)
    }

    Binding { target: page.view; property: "width"; value: page.width; when: page.width > 0 }

    // A touch anywhere while the pop-up is open closes it.
    Connections {
        target: page.Overlay.overlay
        function onPressed() { page.view.stageTouched() }
    }

    Flickable {
        id: content
        objectName: "content"
        // The post ends where the comment panel begins, also while the panel is raised.
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: Math.max(0, panel.y)
        contentHeight: column.implicitHeight + 24
        clip: true
        focus: true
        activeFocusOnTab: true
        Accessible.role: Accessible.Document
        Accessible.name: qsTr("正文内容")
        Keys.onUpPressed: page.scrollBy(-48)
        Keys.onDownPressed: page.scrollBy(48)
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_PageUp || event.key === Qt.Key_PageDown)
                page.scrollBy((event.key === Qt.Key_PageUp ? -0.9 : 0.9) * content.height)
            else if (event.key === Qt.Key_Home || event.key === Qt.Key_End)
                page.scrollBy(event.key === Qt.Key_Home ? -content.contentHeight : content.contentHeight)
            else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                page.view.showAlertContainer()
            else
                return
            event.accepted = true
        }

        TapHandler {
            id: hold
            onPressedChanged: hold.pressed ? page.view.contentPressed() : page.view.contentReleased()
        }

        // The post for a screen reader: it reads whole, and its laud, favourite, comment and
        // copy are actions of it, which a sighted user reaches by the bars or a long press.
        Core.AccessibleActions {
            objectName: "postElement"
            x: column.x
            y: column.y
            width: column.width
            height: column.implicitHeight
            actions: page.view.postActions
            Accessible.role: Accessible.Section
            Accessible.name: page.view.accessibleText
            onActionTriggered: (action) => page.view.postAction(action)
        }

        ColumnLayout {
            id: column
            x: 16
            y: 12
            width: content.width - 32
            spacing: 10

            Label {
                objectName: "userName"
                Layout.fillWidth: true
                text: page.view.msgBlog ? page.view.msgBlog.userName : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: Theme.titleText
                font.bold: true
                color: Theme.textPrimary
            }
            DateInfoComponent {
                Layout.fillWidth: true
                info: page.view.dateInfo
            }
            Label {
                objectName: "blogText"
                Layout.fillWidth: true
                text: page.view.msgBlog ? page.view.msgBlog.blogText : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: page.view.infoFontSize
                lineHeight: 1.3
                color: Theme.textPrimary
            }
            Repeater {
                model: page.view.pictures
                delegate: Image {
                    id: picture
                    required property string modelData
                    required property int index
                    objectName: "picture" + picture.index
                    // The row's width, up to one and a half times the picture's own.
                    Layout.preferredWidth: Math.min(column.width, 480)
                    Layout.preferredHeight: picture.status === Image.Ready && picture.implicitWidth > 0
                                            ? picture.width * picture.implicitHeight / picture.implicitWidth : 200
                    Layout.alignment: Qt.AlignHCenter
                    source: picture.modelData
                    asynchronous: true
                    sourceSize.width: 320
                    fillMode: Image.PreserveAspectFit
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("图片%1").arg(picture.index + 1)
                    // Under the raised comment panel a picture is out of reach.
                    activeFocusOnTab: page.view.panelTarget !== "up"
                    onActiveFocusChanged: if (picture.activeFocus) page.reveal(picture)
                    Keys.onReturnPressed: page.view.pictureTapped(picture.modelData)
                    Keys.onEnterPressed: page.view.pictureTapped(picture.modelData)
                    Keys.onSpacePressed: page.view.pictureTapped(picture.modelData)
                    Rectangle {
                        anchors.fill: parent
                        color: Theme.divider
                        visible: picture.status !== Image.Ready
                        z: -1
                    }
                    TapHandler { onTapped: page.view.pictureTapped(picture.modelData) }
                }
            }
            Label {
                objectName: "counts"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                text: page.view.msgBlog ? qsTr("评论 %1    赞 %2").arg(page.view.msgBlog.commentNum)
                                                                  .arg(page.view.msgBlog.laudNum)
                                         : ""
                textFormat: Text.PlainText
                font.pixelSize: Theme.smallText
                color: Theme.textSecondary
            }
        }
    }

    CommentBarComponent {
        id: panel
        objectName: "commentPanel"
        bar: page.view.commentBar
        listReachable: page.view.panelTarget === "up"
        width: page.width
        height: page.height * page.view.moveScale
        y: page.height - page.view.tabHeight
    }

    states: State {
        name: "up"
        when: page.view.panelTarget === "up"
        PropertyChanges { panel.y: page.height - panel.height; panel.arrowRotation: 180 }
    }
    transitions: Transition {
        SequentialAnimation {
            NumberAnimation { properties: "y,arrowRotation"; duration: 300; easing.type: Easing.OutCubic }
            ScriptAction { script: page.view.panelMoveFinished() }
        }
    }
}
