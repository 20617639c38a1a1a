#pragma once

#include "DemoData.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

class QObject;
class DemoArgs;
struct QMetaObject;

// The answer to one remote call: a result, or a fault in the messaging layer's three texts.
struct DemoOutcome
{
    QVariant result;
    bool failed = false;
    QString faultCode;
    QString faultString;
    QString faultDetail;

    static DemoOutcome ok(const QVariant &result) { return {result, false, {}, {}, {}}; }
    static DemoOutcome fault(const QString &code, const QString &text, const QString &detail = {})
    {
        return {{}, true, code, text, detail};
    }
};

// The remote methods of the school's destinations, with their argument order, run on the
// demo's state.
class DemoOperations
{
public:
    explicit DemoOperations(DemoData *data);

    // The address prefix under which the external pictures are served.
    void setExternalDomain(const QString &domain) { m_externalDomain = domain; }
    // Told of every SMS the code service accepts: the demo has no phones to send it to.
    using SmsListener = std::function<void(const QString &phone, const QString &text)>;
    void setSmsListener(SmsListener listener) { m_smsListener = std::move(listener); }

    bool has(const QString &destination, const QString &operation) const;
    // Records of the result are children of owner.
    DemoOutcome call(const QString &destination, const QString &operation, const QVariantList &args,
                     QObject *owner);

private:
    using Handler = DemoOutcome (DemoOperations::*)(const DemoArgs &, QObject *);
    struct Method
    {
        const char *signature; // see DemoArgs::check
        Handler handler;
        const QMetaObject *recordType = nullptr;
    };

    DemoOutcome login(const DemoArgs &a, QObject *owner);
    DemoOutcome changePassword(const DemoArgs &a, QObject *owner);
    DemoOutcome resetPassword(const DemoArgs &a, QObject *owner);
    DemoOutcome findByParent(const DemoArgs &a, QObject *owner);
    DemoOutcome sendUserCodeSMS(const DemoArgs &a, QObject *owner);
    DemoOutcome findAll(const DemoArgs &a, QObject *owner);
    DemoOutcome findNewMsgBlog(const DemoArgs &a, QObject *owner);
    DemoOutcome findCommentByBlog(const DemoArgs &a, QObject *owner);
    DemoOutcome saveComment(const DemoArgs &a, QObject *owner);
    DemoOutcome saveLaud(const DemoArgs &a, QObject *owner);
    DemoOutcome saveFavorite(const DemoArgs &a, QObject *owner);
    DemoOutcome deleteFavorite(const DemoArgs &a, QObject *owner);
    DemoOutcome findFavoriteByUser(const DemoArgs &a, QObject *owner);
    DemoOutcome findMsgDetail(const DemoArgs &a, QObject *owner);

    QVariantList blogs(const QList<DemoPost> &posts, QObject *owner) const;

    DemoData *m_data;
    QString m_externalDomain;
    SmsListener m_smsListener;
    QHash<QString, Method> m_methods; // "destination.operation"
};
