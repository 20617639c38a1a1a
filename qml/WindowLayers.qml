pragma ComponentBehavior: Bound
import QtQuick
import Tovalin.Core as Core

// What lies over the pages: the view menu, the open pop-ups, the toast and the focus frame.
Item {
    id: layers
    required property Core.Tovalin app
    required property Core.ToastQueue toasts
    required property Window window

    ViewMenuPanel { viewMenu: layers.app.viewMenu }
    PopUpLayer { popUps: layers.app.popUps }
    ToastOverlay { toasts: layers.toasts }
    FocusFrame { window: layers.window }
}
