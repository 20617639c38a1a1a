import QtQuick
import QtQuick.Controls

// The post list's footer: the load-more hint under the last row. A file of its own: a
// list's footer cannot be a bound component in this Qt. The list tells whether it loads.
Item {
    id: footer
    property bool loading: false
    readonly property int rows: footer.ListView.view ? footer.ListView.view.count : 0
    width: footer.ListView.view ? footer.ListView.view.width : 0
    height: footer.rows > 0 ? 44 : 0
    Label {
        anchors.centerIn: parent
        visible: footer.rows > 0
        text: footer.loading ? "正在加载…" : "上拉加载更多"
        textFormat: Text.PlainText
        color: Theme.textSecondary
        font.pixelSize: Theme.smallText
    }
}
