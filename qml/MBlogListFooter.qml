import QtQuick
import QtQuick.Controls

// The post list's footer: the load-more hint under the last row. A file of its own: a
// list's footer cannot be a bound component in this Qt. The list tells whether it loads and
// what the line says and, while it is narrowed by a filter, names the button that pages on.
Item {
    id: footer
    property bool loading: false
    property string hint: ""
    property string buttonText: ""
    signal loadMore()
    readonly property int rows: footer.ListView.view ? footer.ListView.view.count : 0
    readonly property bool offersButton: footer.buttonText !== ""
    width: footer.ListView.view ? footer.ListView.view.width : 0
    height: footer.rows > 0 || footer.offersButton ? 44 : 0
    Label {
        anchors.centerIn: parent
        visible: footer.rows > 0 && !footer.offersButton
        objectName: "footerHint"
        text: footer.hint
        textFormat: Text.PlainText
        color: Theme.textSecondary
        font.pixelSize: Theme.smallText
    }
    Button {
        id: loadMoreButton
        // A screen reader's press does not reach the click by itself in this Qt.
        Accessible.onPressAction: if (loadMoreButton.enabled) loadMoreButton.clicked()
        objectName: "loadMoreButton"
        anchors.centerIn: parent
        visible: footer.offersButton
        enabled: !footer.loading
        flat: true
        text: footer.buttonText
        Accessible.name: footer.buttonText
        onClicked: footer.loadMore()
    }
}
