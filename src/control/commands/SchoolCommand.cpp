#include "control/commands/SchoolCommand.h"

#include "control/events/SchoolEvent.h"
#include "platform/locator/ServiceLocator.h"
#include "service/Services.h"

#include <algorithm>

SchoolCommand::SchoolCommand(QObject *parent)
    : RemoteCommand(parent),
      m_studentsService(getRemoteServiceById(Services::STUDENTS_SERVICE_REMOTE))
{
}

SchoolCommand::~SchoolCommand()
{
    dropProbe();
}

void SchoolCommand::execute(CorlaEvent &event)
{
    const auto &op = SchoolEvent::CHECK_SCHOOL;
    if (event.type() != op.request || !m_studentsService)
        return;
    const QString url = op.payloadOf(event);
    m_probe = new remoting::RemoteObject(
        m_studentsService->destination(), [url] { return url; }, ServiceLocator::instance());
    m_probe->setChannel(m_studentsService->channel());
    m_probe->setClassRegistry(m_studentsService->classRegistry());
    m_probe->setRequestTimeout(std::min(m_studentsService->requestTimeout(), kCheckTimeoutMs));
    m_probe->setReadOnlyOperations({QStringLiteral("findByParent")});
    send(event, op, m_probe, QStringLiteral("findByParent"), {QString()});
    if (!token())
        dropProbe();
}

void SchoolCommand::result(const QVariant &)
{
    RemoteCommand::result(true);
    dropProbe();
}

void SchoolCommand::fault(const remoting::Fault &fault)
{
    if (fault.fromServer)
        RemoteCommand::result(true);
    else
        RemoteCommand::fault(fault);
    dropProbe();
}

void SchoolCommand::dropProbe()
{
    if (m_probe)
        m_probe->deleteLater();
    m_probe = nullptr;
}

void SchoolCommand::dispatchReply(const QString &type, const QVariant &data,
                                  EventDispatcher *dispatcher, quint64 requestId)
{
    answer<SchoolEvent>(type, data, dispatcher, requestId);
}
