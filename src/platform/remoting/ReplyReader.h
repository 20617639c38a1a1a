#pragma once

#include "platform/amf/AmfCodec.h"
#include "platform/remoting/ClientFault.h"
#include "platform/remoting/Fault.h"

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <optional>

namespace remoting {

// Far above any page the school's service sends; a larger reply is refused before it is held
// whole in memory.
constexpr qint64 MaxReplyBytes = 8 * 1024 * 1024;

// What a reply envelope answers to one call: its result, the server's fault, or why it is no
// answer (the client's own fault to raise). The same reading serves a live call and a reply
// saved to a file.
struct ReplyOutcome
{
    enum Kind { Result, ServerFault, NoAnswer };
    Kind kind = NoAnswer;
    QVariant result;                            // Result
    std::optional<amf::AmfMessage> acknowledge; // Result: the message that carried it, if any
    Fault fault;                                // ServerFault
    // NoAnswer: the client fault's cause, its technical account, whether the request may have
    // taken effect, and the code the server gave with a fault that has no text.
    ClientFault::Cause cause = ClientFault::Unreadable;
    QString why;
    bool mayHaveArrived = true;
    QString code;
};

class ReplyReader
{
public:
    // The answer to the call sent with responseUri ("/1") in the decoded envelope bytes.
    static ReplyOutcome read(QByteArrayView bytes, const QString &responseUri,
                             const amf::DecodeOptions &options);
    static ReplyOutcome read(const amf::AmfEnvelope &envelope, const QString &responseUri);

    // The response URI of the first body that answers a call, or a null string when none does.
    static QString firstAnswered(const amf::AmfEnvelope &envelope);
};

} // namespace remoting
