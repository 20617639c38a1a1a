/*
 * Makes one process per application and profile the owner of a session bus name, and lets a later
 * start wake that owner instead. claim() exports the object, asks for the name, and on failure
 * withdraws the object and sends Activate to whoever holds the name. Its outcome tells the caller
 * whether it runs, has handed over, got no answer or has no usable bus.
 */
#include "platform/device/ApplicationBus.h"

#include "platform/device/ApplicationBusAdaptor.h"

#include <QCryptographicHash>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDir>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAppBus, "tovalin.bus")

namespace {
const QString kInterface = QStringLiteral("org.freedesktop.Application");
// A running instance answers at once; one that does not within this is stuck.
constexpr int kHandOverMs = 10000;

} // namespace

ApplicationBus::ApplicationBus(const QString &appId, const QString &profileFolder,
                               bool defaultProfile, QObject *parent)
    : QObject(parent), m_appId(appId), m_name(busName(appId, profileFolder, defaultProfile))
{
}

QString ApplicationBus::busName(const QString &appId, const QString &profileFolder, bool defaultProfile)
{
    if (defaultProfile)
        return appId;
    // The canonical path resolves links and dots, so two spellings of an existing folder give the
    // same name. It is empty for a folder that does not exist, and the path as given is hashed
    // then.
    const QByteArray folder = QDir(profileFolder).canonicalPath().toUtf8();
    const QByteArray mark =
        QCryptographicHash::hash(folder.isEmpty() ? profileFolder.toUtf8() : folder,
                                 QCryptographicHash::Sha256).toHex().left(16);
    // The letters before the hash matter, as an element of a bus name may not begin with a digit.
    return appId + QStringLiteral(".Profile_") + QString::fromLatin1(mark);
}

// Turns org.example.App into /org/example/App. The profile plays no part, so instances differ by
// bus name alone.
QString ApplicationBus::objectPath(const QString &appId)
{
    return QLatin1Char('/') + QString(appId).replace(QLatin1Char('.'), QLatin1Char('/'));
}

ApplicationBus::Outcome ApplicationBus::claim()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return NoBus;
    // The object first: an activation's call comes as soon as the name is ours.
    auto *object = new ApplicationObject(this);
    new ApplicationAdaptor(object);
    if (!bus.registerObject(objectPath(m_appId), object)) {
        qCWarning(lcAppBus) << "cannot serve" << objectPath(m_appId);
        delete object;
        return NoBus;
    }
    // Without queueing, a taken name is reported at once instead of leaving this process waiting
    // to inherit it.
    const auto reply = bus.interface()->registerService(
        m_name, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered)
        return Running;
    bus.unregisterObject(objectPath(m_appId));
    delete object;

    QDBusMessage call = QDBusMessage::createMethodCall(m_name, objectPath(m_appId), kInterface,
                                                       QStringLiteral("Activate"));
    // Sent even when empty, since Activate takes this map as its argument; the tokens let the
    // running instance raise its window under the desktop's focus rules.
    QVariantMap platformData;
    if (const QByteArray id = qgetenv("DESKTOP_STARTUP_ID"); !id.isEmpty())
        platformData.insert(QStringLiteral("desktop-startup-id"), QString::fromUtf8(id));
    if (const QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN"); !token.isEmpty())
        platformData.insert(QStringLiteral("activation-token"), QString::fromUtf8(token));
    call << platformData;
    // Blocks the calling thread until the answer or the time limit; an error reply and a timeout
    // both end as Refused.
    const QDBusMessage answer = bus.call(call, QDBus::Block, kHandOverMs);
    if (answer.type() == QDBusMessage::ReplyMessage)
        return HandedOver;
    qCWarning(lcAppBus) << "the running instance did not answer:" << answer.errorMessage();
    return Refused;
}
