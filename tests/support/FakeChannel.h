#pragma once

#include "platform/remoting/RemoteObject.h"

#include <QList>
#include <QObject>
#include <QPointer>

class ServiceLocator;

// A remoting transport for tests: records every call and answers it only when told, in
// any order, the way the real client delivers a reply.
class FakeChannel : public QObject, public remoting::Channel
{
    Q_OBJECT
public:
    struct Call
    {
        QString destination;
        QString endpoint;
        QString operation;
        QVariantList arguments;
        QPointer<remoting::AsyncToken> token;
    };

    explicit FakeChannel(QObject *parent = nullptr) : QObject(parent) {}

    // Carries the calls of every client the locator holds.
    void attach(const ServiceLocator *locator);

    remoting::AsyncToken *send(remoting::RemoteObject *service, const QString &operation,
                               const QVariantList &arguments) override;

    const QList<Call> &calls() const { return m_calls; }
    int count() const { return int(m_calls.size()); }
    const Call &last() const { return m_calls.constLast(); }

    // A record for a reply, owned by the call's token like a decoded one.
    template<class T> T *makeRecord(int index) { return new T(m_calls.at(index).token.data()); }
    void answer(int index, const QVariant &result);
    // A fault the server sent.
    void fail(int index, const QString &faultString,
              const QString &faultCode = QStringLiteral("Server.Processing"));
    // Any fault, such as one the client raises itself (remoting::ClientFault::make).
    void fail(int index, const remoting::Fault &fault);

    // Makes send() yield no pending call, as a client that cannot send.
    void setYieldsNoToken(bool none) { m_noToken = none; }

private:
    QList<Call> m_calls;
    bool m_noToken = false;
};
