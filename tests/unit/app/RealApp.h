#pragma once

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The app's own executable (build/bin/tovalin) started as a user starts it, on the X display
// of run-with-display.sh, driven with the pointer as a person would (xdotool) and ended the
// ways a desktop ends a program.
class RealApp
{
public:
    explicit RealApp(const QString &profile);
    ~RealApp();

    QProcessEnvironment &environment() { return m_env; }
    // Starts the app on the profile; extra arguments follow.
    bool start(const QStringList &arguments = {});
    // Waits until its window is mapped; false when it did not show in time.
    bool waitForWindow(int timeoutMs = 20000);
    quint32 window() const { return m_window; }
    // Waits until the window shows what follows the splash (the tab bar's light background at
    // its bottom) and holds still; false when it does not in time.
    bool waitPastSplash(int timeoutMs = 60000);
    // Waits until what the window shows stops changing (a page has moved in, a pop-up has
    // opened); false when it keeps moving past the time-out.
    bool waitUntilStill(int timeoutMs = 20000);

    // A click at a point of the window, in its own coordinates, once what it starts has
    // come to rest, as a person's next click comes.
    bool click(int x, int y);
    // The message a window manager sends when its close button is pressed.
    bool pressCloseButton();
    void sendSignal(int signalNumber);
    bool waitForExit(int timeoutMs = 20000);
    QProcess &process() { return m_process; }
    // What the app printed so far, for a failure's message.
    QString output();

private:
    QString m_profile;
    QProcessEnvironment m_env;
    QProcess m_process;
    QByteArray m_output;
    quint32 m_window = 0;
};

// A second client of the X display: what a test needs to know of the windows on it.
namespace XDisplay {
// The visible window titled Tovalin of the process pid, once it shows (0 when it does not).
quint32 windowOf(qint64 pid, int timeoutMs = 20000);
// The window that has the keyboard's focus (0 for none, 1 for the pointer's root).
quint32 inputFocus();
// Gives the focus away from every window.
bool focusNothing();
// Whether window a is stacked above window b (both children of the root).
bool isAbove(quint32 a, quint32 b);
// What the window shows, as the server holds it (null when it cannot be read).
QImage picture(quint32 window);
} // namespace XDisplay
