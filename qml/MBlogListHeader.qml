import QtQuick
import QtQuick.Controls

// The post list's header: the pull-to-refresh hint above the first row while the list is
// pulled down. A file of its own: a list's header cannot be a bound component in this Qt.
Item {
    id: header
    readonly property real pulled: header.ListView.view
                                   ? header.ListView.view.originY - header.ListView.view.contentY : 0
    width: header.ListView.view ? header.ListView.view.width : 0
    height: 0
    Label {
        anchors.horizontalCenter: parent.horizontalCenter
        y: -height - 12
        visible: header.pulled > 8
        text: header.pulled > 60 ? qsTr("松开刷新") : qsTr("下拉刷新")
        textFormat: Text.PlainText
        color: Theme.textSecondary
        font.pixelSize: Theme.smallText
    }
}
