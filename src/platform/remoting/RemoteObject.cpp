#include "platform/remoting/RemoteObject.h"

#include "platform/amf/AmfCodec.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/ProtocolNames.h"
#include "platform/remoting/ClientFault.h"
#include "platform/remoting/ReplyReader.h"
#include "platform/remoting/SendOnceBody.h"

#include <QCoreApplication>
#include <QHash>
#include <QMetaEnum>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <QUuid>

namespace remoting {

namespace {

const char *TimedOutProperty = "tovTimedOut";
const char *TooLargeProperty = "tovTooLarge";

// The ids the server assigned, per endpoint URL (the server keeps its client per channel).
struct AssignedIds
{
    QString dsId;
    QString clientId;
};

QHash<QString, AssignedIds> &assignedIds()
{
    static QHash<QString, AssignedIds> ids;
    return ids;
}

QNetworkAccessManager *sharedNetwork()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return manager;
}

// Connection failures after which nothing of the request can have reached the server.
bool nothingSent(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::UnknownProxyError:
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::SslHandshakeFailedError:
        return true;
    default:
        return false;
    }
}

// A URL as faults and the log show it: without a user name or password.
QString shown(const QUrl &url)
{
    return url.toDisplayString(QUrl::RemoveUserInfo);
}

} // namespace

struct SentCall
{
    QString operation;
    QString destination;
    QString responseUri;
    QString endpointUrl; // as set: the key of the ids the server assigned
    QString where;       // "POST <endpoint>", for faults and the log
    int timeout = 0;
    bool readOnly = false;
};

namespace {

// Raises the client's own fault for a call; the technical account goes to the log too, and
// it names the call and its endpoint, never what was sent.
void fail(AsyncToken *token, const SentCall &sent, ClientFault::Cause cause, const QString &why,
          bool mayHaveArrived = false, const QString &code = QString())
{
    Fault fault = ClientFault::make(cause, sent.where + QStringLiteral(": ") + why,
                                    mayHaveArrived && !sent.readOnly);
    if (!code.isNull())
        fault.faultCode = code;
    fault.fromServer = cause == ClientFault::NoFaultText;
    qCWarning(lcRemoting).noquote()
        << QStringLiteral("%1.%2 failed (%3): %4")
               .arg(sent.destination, sent.operation, fault.faultCode, fault.faultDetail);
    token->applyFault(fault);
}

} // namespace

struct RemoteObject::Private
{
    int counter = 0;
    QSet<QString> readOnly;
    const amf::ClassRegistry *registry = nullptr;
    QString channelId;
    // Replies in flight and the connection that delivers each (cut when this object goes).
    struct Pending
    {
        QPointer<QNetworkReply> reply;
        QMetaObject::Connection delivery;
    };
    QHash<QNetworkReply *, Pending> pending;
};

RemoteObject::RemoteObject(const QString &destination, EndpointProvider endpoint, QObject *parent)
    : QObject(parent), m_destination(destination), m_endpoint(std::move(endpoint)), d(new Private)
{
    amf::registerMetaTypes();
    qRegisterMetaType<Fault>();
}

RemoteObject::~RemoteObject()
{
    // Calls still in flight end quietly: their tokens go with this object.
    const auto pending = std::exchange(d->pending, {});
    for (const Private::Pending &p : pending) {
        QObject::disconnect(p.delivery);
        if (p.reply) {
            p.reply->abort();
            p.reply->deleteLater();
        }
    }
    delete d;
}

void RemoteObject::setNetworkAccessManager(QNetworkAccessManager *manager)
{
    m_network = manager;
    m_ownsNetwork = false;
}

const amf::ClassRegistry *RemoteObject::classRegistry() const
{
    return d->registry ? d->registry : &amf::ClassRegistry::global();
}

void RemoteObject::setClassRegistry(const amf::ClassRegistry *registry)
{
    d->registry = registry;
}

QString RemoteObject::channelId() const
{
    return d->channelId;
}

void RemoteObject::setChannelId(const QString &id)
{
    d->channelId = id;
}

QStringList RemoteObject::readOnlyOperations() const
{
    return QStringList(d->readOnly.cbegin(), d->readOnly.cend());
}

