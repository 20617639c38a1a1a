#pragma once

#include "platform/remoting/AsyncToken.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class HttpExchange;
class QNetworkCookieJar;

namespace amf {
class ClassRegistry;
}

namespace remoting {

class RemoteObject;
struct SentCall; // one message on the wire, as its outcome is reported

// Carries the messages of a RemoteObject. The default is the HTTP transport; a test puts a
// fake here that records the calls and answers them when it is told to.
class Channel
{
public:
    virtual ~Channel() = default;
    // Returns the pending call's token; ownership as for RemoteObject::call().
    virtual AsyncToken *send(RemoteObject *service, const QString &operation,
                             const QVariantList &arguments) = 0;
};

// A remote-object client: calls operations of one destination on an AMF remoting
// endpoint. The endpoint is asked for at every call, so it follows its settings field.
class RemoteObject : public QObject
{
    Q_OBJECT
public:
    using EndpointProvider = std::function<QString()>;

    RemoteObject(const QString &destination, EndpointProvider endpoint, QObject *parent = nullptr);
    ~RemoteObject() override;

    QString destination() const { return m_destination; }
    void setDestination(const QString &destination) { m_destination = destination; }
    QString endpoint() const { return m_endpoint ? m_endpoint() : QString(); }

    int requestTimeout() const { return m_requestTimeout; } // milliseconds
    void setRequestTimeout(int msecs) { m_requestTimeout = msecs; }

    // The operations that change nothing on the server. A call of any other operation that
    // fails once its request may have arrived says that its outcome is unknown.
    QStringList readOnlyOperations() const;
    void setReadOnlyOperations(const QStringList &operations);

    // Not owned. Without one, every client shares one jar (so the server's session survives
    // from one service to the next).
    void setCookieJar(QNetworkCookieJar *cookies) { m_cookies = cookies; }

    // Told the bytes of each call's request and reply bodies as they went and came (the
    // reply's empty when none came whole): for a diagnostic tool, never for the app.
    using WireTap = std::function<void(const QByteArray &request, const QByteArray &reply)>;
    void setWireTap(WireTap tap) { m_tap = std::move(tap); }

    // The record aliases for requests and replies (not owned); the global one by default.
    const amf::ClassRegistry *classRegistry() const;
    void setClassRegistry(const amf::ClassRegistry *registry);

    // The channel id sent in the DSEndpoint header; absent (null) by default, which lets the
    // server go by the URL.
    QString channelId() const;
    void setChannelId(const QString &id);

    // The client id the server assigned on this endpoint (sent as DSId), empty before the
    // first acknowledge. Kept per endpoint URL for the whole process.
    static QString assignedClientId(const QString &endpoint);

    // When set (not owned), call() hands every message to it instead of the HTTP transport.
    Channel *channel() const { return m_channel; }
    void setChannel(Channel *channel) { m_channel = channel; }

    // Sends one remoting message; the returned token (never null) hears the outcome. The
    // message reaches the server at most once: it is never sent again and follows no redirect.
    AsyncToken *call(const QString &operation, const QVariantList &arguments = {});

private:
    void finish(HttpExchange *exchange, QPointer<AsyncToken> token, const SentCall &sent,
                bool timedOut);
    void deliver(AsyncToken *token, const QByteArray &bytes, const SentCall &sent);

    QString m_destination;
    EndpointProvider m_endpoint;
    int m_requestTimeout = 60000;
    QNetworkCookieJar *m_cookies = nullptr;
    WireTap m_tap;
    Channel *m_channel = nullptr;
    struct Private;
    Private *d = nullptr;
};

} // namespace remoting
