pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tovalin.Core as Core

// The date strip: caption and date at the start, the sender at the far end.
RowLayout {
    id: strip
    required property Core.DateInfoComponent info
    spacing: 6

    Label {
        text: strip.info.caption
        textFormat: Text.PlainText
        font.pixelSize: Theme.smallText
        color: Theme.textSecondary
    }
    Label {
        objectName: "dateText"
        text: strip.info.dateText
        textFormat: Text.PlainText
        font.pixelSize: Theme.smallText
        color: Theme.textSecondary
    }
    Label {
        objectName: "senderText"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignRight
        elide: Text.ElideRight
        text: strip.info.senderText
        textFormat: Text.PlainText
        font.pixelSize: Theme.smallText
        color: Theme.primaryText
    }
}
