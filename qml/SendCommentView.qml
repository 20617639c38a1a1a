pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tovalin.Core as Core

// The comment composer: one text area; send and back are in the action bar.
Page {
    id: page
    required property Core.SendCommentView view
    background: Rectangle { color: Theme.background }

    Connections {
        target: page.view
        function onFocusRequested(name: string) { if (name === "txtArea") txtArea.forceActiveFocus() }
        function onFocusCleared() { if (txtArea.activeFocus) page.forceActiveFocus() }
    }

    ScrollView {
        anchors.fill: parent
        anchors.margins: 12
        TextArea {
            id: txtArea
            // Tab moves on as from any other field: a comment needs no tab character.
            Keys.onTabPressed: txtArea.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
            Keys.onBacktabPressed: txtArea.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
            objectName: "txtArea"
            text: page.view.text
            textFormat: TextEdit.PlainText
            onTextChanged: page.view.text = txtArea.text
            placeholderText: qsTr("写下您的评论…")
            placeholderTextColor: Theme.textSecondary
            wrapMode: TextEdit.Wrap
            font.pixelSize: Theme.bodyText + 1
            Accessible.name: qsTr("评论内容")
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
