/*
 * Reads and operates another program's user interface over D-Bus, the way a screen reader does.
 * connect() must succeed first: it asks the session bus for the address of the separate
 * accessibility bus, and the later calls go through that second connection. Each accessible object
 * is addressed by a Ref, a service name plus an object path. From the list of applications a
 * caller can descend through children, take a snapshot with tree() and trigger actions, while
 * showing and hiding events collect in shownEvents. Queries block, and a failed one yields an
 * empty or zero value.
 */
#include "AtSpiClient.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDBusVariant>

namespace {
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kAction = QStringLiteral("org.a11y.atspi.Action");
// Bit position of the showing state within the first 32-bit state word; the mask is 0x02000000.
constexpr int kShowing = 25;
constexpr int kMaxDepth = 60;

QList<AtSpiClient::Ref> readRefs(const QDBusArgument &arg)
{
    QList<AtSpiClient::Ref> refs;
    arg.beginArray();
    while (!arg.atEnd()) {
        AtSpiClient::Ref ref;
        arg.beginStructure();
        // The reply is an array of (string, object path) structures. The second field has its own
        // D-Bus type, so it is read as QDBusObjectPath and converted afterwards.
        QDBusObjectPath path;
        arg >> ref.service >> path;
        arg.endStructure();
        ref.path = path.path();
        refs.append(ref);
    }
    arg.endArray();
    return refs;
}
} // namespace

// On failure the reason is written through error, which must therefore not be null.
bool AtSpiClient::connect(QString *error)
{
    QDBusConnection session = QDBusConnection::sessionBus();
    QDBusMessage get = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"),
        QStringLiteral("GetAddress"));
    const QDBusReply<QString> address = session.call(get, QDBus::Block, 10000);
    if (!address.isValid()) {
        *error = QStringLiteral("no accessibility bus: ") + address.error().message();
        return false;
    }
    // What a screen reader does when it starts: assistive technologies are on.
    QDBusMessage set = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
    // Set expects a variant as its third argument, so the bool is wrapped in QDBusVariant; a bare
    // bool would give the message another signature. The reply is not examined, so a refusal here
    // does not make connect() fail.
    set << QStringLiteral("org.a11y.Status") << QStringLiteral("IsEnabled")
        << QVariant::fromValue(QDBusVariant(true));
    session.call(set, QDBus::Block, 5000);
    m_bus = QDBusConnection::connectToBus(address.value(), QStringLiteral("atspi-client"));
    if (!m_bus.isConnected()) {
        *error = QStringLiteral("cannot connect to ") + address.value();
        return false;
    }
    // Empty service and path match every sender, so one subscription covers all applications on
    // the bus.
    m_bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                  QStringLiteral("StateChanged"), this, SLOT(onStateChanged(QDBusMessage)));
    // Subscribing only receives signals. Registering the event names tells applications that
    // someone is listening, which they may require before sending any.
    for (const char *event : {"object:state-changed:", "object:property-change:accessible-name"}) {
        QDBusMessage reg = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
        reg << QString::fromLatin1(event);
        m_bus.call(reg, QDBus::Block, 5000);
    }
    return true;
}

QList<AtSpiClient::Ref> AtSpiClient::applications()
{
    // The registry's root object has the running accessible applications as its children.
    return children({QStringLiteral("org.a11y.atspi.Registry"),
                     QStringLiteral("/org/a11y/atspi/accessible/root")});
}

