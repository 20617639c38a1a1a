pragma Singleton
import QtQuick

// The app's colours and text sizes.
QtObject {
    readonly property color primary: "#1E88E5"
    readonly property color primaryDark: "#1565C0"
    readonly property color accent: "#FF7043"
    readonly property color background: "#F5F7FA"
    readonly property color surface: "#FFFFFF"
    readonly property color rowAlternate: "#F9FBFD"
    readonly property color divider: "#E3E8EE"
    readonly property color textPrimary: "#212121"
    readonly property color textSecondary: "#6B7280"
    readonly property color textOnPrimary: "#FFFFFF"
    readonly property color newMark: "#D84315"
    readonly property int actionBarHeight: 52
    readonly property int tabBarHeight: 58
    readonly property int smallText: 12
    readonly property int bodyText: 15
    readonly property int titleText: 18
}
