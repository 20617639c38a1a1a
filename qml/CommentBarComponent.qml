pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Tovalin.Core as Core

// The comment panel: its bar (label, comment and favourite images, the arrow) over the list.
Rectangle {
    id: panel
    required property Core.CommentBarComponent bar
    property real arrowRotation: 0
    // Whether Tab reaches the comments (the panel is up).
    property bool listReachable: false
    color: Theme.surface

    Rectangle {
        id: strip
        width: parent.width
        height: panel.bar.tabHeight
        color: Theme.primary

        // Below the images, so that their taps never count as a bar tap.
        MouseArea {
            anchors.fill: parent
            objectName: "bar"
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("评论列表")
            onClicked: panel.bar.barTapped()
            Keys.onReturnPressed: panel.bar.barTapped()
            Keys.onEnterPressed: panel.bar.barTapped()
            Keys.onSpacePressed: panel.bar.barTapped()
        }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 8
            spacing: 4
            // Drawn rather than loaded: the grey arrow picture all but vanished on the bar.
            Shape {
                id: arrow
                implicitWidth: 20
                implicitHeight: 20
                rotation: panel.arrowRotation
                layer.enabled: true
                layer.samples: 4
                RotationAnimation on rotation { from: -90; to: 0; duration: 400; running: true }
                ShapePath {
                    strokeColor: Theme.textOnPrimary
                    strokeWidth: 2
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    joinStyle: ShapePath.RoundJoin
                    startX: 4.5; startY: 12.5
                    PathLine { x: 10; y: 7 }
                    PathLine { x: 15.5; y: 12.5 }
                }
            }
            Label {
                Layout.fillWidth: true
                text: panel.bar.commentList.dataProvider
                      ? qsTr("评论（%1）").arg(panel.bar.commentList.dataProvider.count) : qsTr("评论")
                textFormat: Text.PlainText
                color: Theme.textOnPrimary
                font.pixelSize: Theme.bodyText
            }
            ToolButton {
                id: commentButton
                // A screen reader's press does not reach the click by itself in this Qt.
                Accessible.onPressAction: if (commentButton.enabled) commentButton.clicked()
                objectName: "commentButton"
                icon.source: "qrc:/icons/comment.svg"
                icon.color: Theme.textOnPrimary
                display: AbstractButton.IconOnly
                Accessible.name: qsTr("写评论")
                onClicked: panel.bar.commentTapped()
            }
            ToolButton {
                id: favoriteButton
                // A screen reader's press does not reach the click by itself in this Qt.
                Accessible.onPressAction: if (favoriteButton.enabled) favoriteButton.clicked()
                objectName: "favoriteButton"
                icon.source: panel.bar.favoriteIcon
                icon.color: Theme.textOnPrimary
                display: AbstractButton.IconOnly
                Accessible.name: panel.bar.msgDetail && panel.bar.msgDetail.favoriteId !== 0
                                 ? qsTr("取消收藏") : qsTr("收藏")
                onClicked: panel.bar.favoriteTapped()
            }
        }
    }
    CommentListComponent {
        anchors.top: strip.bottom
        width: parent.width
        height: panel.height - strip.height
        list: panel.bar.commentList
        activeFocusOnTab: panel.listReachable
    }
}
