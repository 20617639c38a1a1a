pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tovalin.Core as Core

// The reminder settings.
Page {
    id: page
    required property Core.InfoSettingView view
    readonly property Core.SettingManager settings: page.view.settings
    background: Rectangle { color: Theme.background }

    // Short windows (a phone turned on its side) scroll the rows.
    FormScroller {
        anchors.fill: parent
        form: column
        spare: 0
    ColumnLayout {
        id: column
        y: 12
        width: parent.width
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: switches.implicitHeight
            color: Theme.surface
            ColumnLayout {
                id: switches
                width: parent.width
                spacing: 0
                SwitchDelegate {
                    id: remindSwitch
                    // A screen reader's press or toggle does not reach the control by itself in this Qt.
                    Accessible.onPressAction: { remindSwitch.toggle(); remindSwitch.toggled() }
                    Accessible.onToggleAction: { remindSwitch.toggle(); remindSwitch.toggled() }
                    objectName: "ts"
                    focusPolicy: Qt.StrongFocus
                    Layout.fillWidth: true
                    text: qsTr("新消息提醒")
                    checked: page.settings.isOpenSetting
                    Accessible.name: text
                    onToggled: page.view.switchChanged(checked)
                }
                CheckDelegate {
                    id: soundBox
                    // A screen reader's press or toggle does not reach the control by itself in this Qt.
                    Accessible.onPressAction: { soundBox.toggle(); soundBox.toggled() }
                    Accessible.onToggleAction: { soundBox.toggle(); soundBox.toggled() }
                    objectName: "soundCB"
                    focusPolicy: Qt.StrongFocus
                    Layout.fillWidth: true
                    text: qsTr("声音")
                    enabled: page.settings.isOpenSetting
                    checked: page.settings.isPlaySound
                    Accessible.name: text
                    onToggled: page.view.soundChanged(checked)
                }
                CheckDelegate {
                    id: vibrateBox
                    // A screen reader's press or toggle does not reach the control by itself in this Qt.
                    Accessible.onPressAction: { vibrateBox.toggle(); vibrateBox.toggled() }
                    Accessible.onToggleAction: { vibrateBox.toggle(); vibrateBox.toggled() }
                    objectName: "vibrateCB"
                    focusPolicy: Qt.StrongFocus
                    Layout.fillWidth: true
                    text: qsTr("振动")
                    enabled: page.settings.isOpenSetting
                    checked: page.settings.isVibrate
                    Accessible.name: text
                    onToggled: page.view.vibrateChanged(checked)
                }
            }
        }
        Item { implicitHeight: 12 }
        Repeater {
            model: 3
            delegate: SettingsRow {
                id: row
                required property int index
                Layout.fillWidth: true
                objectName: "infoRow" + row.index
                focusPolicy: Qt.StrongFocus
                caption: page.view.rowCaption(row.index)
                detail: row.index === 0 ? page.settings.dateIntervalStr
                                        : row.index === 1 ? page.settings.settingInfoStr : page.settings.minutsIntervalLabel
                decorator: page.view.decorator
                alternate: row.index % 2 === 1
                onClicked: page.view.rowTapped(row.index)
            }
        }
    }
    }
}
