#pragma once

#include "DemoOperations.h"
#include "platform/amf/ClassRegistry.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace amf {
struct AmfMessage;
}
class RemotingSettings;

// One remote call as the service received it: the decoded arguments and their AMF types
// ("string", "integer", "double", "boolean", "date", "null", "undefined", "array",
// "ArrayCollection", "object" or "object:<alias>", ...).
struct DemoCall
{
    QString destination;
    QString operation;
    QVariantList args;
    QStringList argTypes;
};

// What to do to calls of an operation, whichever destination it belongs to.
struct DemoSwitches
{
    QHash<QString, QString> fail; // operation -> fault string
    QHash<QString, int> delayMs;  // operation -> delay of the whole reply
    QSet<QString> garbage;        // the reply is unreadable bytes
    QSet<QString> http500;        // the reply is an HTTP 500

    void clear() { *this = DemoSwitches(); }
};

// The AMF remoting side: decodes a request envelope, runs each message and encodes the reply.
class DemoRemoting
{
public:
    enum class Endpoint { Main, Sms };

    struct Reply
    {
        int status = 200;
        QByteArray contentType = "application/x-amf";
        QByteArray body;
        int delayMs = 0;
    };

    explicit DemoRemoting(DemoOperations *operations);

    Reply handle(Endpoint endpoint, const QByteArray &request);

    // An installation whose records travel under other aliases than the bare names.
    void setAliases(const RemotingSettings &settings);

    DemoSwitches &switches() { return m_switches; }
    const QList<DemoCall> &calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

    // Bytes that start like a reply and break off inside its message.
    static QByteArray garbage();

private:
    // What the switches did to the calls of one request.
    struct Effects
    {
        int delayMs = 0;
        bool http500 = false;
        bool garbage = false;
    };

    // request decoded with the registry, rawRequest without (for the argument types).
    amf::AmfMessage answer(Endpoint endpoint, const amf::AmfMessage &request,
                           const amf::AmfMessage &rawRequest, Effects &effects, QObject *owner);
    static bool serves(Endpoint endpoint, const QString &destination);
    QString clientIdOf(const amf::AmfMessage &request);

    DemoOperations *m_operations;
    amf::ClassRegistry m_registry;
    DemoSwitches m_switches;
    QList<DemoCall> m_calls;
};
