#pragma once

#include <QObject>
#include <QSocketNotifier>

// Turns the signals that end a program politely (SIGTERM from the session or a service
// manager, SIGINT from a terminal, SIGHUP when the terminal goes) into a notice on the event
// loop, so the program quits in order. The signal handler only writes the signal's number to
// a pipe; everything else runs on the thread that made this object. One at a time per process.
class QuitSignals : public QObject
{
    Q_OBJECT
public:
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;

    // False when the pipe or a handler could not be set up (the signals then end the process
    // as before).
    bool isInstalled() const { return m_notifier != nullptr; }

Q_SIGNALS:
    void received(int signalNumber);

private:
    void onReadable();

    int m_fds[2] = {-1, -1};
    QSocketNotifier *m_notifier = nullptr;
};
