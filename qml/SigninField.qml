pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A caption over a text field, for the sign-in and password screens.
ColumnLayout {
    id: box
    property alias caption: captionLabel.text
    property alias text: field.text
    property alias placeholderText: field.placeholderText
    property bool masked: false
    property alias field: field
    signal edited(string text)
    signal accepted()
    spacing: 4
    Layout.fillWidth: true

    Label { id: captionLabel; textFormat: Text.PlainText; color: Theme.textSecondary; font.pixelSize: Theme.smallText + 1 }
    TextField {
        id: field
        // Material's hint colour reads at under 3:1; prompts are text to be read.
        placeholderTextColor: Theme.textSecondary
        Layout.fillWidth: true
        echoMode: box.masked ? TextInput.Password : TextInput.Normal
        inputMethodHints: box.masked ? (Qt.ImhHiddenText | Qt.ImhNoPredictiveText | Qt.ImhSensitiveData)
                                     : Qt.ImhNoAutoUppercase
        Accessible.name: box.caption
        onTextEdited: box.edited(text)
        onAccepted: box.accepted()
    }
}
