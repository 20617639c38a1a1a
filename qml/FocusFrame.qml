pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tovalin.Core as Core

// A clear frame in the accent colour around what has the keyboard's focus, while the user
// moves with the keyboard. A list that has the focus shows it on its current row.
Rectangle {
    id: frame
    required property Window window
    readonly property Item target: frame.shownFor(frame.window.activeFocusItem)

    // The control a focused item belongs to: the nearest one that Tab stops at; for a list,
    // its current row.
    function shownFor(item: Item): Item {
        for (let i = item; i; i = i.parent) {
            if (i instanceof ListView)
                return i.activeFocusOnTab ? i.currentItem : null
            if (i.activeFocusOnTab)
                return i
        }
        return null
    }
    // Follows the target as lists scroll and pages move, cut to what its clipping parents show.
    function place() {
        const t = frame.target
        if (!t || !frame.parent)
            return
        const shape = t instanceof Control && t.background && t.background.width > 0 ? t.background : t
        const r = shape.mapToItem(frame.parent, 0, 0, shape.width, shape.height)
        let left = r.x - 1, top = r.y - 1, right = r.x + r.width + 1, bottom = r.y + r.height + 1
        for (let i = t.parent; i; i = i.parent) {
            if (!i.clip)
                continue
            const c = i.mapToItem(frame.parent, 0, 0, i.width, i.height)
            left = Math.max(left, c.x)
            top = Math.max(top, c.y)
            right = Math.min(right, c.x + c.width)
            bottom = Math.min(bottom, c.y + c.height)
        }
        frame.x = left
        frame.y = top
        frame.width = Math.max(0, right - left)
        frame.height = Math.max(0, bottom - top)
    }

    objectName: "focusFrame"
    parent: Overlay.overlay
    z: 3000
    visible: Core.KeyboardFocus.shown && frame.target !== null && frame.target.visible
             && frame.width > 4 && frame.height > 4
    color: "transparent"
    border.width: 2
    border.color: Theme.accent
    radius: 4
    Accessible.ignored: true

    onTargetChanged: frame.place()
    // Placed on each frame only while it may show.
    Connections {
        target: frame.window
        enabled: Core.KeyboardFocus.shown
        function onAfterAnimating() { frame.place() }
    }
    Connections {
        target: Core.KeyboardFocus
        function onShownChanged() { frame.place() }
    }
}
