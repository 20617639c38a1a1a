pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tovalin.Core as Core

// Find in what is loaded: the kind of post and the search words. The filter object decides.
Rectangle {
    id: bar
    required property Core.PostFilterModel filter
    implicitHeight: row.implicitHeight + 8
    color: Theme.surface

    RowLayout {
        id: row
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter
                  leftMargin: 8; rightMargin: 8 }
        spacing: 8
        ComboBox {
            objectName: "kindFilter"
            Layout.preferredWidth: 96
            model: bar.filter.kindLabels
            currentIndex: bar.filter.kind
            Accessible.name: bar.filter.kindPrompt
            onActivated: (index) => bar.filter.setKind(index)
        }
        TextField {
            objectName: "searchField"
            Layout.fillWidth: true
            placeholderText: bar.filter.searchPrompt
            placeholderTextColor: Theme.textSecondary
            text: bar.filter.searchText
            inputMethodHints: Qt.ImhNoPredictiveText
            Accessible.name: bar.filter.searchPrompt
            onTextEdited: bar.filter.setSearchText(text)
        }
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Theme.divider
    }
}
