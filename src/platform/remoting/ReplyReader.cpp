/*
 * Finds the answer to one call in a reply and sorts it into a result, a server fault or no answer.
 * Bytes are decoded first, and a decoding error ends the reading there. The envelope is then
 * searched for the first body addressed to the call's response URI with the result or status
 * suffix. An error message counts as a fault under either suffix, while other status values are
 * read as a map of fault fields. A fault without text becomes no answer, so that the client
 * supplies the sentence.
 */
#include "platform/remoting/ReplyReader.h"

#include "platform/amf/ProtocolNames.h"

namespace remoting {

namespace {

QString textOf(const QVariantMap &map, const char *a, const char *b)
{
    // The second key counts only when the first is missing. With faultString holding the number 5
    // and description "x", the outcome is a null string, since numbers are not converted.
    const QVariant v = map.value(QLatin1String(a), map.value(QLatin1String(b)));
    return v.metaType().id() == QMetaType::QString ? v.toString() : QString();
}

ReplyOutcome noAnswer(ClientFault::Cause cause, const QString &why, bool mayHaveArrived,
                      const QString &code = QString())
{
    ReplyOutcome o;
    o.kind = ReplyOutcome::NoAnswer;
    o.cause = cause;
    o.why = why;
    o.mayHaveArrived = mayHaveArrived;
    o.code = code;
    return o;
}

} // namespace

ReplyOutcome ReplyReader::read(QByteArrayView bytes, const QString &responseUri,
                               const amf::DecodeOptions &options)
{
    const amf::DecodedEnvelope reply = amf::AmfCodec::decodeEnvelope(bytes, options);
    if (!reply.ok())
        return noAnswer(ClientFault::Unreadable, reply.error, true);
    return read(reply.envelope, responseUri);
}

ReplyOutcome ReplyReader::read(const amf::AmfEnvelope &envelope, const QString &responseUri)
{
    for (const amf::AmfEnvelope::Body &body : envelope.bodies) {
        // The whole target is compared, so a body meant for "/12" is not taken as the answer to
        // "/1".
        const bool isResult = body.targetUri == responseUri + amf::names::ResultSuffix;
        const bool isStatus = body.targetUri == responseUri + amf::names::StatusSuffix;
        if (!isResult && !isStatus)
            continue;
        ReplyOutcome o;
        const bool isMessage = body.value.metaType() == QMetaType::fromType<amf::AmfMessage>();
        if (isMessage) {
            const amf::AmfMessage m = body.value.value<amf::AmfMessage>();
            if (m.kind == amf::AmfMessage::Error) {
                // No text (or none left once its controls are out) is nothing to show.
                if (m.faultString.isEmpty())
                    return noAnswer(ClientFault::NoFaultText,
                                    QStringLiteral("a fault without a text: ") + m.faultDetail,
                                    false, m.faultCode);
                o.kind = ReplyOutcome::ServerFault;
                // The closing true sets fromServer.
                o.fault = Fault{m.faultCode, m.faultString, m.faultDetail, m.rootCause, true};
                return o;
            }
            if (!isStatus) {
                o.kind = ReplyOutcome::Result;
                o.result = m.body;
                // Kept whole because RemoteObject::deliver() learns the assigned client ids from
                // its headers and clientId.
                o.acknowledge = m;
                return o;
            }
        }
        if (isStatus) {
            // A status that is no error message: read what a plain remoting fault carries.
            const QVariantMap map = body.value.toMap();
            // A value that converts to no map leaves all three texts empty and so ends as
            // NoFaultText.
            const QString text = textOf(map, "faultString", "description");
            const QString code = textOf(map, "faultCode", "code");
            const QString detail = textOf(map, "faultDetail", "details");
            if (text.isEmpty())
                return noAnswer(ClientFault::NoFaultText,
                                QStringLiteral("a fault without a text: ") + detail, false, code);
            o.kind = ReplyOutcome::ServerFault;
            o.fault = Fault{code, text, detail, {}, true};
            return o;
        }
        // A bare value is itself the result; acknowledge stays unset, so no client ids are learned
        // from it.
        o.kind = ReplyOutcome::Result;
        o.result = body.value;
        return o;
    }
    // Something did come back, so the request may have taken effect even though no body answers
    // it.
    return noAnswer(ClientFault::Unreadable, QStringLiteral("no answer for %1").arg(responseUri),
                    true);
}

// Cuts the matched suffix off again, so a body that answers "/1" yields "/1", ready to be passed
// to read() as its responseUri.
QString ReplyReader::firstAnswered(const amf::AmfEnvelope &envelope)
{
    for (const amf::AmfEnvelope::Body &body : envelope.bodies) {
        for (const QString &suffix : {amf::names::ResultSuffix, amf::names::StatusSuffix}) {
            if (body.targetUri.endsWith(suffix))
                return body.targetUri.chopped(suffix.size());
        }
    }
    return QString();
}

} // namespace remoting
