#pragma once

#include "control/commands/RemoteCommand.h"

#include <QPointer>

// Checks a school's address: one harmless query (the pupil of no parent) sent to the main
// endpoint at that address, as the pupil service's client would send it. Any answer of the
// server, a result or a fault of its own, counts; a fault the client raises (nothing there,
// no remoting, no answer in time) is the check's fault.
class SchoolCommand : public RemoteCommand
{
    Q_OBJECT
public:
    // A parent waits for the check: it gives up sooner than a sign-in.
    static constexpr int kCheckTimeoutMs = 15000;

    Q_INVOKABLE explicit SchoolCommand(QObject *parent = nullptr);
    ~SchoolCommand() override;

    void execute(CorlaEvent &event) override;
    void result(const QVariant &data) override;
    void fault(const remoting::Fault &fault) override;

protected:
    void dispatchReply(const QString &type, const QVariant &data, EventDispatcher *dispatcher,
                       quint64 requestId) override;

private:
    void dropProbe();

    QPointer<remoting::RemoteObject> m_studentsService;
    // The client for the address under test. Its pending call owns this command, so it cannot
    // be the command's child: it lives under the service locator and goes after the reply.
    QPointer<remoting::RemoteObject> m_probe;
};
