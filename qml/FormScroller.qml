pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// A form's scrolling area: it scrolls when the window is too short for the form (a phone in
// landscape, or one whose on-screen keyboard takes the lower half), and brings the control
// that takes the focus into view, with the button that sends the form when there is room
// for both.
Flickable {
    id: scroller
    // The form's column: a direct child of the content, placed by the page.
    required property Item form
    // The button that sends what the fields hold, kept in view with the field being typed in.
    property Item sendButton: null
    property real spare: 12

    contentWidth: width
    contentHeight: form.y + form.height + scroller.spare * 2
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.VerticalFlick
    ScrollIndicator.vertical: ScrollIndicator { }

    function holds(item: Item): bool {
        for (let i = item; i; i = i.parent)
            if (i === scroller.form)
                return true
        return false
    }
    // Scrolls as little as shows the focused control, and its send button below it when both fit.
    function reveal() {
        const window = scroller.Window.window
        const focused = window ? window.activeFocusItem : null
        if (!focused || !scroller.holds(focused))
            return
        const top = focused.mapToItem(scroller.contentItem, 0, 0).y - scroller.spare
        let bottom = top + focused.height + 2 * scroller.spare
        if (scroller.sendButton && scroller.sendButton.visible) {
            const end = scroller.sendButton.mapToItem(scroller.contentItem, 0, scroller.sendButton.height).y
                        + scroller.spare
            if (end > bottom && end - top <= scroller.height)
                bottom = end
        }
        let y = scroller.contentY
        if (bottom > y + scroller.height)
            y = bottom - scroller.height
        if (top < y)
            y = top
        scroller.contentY = Math.max(0, Math.min(y, scroller.contentHeight - scroller.height))
    }

    // After the layout has followed a change of size or focus.
    Timer { id: later; interval: 0; onTriggered: scroller.reveal() }
    onHeightChanged: later.restart()
    Connections {
        target: scroller.Window.window
        function onActiveFocusItemChanged() { later.restart() }
    }
}
