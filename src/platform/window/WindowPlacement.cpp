/*
 * Settles how the window first appears: choose() turns a requested size, the screen and the kind
 * of session into a mode and a size, and apply() carries them out on a window. parseSize() and
 * isPhoneSession() turn text and environment into input for choose().
 */
#include "platform/window/WindowPlacement.h"

#include <QRegularExpression>
#include <QWindow>
#include <algorithm>

namespace {
constexpr int kLargestSide = 10000;
}

WindowPlacement WindowPlacement::choose(const QSize &requested, const QSize &available,
                                        bool phoneSession)
{
    // A requested size wins even on a phone and is not fitted to the screen; a default QSize is
    // invalid and means no request.
    if (requested.isValid())
        return {Windowed, requested};
    const bool phoneScreen = available.isValid()
                             && std::min(available.width(), available.height()) < kPhoneShortSide;
    if (phoneSession || phoneScreen)
        return {FillScreen, available.isValid() ? available : kDesktopSize};
    // A desktop screen lower than the window (a laptop's) gets a window that fits it.
    QSize size = kDesktopSize;
    // The minimum is applied last, so it wins on a screen that is smaller still.
    if (available.isValid())
        size = size.boundedTo(available).expandedTo(kMinimumSize);
    return {Windowed, size};
}

bool WindowPlacement::isPhoneSession(const QByteArray &currentDesktop,
                                     const QByteArray &plasmaPlatform)
{
    // The variable may list several names, so "GNOME:Phosh" matches as well.
    for (const QByteArray &name : currentDesktop.split(':'))
        if (name.trimmed().compare("phosh", Qt::CaseInsensitive) == 0)
            return true;
    return plasmaPlatform.startsWith("phone");
}

bool WindowPlacement::isPhoneSession()
{
    return isPhoneSession(qgetenv("XDG_CURRENT_DESKTOP"), qgetenv("PLASMA_PLATFORM"));
}

std::optional<QSize> WindowPlacement::parseSize(const QString &text, QString *error)
{
    // Five digits at most keep toInt() from overflowing; the range is checked below.
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) {
        if (error)
            *error = QStringLiteral("the window size must read WIDTHxHEIGHT, such as 360x640");
        return std::nullopt;
    }
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    if (size.width() < kMinimumSize.width() || size.height() < kMinimumSize.height()
        || size.width() > kLargestSide || size.height() > kLargestSide) {
        if (error)
            *error = QStringLiteral("each side of the window must be from %1 to %2")
                         .arg(kMinimumSize.width())
                         .arg(kLargestSide);
        return std::nullopt;
    }
    return size;
}

void WindowPlacement::apply(QWindow *window) const
{
    if (!window)
        return;
    window->setMinimumSize(kMinimumSize);
    if (mode == FillScreen) {
        window->resize(size);
        window->showMaximized();
    } else {
        window->resize(size);
        window->show();
    }
}
