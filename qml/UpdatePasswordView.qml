pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tovalin.Core as Core

// The change of password: old, new and repeated password; the action bar confirms.
Page {
    id: page
    required property Core.UpdatePasswordView view
    background: Rectangle { color: Theme.background }

    FormScroller {
        anchors.fill: parent
        form: column
    ColumnLayout {
        id: column
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 12
        enabled: !page.view.busyIndic

        SigninField {
            id: oldPw
            field.objectName: "oldPwTI"
            masked: true
            caption: page.view.labels.old
            placeholderText: page.view.labels.oldPrompt
            text: page.view.oldPwTI
            onEdited: (t) => page.view.oldPwTI = t
            onAccepted: newPw.field.forceActiveFocus()
            Component.onCompleted: field.forceActiveFocus()
        }
        SigninField {
            id: newPw
            field.objectName: "newPwTI"
            masked: true
            caption: page.view.labels.newPassword
            placeholderText: page.view.labels.newPrompt
            text: page.view.newPwTI
            onEdited: (t) => page.view.newPwTI = t
            onAccepted: nextPw.field.forceActiveFocus()
        }
        SigninField {
            id: nextPw
            field.objectName: "nextPwTI"
            masked: true
            caption: page.view.labels.next
            placeholderText: page.view.labels.nextPrompt
            text: page.view.nextPwTI
            onEdited: (t) => page.view.nextPwTI = t
            onAccepted: page.view.change()
        }
    }
    }

    Column {
        anchors.centerIn: parent
        spacing: 8
        visible: page.view.busyIndic
        BusyIndicator {
            objectName: "busyIndic"
            anchors.horizontalCenter: parent.horizontalCenter
            running: page.view.busyIndic
            Accessible.name: page.view.labels.busy
        }
        Label { text: page.view.labels.busy; textFormat: Text.PlainText; color: Theme.textSecondary }
    }
}
