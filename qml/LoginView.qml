pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tovalin.Core as Core

// The sign-in page: school, account and password fields, sign-in and forgotten password.
Page {
    id: page
    required property Core.LoginView view
    background: Rectangle { color: Theme.background }
    // The view sizes its busy pop-up from the page's width (which may come before the view).
    onWidthChanged: if (page.view && width > 0) page.view.width = width
    Component.onCompleted: if (width > 0) page.view.width = width

    Connections {
        target: page.view
        function onFocusCleared() { content.forceActiveFocus() }
        function onFocusRequested(control: string) {
            const c = control === "txt_psw" ? pswField : userField
            c.forceActiveFocus()
        }
    }

    // A tap anywhere while the keyboard is up keeps it up.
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
        sendButton: signInButton
        ColumnLayout {
            id: column
            x: 28
            y: 36
            width: parent.width - 56
            spacing: 14

            Image {
                Layout.alignment: Qt.AlignHCenter
                source: Core.IconUtil.aboutLogo
                sourceSize.width: 96
                sourceSize.height: 96
                asynchronous: true
                Accessible.ignored: true
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: page.view.userSharedVO ? page.view.userSharedVO.schoolName : ""
                textFormat: Text.PlainText
                font.pixelSize: Theme.titleText
                color: Theme.textPrimary
                objectName: "schoolName"
            }
            Label {
                objectName: "schoolNotice"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                visible: text !== ""
                text: page.view.schoolNotice
                textFormat: Text.PlainText
                font.pixelSize: Theme.smallText
                color: Theme.textSecondary
                Accessible.name: text
            }
            Item { Layout.preferredHeight: 8 }
            Label { text: page.view.labels.account; textFormat: Text.PlainText; color: Theme.textSecondary }
            TextField {
                id: userField
                objectName: "txt_user"
                Layout.fillWidth: true
                text: page.view.txt_user
                placeholderText: page.view.labels.accountPrompt
                placeholderTextColor: Theme.textSecondary
                inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhPreferLatin
                Accessible.name: page.view.labels.account
                onTextEdited: page.view.txt_user = text
                onAccepted: pswField.forceActiveFocus()
            }
            Label { text: page.view.labels.password; textFormat: Text.PlainText; color: Theme.textSecondary }
            TextField {
                id: pswField
                objectName: "txt_psw"
                Layout.fillWidth: true
                text: page.view.txt_psw
                echoMode: TextInput.Password
                placeholderText: page.view.labels.passwordPrompt
                placeholderTextColor: Theme.textSecondary
                inputMethodHints: Qt.ImhHiddenText | Qt.ImhNoPredictiveText | Qt.ImhSensitiveData
                Accessible.name: page.view.labels.password
                onTextEdited: page.view.txt_psw = text
                onAccepted: page.view.signIn()
            }
            Button {
                // A screen reader's press does not reach the click by itself in this Qt.
                Accessible.onPressAction: if (signInButton.enabled) signInButton.clicked()
                id: signInButton
                objectName: "signInButton"
                Layout.fillWidth: true
                Layout.topMargin: 10
                text: page.view.labels.signIn
                highlighted: true
                Accessible.name: text
                onClicked: page.view.signIn()
            }
            Button {
                // A screen reader's press does not reach the click by itself in this Qt.
                Accessible.onPressAction: if (forgotButton.enabled) forgotButton.clicked()
                id: forgotButton
                objectName: "forgotButton"
                Layout.alignment: Qt.AlignRight
                text: page.view.labels.forgot
                flat: true
                Accessible.name: text
                onClicked: page.view.forgotPassword()
            }
        }
        }
    }
}
