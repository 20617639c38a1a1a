pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tovalin.Core as Core

// The school's address: one field, a hint, and the action bar saves once the school answers.
Page {
    id: page
    required property Core.SchoolSettingView view
    background: Rectangle { color: Theme.background }

    Connections {
        target: page.view
        function onFocusRequested(control: string) { address.field.forceActiveFocus() }
        function onFocusCleared() { page.forceActiveFocus() }
    }

    ColumnLayout {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
        spacing: 12
        enabled: !page.view.isChecking

        SigninField {
            id: address
            field.objectName: "txt_address"
            field.inputMethodHints: Qt.ImhUrlCharactersOnly
            caption: page.view.labels.address
            placeholderText: page.view.labels.addressPrompt
            text: page.view.txt_address
            onEdited: (t) => page.view.txt_address = t
            onAccepted: page.view.save()
        }
        Label {
            objectName: "hint"
            Layout.fillWidth: true
            text: page.view.labels.hint
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.textSecondary
            font.pixelSize: Theme.smallText + 1
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: 8
        visible: page.view.isChecking
        BusyIndicator {
            objectName: "checking"
            anchors.horizontalCenter: parent.horizontalCenter
            running: page.view.isChecking
            Accessible.name: page.view.labels.checking
        }
        Label { text: page.view.labels.checking; textFormat: Text.PlainText; color: Theme.textSecondary }
    }
}
