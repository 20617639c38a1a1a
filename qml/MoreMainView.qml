pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tovalin.Core as Core

// The More tab's menu of seven rows.
Page {
    id: page
    required property Core.MoreMainView view
    background: Rectangle { color: Theme.background }

    ListView {
        id: list
        anchors.fill: parent
        anchors.topMargin: 12
        model: page.view.list
        interactive: list.contentHeight > list.height
        keyNavigationEnabled: true
        activeFocusOnTab: true
        focus: true
        delegate: SettingsRow {
            id: row
            required property int index
            required property Core.MoreMenuRow modelData
            width: list.width
            objectName: "moreRow" + row.index
            iconSource: row.modelData.icon
            caption: row.modelData.label
            decorator: page.view.decorator
            alternate: row.index % 2 === 1
            onClicked: page.view.rowTapped(row.index)
        }
    }
}
