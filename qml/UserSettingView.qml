import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The account information: the user's picture and four fields of the sign-in record.
Page {
    id: page
    required property var view
    background: Rectangle { color: Theme.background }

    ColumnLayout {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
        spacing: 0

        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 16
            source: page.view.userPicture
            sourceSize: Qt.size(80, 80)
            asynchronous: true
            Accessible.ignored: true
        }
        Repeater {
            model: page.view.captions
            delegate: Rectangle {
                required property int index
                required property string modelData
                Layout.fillWidth: true
                implicitHeight: 64
                color: index % 2 ? Theme.rowAlternate : Theme.surface
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData
                Column {
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 14 }
                    spacing: 4
                    Label { text: modelData; textFormat: Text.PlainText; color: Theme.textSecondary; font.pixelSize: Theme.smallText }
                    Label {
                        objectName: "field_" + page.view.fields[index]
                        text: page.view.user ? (page.view.user[page.view.fields[index]] || "") : ""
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
