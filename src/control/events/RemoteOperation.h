#pragma once

#include "platform/events/Event.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <type_traits>

// One remote operation: its request type, its two reply types, and the type of what its
// request carries. The presenter that sends it and the command that runs it both name the
// operation, so the compiler checks that they agree on the payload, and a reply's type is
// the one written here, never one made from the request's.
template<class Payload>
class RemoteOperation
{
public:
    RemoteOperation(const QString &requestType, const QString &okType, const QString &errorType)
        : request(requestType), ok(okType), error(errorType)
    {
    }

    const QString request;
    const QString ok;
    const QString error;

    // The request's payload. A record travels as the object itself.
    static QVariant carry(const Payload &payload)
    {
        if constexpr (isRecord)
            return QVariant::fromValue<QObject *>(payload);
        else
            return QVariant::fromValue(payload);
    }
    // What a request of this operation carries; an empty payload for anything else.
    static Payload payloadOf(const Event &event)
    {
        if constexpr (isRecord)
            return qobject_cast<Payload>(event.data().value<QObject *>());
        else
            return event.data().value<Payload>();
    }

private:
    static constexpr bool isRecord =
        std::is_pointer_v<Payload> && std::is_base_of_v<QObject, std::remove_pointer_t<Payload>>;
};
