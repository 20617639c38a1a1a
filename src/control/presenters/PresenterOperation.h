#pragma once

#include "control/events/RemoteOperation.h"
#include "control/presenters/interfaces/PresenterCallbacks.h"
#include "corla/control/event/CorlaEvent.h"
#include "platform/events/EventDispatcher.h"

#include <QList>
#include <QPointer>

class CorlaPresenter;

// One presenter operation: the requests it has outstanding, each with its receiver and its
// pair of callbacks, and the pair of reply handlers, registered on the presenter's
// dispatcher while any request is outstanding.
//
// A request is bound to its receiver as a connection is bound to its context object: its
// reply reaches its own callbacks only, and not at all once the receiver is destroyed (or,
// for a view or a part of one, once it has left its navigator).
// Callbacks handed over without a receiver are never called.
class PresenterOperation
{
public:
    PresenterOperation(CorlaPresenter *presenter, const QString &okType, const QString &errorType);
    template<class Payload>
    PresenterOperation(CorlaPresenter *presenter, const RemoteOperation<Payload> &operation)
        : PresenterOperation(presenter, operation.ok, operation.error)
    {
    }
    ~PresenterOperation();
    PresenterOperation(const PresenterOperation &) = delete;
    PresenterOperation &operator=(const PresenterOperation &) = delete;

    // Gives the request event a number of its own, remembers the callbacks under it,
    // registers the reply handlers (once, however many requests are outstanding) and
    // dispatches the event.
    void request(CorlaEvent &&event, const QObject *receiver, ResultCallback onResult,
                 FaultCallback onFault);
    bool isWaiting() const { return !m_registeredOn.isNull(); }

private:
    struct Pending
    {
        quint64 id = 0;
        QPointer<const QObject> receiver;
        ResultCallback onResult;
        FaultCallback onFault;
    };

    void arm();
    void disarm();
    void answer(const Event &event, bool ok);
    static QString faultText(const QVariant &data);

    CorlaPresenter *m_presenter;
    QString m_okType;
    QString m_errorType;
    QList<Pending> m_pending;
    Listener m_okHandler;
    Listener m_errorHandler;
    QPointer<EventDispatcher> m_registeredOn;
};
