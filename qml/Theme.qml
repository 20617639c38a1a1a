pragma Singleton
import QtQuick
import Tovalin.Core as Core

// The app's colours and text sizes, light or dark as the appearance says. Every text colour
// keeps at least 4.5:1 against the surfaces it is drawn on in both.
QtObject {
    readonly property bool dark: Core.Appearance.dark
    // The bars' background, under white text.
    readonly property color primary: dark ? "#1E3A5F" : "#1565C0"
    // Text and marks in the primary colour, on the page's surfaces.
    readonly property color primaryText: dark ? "#90CAF9" : "#1565C0"
    readonly property color primaryDark: dark ? "#90CAF9" : "#0D47A1"
    // Under white text on highlighted buttons, and the focus frame.
    readonly property color accent: "#C63D0F"
    readonly property color background: dark ? "#121212" : "#F5F7FA"
    readonly property color surface: dark ? "#1E1E1E" : "#FFFFFF"
    readonly property color rowAlternate: dark ? "#242424" : "#F9FBFD"
    readonly property color divider: dark ? "#3A3A3A" : "#E3E8EE"
    readonly property color textPrimary: dark ? "#E8E8E8" : "#212121"
    readonly property color textSecondary: dark ? "#A8B0BA" : "#5F6670"
    readonly property color textOnPrimary: "#FFFFFF"
    readonly property color newMark: "#C62828"
    // What a picture's frame shows until the picture is there.
    readonly property color pictureFrame: dark ? "#2A2F36" : "#EEF1F5"
    readonly property int actionBarHeight: 52
    readonly property int tabBarHeight: 58
    readonly property int smallText: 12
    readonly property int bodyText: 15
    readonly property int titleText: 18
}
