#pragma once

#include "platform/remoting/Fault.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcRemoting)

namespace remoting {

// The faults the client raises itself. Their faultString is shown to parents, so it is a short
// Chinese sentence saying what happened and what to do; faultCode and faultDetail carry the
// technical account for the school's IT person (the probe prints them), and so does the log.
namespace ClientFault {

inline const QString MessageSendCode = QStringLiteral("Client.Error.MessageSend");
inline const QString RequestTimeoutCode = QStringLiteral("Client.Error.RequestTimeout");
// The request may have reached the server: whether a write took effect is not known.
inline const QString DeliveryInDoubtCode = QStringLiteral("Client.Error.DeliveryInDoubt");

enum Cause {
    BadEndpoint,    // no usable endpoint URL; nothing was sent
    Unencodable,    // the arguments cannot be written; nothing was sent
    NoConnection,   // the server could not be reached; nothing was sent
    Untrusted,      // the TLS handshake failed; nothing was sent
    Redirected,     // the endpoint pointed elsewhere, which a call never follows
    HttpStatus,     // the endpoint answered with another status than 200
    ConnectionLost, // the connection broke after the request went out
    TimedOut,       // no whole reply within the time-out
    Unreadable,     // the reply is no answer to this call
    NoFaultText,    // the server reported a fault without a text
};

// outcomeUnknown: the call may change data and its request may have arrived, so the text
// tells the parent to look before trying again. Ignored for causes where nothing was sent.
Fault make(Cause cause, const QString &detail, bool outcomeUnknown = false);

// Whether a fault's text says that the server could not be reached at all (the connection was
// refused, or its name does not resolve): no answer is on its way, so none need be waited for.
bool isUnreachable(const QString &faultString);

} // namespace ClientFault
} // namespace remoting