void RemoteObject::setReadOnlyOperations(const QStringList &operations)
{
    d->readOnly = QSet<QString>(operations.cbegin(), operations.cend());
}

QString RemoteObject::assignedClientId(const QString &endpoint)
{
    return assignedIds().value(endpoint).dsId;
}

AsyncToken *RemoteObject::call(const QString &operation, const QVariantList &arguments)
{
    if (m_channel)
        return m_channel->send(this, operation, arguments);

    auto *token = new AsyncToken(this);
    const QString endpointUrl = endpoint();
    const QUrl url(endpointUrl, QUrl::StrictMode);
    SentCall sent{operation,
                  m_destination,
                  QString(),
                  endpointUrl,
                  QStringLiteral("POST ") + (url.isValid() ? shown(url) : endpointUrl),
                  m_requestTimeout,
                  d->readOnly.contains(operation)};
    auto failLater = [token, sent](ClientFault::Cause cause, const QString &why) {
        // Outcomes never arrive inside call().
        QMetaObject::invokeMethod(
            token, [token, sent, cause, why]() { fail(token, sent, cause, why); },
            Qt::QueuedConnection);
        return token;
    };

    if (endpointUrl.isEmpty() || !url.isValid() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) ||
        url.host().isEmpty())
        return failLater(ClientFault::BadEndpoint,
                         QStringLiteral("no valid endpoint URL ('%1')").arg(endpointUrl));

    const AssignedIds ids = assignedIds().value(endpointUrl);
    amf::AmfMessage message;
    message.kind = amf::AmfMessage::Remoting;
    message.destination = m_destination;
    message.operation = operation;
    message.body = arguments;
    message.messageId = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    message.clientId = ids.clientId.isEmpty() ? QString() : ids.clientId;
    message.headers.insert(amf::names::EndpointHeader,
                           d->channelId.isNull() ? amf::null() : QVariant(d->channelId));
    message.headers.insert(amf::names::ClientIdHeader,
                           ids.dsId.isEmpty() ? amf::names::NoClientId : ids.dsId);

    sent.responseUri = QLatin1Char('/') + QString::number(++d->counter);
    amf::AmfEnvelope envelope;
    envelope.bodies.append(
        {amf::names::RequestTarget, sent.responseUri, QVariantList{QVariant::fromValue(message)}});
    amf::EncodeOptions options;
    options.registry = classRegistry();
    options.listsAsCollections = true;
    const amf::EncodedBytes request = amf::AmfCodec::encodeEnvelope(envelope, options);
    if (!request.ok())
        return failLater(ClientFault::Unencodable, request.error);

    QNetworkRequest httpRequest(url);
    httpRequest.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-amf"));
    // The body (a password, say) is for this endpoint alone: a redirect is reported, not taken.
    httpRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
    // Streamed from a body that cannot be rewound, with its length given (else the manager
    // copies it into a buffer it can rewind): the HTTP channel cannot send the call twice.
    httpRequest.setHeader(QNetworkRequest::ContentLengthHeader, request.bytes.size());
    httpRequest.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    // The send-once guarantee is the HTTP/1.1 channel's; keep HTTPS endpoints off HTTP/2.
    httpRequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    auto *body = new SendOnceBody(request.bytes);
    QNetworkAccessManager *network = m_network ? m_network : sharedNetwork();
    QNetworkReply *reply = network->post(httpRequest, body);
    body->setParent(reply);

    if (sent.timeout > 0) {
        auto *timer = new QTimer(reply);
        timer->setSingleShot(true);
        timer->setInterval(sent.timeout);
        connect(timer, &QTimer::timeout, reply, [reply]() {
            reply->setProperty(TimedOutProperty, true);
            reply->abort();
        });
        timer->start();
    }

    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > MaxReplyBytes || total > MaxReplyBytes) {
            reply->setProperty(TooLargeProperty, true);
            reply->abort();
        }
    });

    const QMetaObject::Connection delivery =
        connect(reply, &QNetworkReply::finished, token,
                [this, reply, token, sent]() { finish(reply, token, sent); });
    d->pending.insert(reply, {reply, delivery});
    return token;
}

