pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tovalin.Core as Core

// The account information: the user's picture and four fields of the sign-in record.
Page {
    id: page
    required property Core.UserSettingView view
    background: Rectangle { color: Theme.background }

    ColumnLayout {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
        spacing: 0

        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 16
            source: page.view.userPicture
            sourceSize.width: 80
            sourceSize.height: 80
            asynchronous: true
            Accessible.ignored: true
        }
        Repeater {
            model: page.view.captions
            delegate: Rectangle {
                id: field
                required property int index
                required property string modelData
                Layout.fillWidth: true
                implicitHeight: 64
                color: field.index % 2 ? Theme.rowAlternate : Theme.surface
                Accessible.role: Accessible.StaticText
                Accessible.name: field.modelData
                Column {
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 14 }
                    spacing: 4
                    Label { text: field.modelData; textFormat: Text.PlainText; color: Theme.textSecondary; font.pixelSize: Theme.smallText }
                    Label {
                        objectName: "field_" + page.view.fields[field.index]
                        text: page.view.user ? (page.view.user[page.view.fields[field.index]] || "") : ""
                        textFormat: Text.PlainText
                        color: Theme.textPrimary
                        font.pixelSize: Theme.bodyText
                    }
                }
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.divider }
            }
        }
    }
}
