#include "control/presenters/PresenterOperation.h"

#include "corla/view/presenter/CorlaPresenter.h"
#include "platform/navigation/View.h"
#include "platform/remoting/Fault.h"

namespace {
// Request numbers are unique for the whole run, so a reply never matches another
// operation's request, nor one of an earlier controller.
quint64 nextRequestId()
{
    static quint64 next = 0;
    return ++next;
}
} // namespace

PresenterOperation::PresenterOperation(CorlaPresenter *presenter, const QString &okType,
                                       const QString &errorType)
    : m_presenter(presenter), m_okType(okType), m_errorType(errorType)
{
    m_okHandler = Listener(presenter, [this](Event &event) { answer(event, true); });
    m_errorHandler = Listener(presenter, [this](Event &event) { answer(event, false); });
}

PresenterOperation::~PresenterOperation()
{
    disarm();
}

void PresenterOperation::request(CorlaEvent &&event, const QObject *receiver,
                                 ResultCallback onResult, FaultCallback onFault)
{
    // Requests whose receiver has gone can never be answered; forget them.
    m_pending.removeIf([](const Pending &p) { return p.receiver.isNull(); });
    const quint64 id = nextRequestId();
    event.setRequestId(id);
    if (receiver && (onResult || onFault))
        m_pending.append(Pending{id, receiver, std::move(onResult), std::move(onFault)});
    if (!m_pending.isEmpty())
        arm();
    event.dispatch();
}

void PresenterOperation::arm()
{
    EventDispatcher *dispatcher = m_presenter->eventDispatcher();
    if (m_registeredOn == dispatcher)
        return;
    disarm();
    dispatcher->addEventListener(m_okType, m_okHandler);
    dispatcher->addEventListener(m_errorType, m_errorHandler);
    m_registeredOn = dispatcher;
}

void PresenterOperation::disarm()
{
    if (!m_registeredOn)
        return;
    m_registeredOn->removeEventListener(m_okType, m_okHandler);
    m_registeredOn->removeEventListener(m_errorType, m_errorHandler);
    m_registeredOn = nullptr;
}

void PresenterOperation::answer(const Event &event, bool ok)
{
    const auto *reply = dynamic_cast<const CorlaEvent *>(&event);
    const quint64 id = reply ? reply->requestId() : 0;
    const auto found = std::find_if(m_pending.begin(), m_pending.end(),
                                    [id](const Pending &p) { return p.id == id; });
    if (id == 0 || found == m_pending.end())
        return;
    const Pending pending = std::move(*found);
    m_pending.erase(found);
    if (m_pending.isEmpty())
        disarm();
    // The receiver may have gone while the request was out, or be a view on its way out
    // (popped, its page still sliding away): then nothing of the reply runs.
    if (pending.receiver.isNull() || View::isRetired(pending.receiver))
        return;
    if (ok) {
        if (pending.onResult)
            pending.onResult(event.data());
    } else if (pending.onFault) {
        pending.onFault(faultText(event.data()));
    }
}

QString PresenterOperation::faultText(const QVariant &data)
{
    if (data.metaType() == QMetaType::fromType<remoting::Fault>())
        return data.value<remoting::Fault>().faultString;
    return data.toString();
}
