pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tovalin.Core as Core

// The quiet period: a start and an end time, each with hour and minute spinners.
Page {
    id: page
    required property Core.DateSettingView view
    background: Rectangle { color: Theme.background }

    component TimeSpinner: Rectangle {
        id: spinner
        property string caption
        property int hours
        property int minutes
        signal changed(int hours, int minutes)
        Layout.fillWidth: true
        implicitHeight: column.implicitHeight + 24
        radius: 8
        color: Theme.surface
        border.color: Theme.divider
        ColumnLayout {
            id: column
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
            spacing: 6
            RowLayout {
                Label { text: spinner.caption; textFormat: Text.PlainText; font.pixelSize: Theme.bodyText; color: Theme.textPrimary }
                Item { Layout.fillWidth: true }
                Label {
                    text: qsTr("%1时%2分").arg(spinner.hours).arg(spinner.minutes)
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.titleText
                    color: Theme.primaryText
                }
            }
            RowLayout {
                spacing: 8
                SpinBox {
                    Layout.preferredWidth: 150
                    from: 0; to: 23; value: spinner.hours; editable: true; wrap: true
                    Accessible.name: qsTr("%1小时").arg(spinner.caption)
                    onValueModified: spinner.changed(value, spinner.minutes)
                }
                Label { text: ":"; textFormat: Text.PlainText; font.pixelSize: Theme.titleText }
                SpinBox {
                    Layout.preferredWidth: 150
                    from: 0; to: 59; value: spinner.minutes; editable: true; wrap: true
                    textFromValue: (v) => (v < 10 ? "0" : "") + v
                    Accessible.name: qsTr("%1分钟").arg(spinner.caption)
                    onValueModified: spinner.changed(spinner.hours, value)
                }
                Item { Layout.fillWidth: true }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 18
        Label {
            text: qsTr("在静音时间段内收到的新消息提醒不响铃、不振动。")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.textSecondary
            Layout.fillWidth: true
        }
        TimeSpinner {
            objectName: "startDS"
            caption: qsTr("开始时间")
            hours: page.view.startHours
            minutes: page.view.startMinutes
            onChanged: (h, m) => page.view.startChanged(h, m)
        }
        TimeSpinner {
            objectName: "endDS"
            caption: qsTr("结束时间")
            hours: page.view.endHours
            minutes: page.view.endMinutes
            onChanged: (h, m) => page.view.endChanged(h, m)
        }
        Item { Layout.fillHeight: true }
    }
}
