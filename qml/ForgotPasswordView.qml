pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tovalin.Core as Core

// The forgotten password: account, the SMS code with its countdown, the new password twice.
Page {
    id: page
    required property Core.ForgotPasswordView view
    background: Rectangle { color: Theme.background }

    Connections {
        target: page.view
        function onFocusCleared() { content.forceActiveFocus() }
    }
    MouseArea {
        anchors.fill: parent
        onPressed: (mouse) => { page.view.viewTapped(); mouse.accepted = false }
    }

    FocusScope {
        id: content
        anchors.fill: parent
        FormScroller {
        anchors.fill: parent
        form: column
        sendButton: resetButton
        ColumnLayout {
            id: column
            x: 24
            y: 24
            width: parent.width - 48
            spacing: 12

            SigninField {
                id: account
                objectName: "loginNametext"
                field.objectName: "loginNametextField"
                caption: page.view.labels.account
                placeholderText: page.view.labels.accountPrompt
                text: page.view.loginNametext
                onEdited: (t) => page.view.loginNametext = t
                onAccepted: code.field.forceActiveFocus()
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                SigninField {
                    id: code
                    field.objectName: "codetext"
                    caption: page.view.labels.code
                    placeholderText: page.view.labels.codePrompt
                    text: page.view.codetext
                    field.inputMethodHints: Qt.ImhDigitsOnly
                    onEdited: (t) => page.view.codetext = t
                    onAccepted: pwd.field.forceActiveFocus()
                }
                Button {
                    // A screen reader's press does not reach the click by itself in this Qt.
                    Accessible.onPressAction: if (codeButton.enabled) codeButton.clicked()
                    id: codeButton
                    objectName: "codeButton"
                    Layout.alignment: Qt.AlignBottom
                    text: page.view.codeButtonLabel
                    enabled: !page.view.isTimer
                    Accessible.name: text
                    onClicked: page.view.requestCode()
                }
            }
            Label {
                Layout.fillWidth: true
                text: page.view.labels.hint
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.textSecondary
                font.pixelSize: Theme.smallText
            }
            SigninField {
                id: pwd
                field.objectName: "newpwdtext"
                masked: true
                caption: page.view.labels.password
                placeholderText: page.view.labels.passwordPrompt
                text: page.view.newpwdtext
                onEdited: (t) => page.view.newpwdtext = t
                onAccepted: again.field.forceActiveFocus()
            }
            SigninField {
                id: again
                field.objectName: "surenewpwdtext"
                masked: true
                caption: page.view.labels.again
                placeholderText: page.view.labels.againPrompt
                text: page.view.surenewpwdtext
                onEdited: (t) => page.view.surenewpwdtext = t
                onAccepted: page.view.resetPassword()
            }
            Button {
                // A screen reader's press does not reach the click by itself in this Qt.
                Accessible.onPressAction: if (resetButton.enabled) resetButton.clicked()
                id: resetButton
                objectName: "resetButton"
                Layout.fillWidth: true
                Layout.topMargin: 8
                text: page.view.labels.reset
                highlighted: true
                Accessible.name: text
                onClicked: page.view.resetPassword()
            }
        }
        }
    }
}
