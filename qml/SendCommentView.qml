import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The comment composer: one text area; send and back are in the action bar.
Page {
    id: page
    required property var view
    background: Rectangle { color: Theme.background }

    Connections {
        target: page.view
        function onFocusRequested(name) { if (name === "txtArea") txtArea.forceActiveFocus() }
        function onFocusCleared() { page.forceActiveFocus() }
    }
    Connections {
        target: Qt.inputMethod
        function onVisibleChanged() {
            if (!Qt.inputMethod.visible && txtArea.activeFocus)
                page.view.softKeyboardDeactivated()
        }
    }

    ScrollView {
        anchors.fill: parent
        anchors.margins: 12
        TextArea {
            id: txtArea
            objectName: "txtArea"
            text: page.view.text
            textFormat: TextEdit.PlainText
            onTextChanged: page.view.text = text
            placeholderText: "写下您的评论…"
            wrapMode: TextEdit.Wrap
            font.pixelSize: Theme.bodyText + 1
            Accessible.name: "评论内容"
            background: Rectangle { color: Theme.surface; radius: 6; border.color: Theme.divider }
            padding: 12
            // Ctrl+Enter sends; a plain Enter starts a new line.
            Keys.onPressed: (event) => {
                if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                        && (event.modifiers & Qt.ControlModifier)) {
                    page.view.send()
                    event.accepted = true
                }
            }
        }
    }
}