void RemoteObject::finish(QNetworkReply *reply, AsyncToken *token, const SentCall &sent)
{
    d->pending.remove(reply);
    reply->deleteLater();
    if (reply->property(TimedOutProperty).toBool())
        return fail(token, sent, ClientFault::TimedOut,
                    QStringLiteral("no whole reply within %1 ms").arg(sent.timeout), true);
    if (reply->property(TooLargeProperty).toBool())
        return fail(token, sent, ClientFault::Unreadable,
                    QStringLiteral("reply larger than %1 bytes; not read").arg(MaxReplyBytes),
                    true);

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    const QString statusText =
        QStringLiteral("HTTP status %1%2")
            .arg(status)
            .arg(reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason));
    if (status >= 300 && status < 400) {
        const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
        return fail(token, sent, ClientFault::Redirected,
                    statusText + QStringLiteral(" points to %1; not followed")
                                     .arg(target.isValid()
                                              ? shown(reply->url().resolved(target.toUrl()))
                                              : QStringLiteral("no location")));
    }
    // Qt's HTTP channel reads past 100 Continue only: at 102 Processing, 103 Early Hints and
    // the other interim statuses it ends the exchange with an empty body, and the final
    // answer behind them is lost. The server has the call by then, so a write is in doubt.
    if (status >= 101 && status < 200)
        return fail(token, sent, ClientFault::Unreadable,
                    statusText + QStringLiteral(" before the final answer, which is not read"),
                    true);
    if (status != 0 && status != 200) // a server error may have come after a write took effect
        return fail(token, sent, ClientFault::HttpStatus, statusText, status >= 500);

    // A transfer that broke is a connection fault, however much of the body came: a body cut
    // short is no reply to decode.
    const QNetworkReply::NetworkError error = reply->error();
    if (error != QNetworkReply::NoError) {
        const QString why = QStringLiteral("%1 (%2)").arg(
            reply->errorString(),
            QString::fromLatin1(
                QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error)));
        if (error == QNetworkReply::SslHandshakeFailedError)
            return fail(token, sent, ClientFault::Untrusted, why);
        if (nothingSent(error))
            return fail(token, sent, ClientFault::NoConnection, why);
        return fail(token, sent, ClientFault::ConnectionLost, why, true);
    }
    if (status != 200)
        return fail(token, sent, ClientFault::Unreadable, QStringLiteral("no HTTP status"), true);
    deliver(token, reply->readAll(), sent);
}

void RemoteObject::deliver(AsyncToken *token, const QByteArray &bytes, const SentCall &sent)
{
    amf::DecodeOptions options;
    options.registry = classRegistry();
    options.owner = token; // records live as long as the token unless a receiver keeps them
    options.dropBidiControls = true; // what the pages show can never be reordered by a reply
    const ReplyOutcome reply = ReplyReader::read(bytes, sent.responseUri, options);
    switch (reply.kind) {
    case ReplyOutcome::NoAnswer:
        return fail(token, sent, reply.cause, reply.why, reply.mayHaveArrived, reply.code);
    case ReplyOutcome::ServerFault:
        qCInfo(lcRemoting).noquote()
            << QStringLiteral("%1.%2: the server reported %3")
                   .arg(sent.destination, sent.operation, reply.fault.faultCode);
        return token->applyFault(reply.fault);
    case ReplyOutcome::Result:
        if (reply.acknowledge && reply.acknowledge->kind == amf::AmfMessage::Acknowledge) {
            const amf::AmfMessage &m = *reply.acknowledge;
            AssignedIds &ids = assignedIds()[sent.endpointUrl];
            const QVariant dsId = m.headers.value(amf::names::ClientIdHeader);
            if (ids.dsId.isEmpty()) {
                ids.dsId = dsId.metaType().id() == QMetaType::QString && !dsId.toString().isEmpty()
                               ? dsId.toString()
                               : m.clientId;
            }
            if (ids.clientId.isEmpty())
                ids.clientId = m.clientId.isEmpty() ? ids.dsId : m.clientId;
        }
        return token->applyResult(reply.result);
    }
}

} // namespace remoting
