#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace remoting {

// A failed remote call. faultString is the server's error message, or the client's own
// sentence for the parent when the endpoint is unreachable or redirects, the HTTP status is
// not 200, the connection breaks, the reply is unreadable or the request timed out (see
// ClientFault); faultCode and faultDetail then give the technical account.
struct Fault
{
    QString faultCode;
    QString faultString;
    QString faultDetail;
    QVariant rootCause;
    // The server itself answered with this fault: the endpoint is there and speaks remoting.
    bool fromServer = false;
};

} // namespace remoting

Q_DECLARE_METATYPE(remoting::Fault)
