pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tovalin.Core as Core

// Feedback: a text and whether to add a description of the device.
Page {
    id: page
    required property Core.FeedBackSettingView view
    background: Rectangle { color: Theme.background }

    Connections {
        target: page.view
        function onFocusRequested(name: string) { area.forceActiveFocus() }
        function onFocusCleared() { page.forceActiveFocus() }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12
        ScrollView {
            Layout.fillWidth: true
            Layout.preferredHeight: 220
            TextArea {
                id: area
            // Tab moves on as from any other field: a comment needs no tab character.
            Keys.onTabPressed: area.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
            Keys.onBacktabPressed: area.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                objectName: "txtArea"
                text: page.view.txtArea
                textFormat: TextEdit.PlainText
                placeholderText: qsTr("请写下您的意见和建议")
                placeholderTextColor: Theme.textSecondary
                wrapMode: TextEdit.Wrap
                padding: 12
                Accessible.name: qsTr("意见反馈内容")
                onTextChanged: page.view.txtArea = text
                background: Rectangle { color: Theme.surface; radius: 6; border.color: Theme.divider }
            }
        }
        CheckBox {
            id: deviceBox
            // A screen reader's press or toggle does not reach the control by itself in this Qt.
            Accessible.onPressAction: { deviceBox.toggle(); deviceBox.toggled() }
            Accessible.onToggleAction: { deviceBox.toggle(); deviceBox.toggled() }
            objectName: "cb"
            text: qsTr("附带设备信息")
            checked: page.view.cb
            Accessible.name: text
            onToggled: page.view.cb = checked
        }
        Item { Layout.fillHeight: true }
    }
}
