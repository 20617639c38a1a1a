#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <optional>

class QWindow;

// How the window opens: at a size asked for (screenshots, tests), filling a phone's screen,
// or as the desktop's phone-shaped window that the user may resize. Pages lay themselves out
// from the minimum size up, in both orientations.
struct WindowPlacement
{
    enum Mode { Windowed, FillScreen };

    static constexpr QSize kDesktopSize{480, 800};
    static constexpr QSize kMinimumSize{360, 360};
    // A screen whose shorter side is below this is a phone's (phones measure 360 to 430).
    static constexpr int kPhoneShortSide = 600;

    Mode mode = Windowed;
    QSize size = kDesktopSize;

    bool operator==(const WindowPlacement &) const = default;

    // requested: the size asked for (invalid when none); available: the screen's free area;
    // phoneSession: the session is a phone shell.
    static WindowPlacement choose(const QSize &requested, const QSize &available, bool phoneSession);

    // Whether the desktop session is a phone shell, from its XDG_CURRENT_DESKTOP and
    // PLASMA_PLATFORM values.
    static bool isPhoneSession(const QByteArray &currentDesktop, const QByteArray &plasmaPlatform);
    static bool isPhoneSession();

    // "WxH" in logical pixels, each side from the minimum up to 10000; nullopt otherwise, with
    // the reason in error.
    static std::optional<QSize> parseSize(const QString &text, QString *error = nullptr);

    // Sets the minimum size and shows the window as placed.
    void apply(QWindow *window) const;
};