QList<AtSpiClient::Ref> AtSpiClient::children(const Ref &ref)
{
    QDBusMessage m =
        QDBusMessage::createMethodCall(ref.service, ref.path, kAccessible, QStringLiteral("GetChildren"));
    const QDBusMessage reply = m_bus.call(m, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return readRefs(reply.arguments().constFirst().value<QDBusArgument>());
}

QString AtSpiClient::name(const Ref &ref)
{
    QDBusMessage m = QDBusMessage::createMethodCall(
        ref.service, ref.path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    // Name is a property rather than a method, so it is fetched through the generic Properties
    // interface and arrives inside a variant.
    m << kAccessible << QStringLiteral("Name");
    const QDBusReply<QDBusVariant> reply = m_bus.call(m, QDBus::Block, 5000);
    return reply.isValid() ? reply.value().variant().toString() : QString();
}

QString AtSpiClient::roleName(const Ref &ref)
{
    QDBusMessage m =
        QDBusMessage::createMethodCall(ref.service, ref.path, kAccessible, QStringLiteral("GetRoleName"));
    const QDBusReply<QString> reply = m_bus.call(m, QDBus::Block, 5000);
    return reply.isValid() ? reply.value() : QString();
}

uint AtSpiClient::role(const Ref &ref)
{
    QDBusMessage m =
        QDBusMessage::createMethodCall(ref.service, ref.path, kAccessible, QStringLiteral("GetRole"));
    const QDBusReply<uint> reply = m_bus.call(m, QDBus::Block, 5000);
    return reply.isValid() ? reply.value() : 0;
}

bool AtSpiClient::isShowing(const Ref &ref)
{
    QDBusMessage m =
        QDBusMessage::createMethodCall(ref.service, ref.path, kAccessible, QStringLiteral("GetState"));
    const QDBusMessage reply = m_bus.call(m, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    const QDBusArgument arg = reply.arguments().constFirst().value<QDBusArgument>();
    QList<uint> words;
    arg >> words;
    // States come as a bit set split over 32-bit words. The first word covers states 0 to 31, so
    // 25 is tested there. An object that cannot be reached counts as not showing.
    return !words.isEmpty() && (words.constFirst() & (1u << kShowing));
}

AtSpiClient::Node AtSpiClient::tree(const Ref &ref, int depth)
{
    Node node;
    node.ref = ref;
    node.role = roleName(ref);
    node.name = name(ref);
    node.showing = isShowing(ref);
    // A hidden object is kept as a leaf, which saves the blocking calls for everything beneath it.
    // The starting object, at depth 0, is expanded even when hidden, and the depth limit ends the
    // recursion if objects refer back to each other.
    if (depth >= kMaxDepth || (!node.showing && depth > 0))
        return node;
    for (const Ref &child : children(ref))
        node.children.append(tree(child, depth + 1));
    return node;
}

QList<AtSpiClient::Node> AtSpiClient::flatten(const Node &root)
{
    QList<Node> out;
    // Parents come before their children. A hidden root is left out, but its showing descendants
    // are still listed.
    if (root.showing)
        out.append(root);
    for (const Node &child : root.children)
        out.append(flatten(child));
    return out;
}

QStringList AtSpiClient::actions(const Ref &ref)
{
    QDBusMessage m = QDBusMessage::createMethodCall(ref.service, ref.path, kAction,
                                                    QStringLiteral("GetActions"));
    const QDBusMessage reply = m_bus.call(m, QDBus::Block, 5000);
    QStringList names;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return names;
    const QDBusArgument arg = reply.arguments().constFirst().value<QDBusArgument>();
    arg.beginArray();
    while (!arg.atEnd()) {
        QString name, description, keys;
        arg.beginStructure();
        // The fields must be read in this order to match the structure. The position of a name in
        // the returned list is the index that DoAction takes.
        arg >> name >> description >> keys;
        arg.endStructure();
        names.append(name);
    }
    arg.endArray();
    return names;
}

bool AtSpiClient::doAction(const Ref &ref, const QString &action)
{
    // With actions "SetFocus" and "Press", asking for "Press" sends 1. The cast matters because
    // DoAction takes a 32-bit integer, and the argument's C++ type decides its D-Bus type.
    const int index = int(actions(ref).indexOf(action));
    if (index < 0)
        return false;
    QDBusMessage m =
        QDBusMessage::createMethodCall(ref.service, ref.path, kAction, QStringLiteral("DoAction"));
    m << index;
    const QDBusReply<bool> reply = m_bus.call(m, QDBus::Block, 5000);
    return reply.isValid() && reply.value();
}

void AtSpiClient::onStateChanged(const QDBusMessage &message)
{
    const QVariantList args = message.arguments();
    if (args.size() < 2 || args.at(0).toString() != QLatin1String("showing"))
        return;
    // The second argument is 1 when the state was gained, so ("showing", 1) records true for the
    // sending object and ("showing", 0) records false.
    shownEvents.append({{message.service(), message.path()}, args.at(1).toInt() == 1});
}
