#include "AccountSession.h"
#include "ane/AneManager.h"
#include "events/AneEvent.h"
#include "platform/device/DesktopDeviceServices.h"
#include "platform/device/DesktopNotificationService.h"
#include "vo/NotificationVO.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kFakeBus = QStringLiteral("fake");
} // namespace

// A notification service on its own connection to the private bus: records each Notify, can
// hold its replies back, and raises the service's signals when the test says.
class FakeNotifications : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Call
    {
        QString signature;
        QString appName;
        uint replacesId = 0;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int timeout = 0;
        uint id = 0;
    };
    QList<Call> calls;
    bool holdReplies = false;

    // Answers the held Notify calls.
    void release()
    {
        for (const auto &[msg, id] : std::as_const(m_held))
            QDBusConnection(kFakeBus).send(msg.createReply(id));
        m_held.clear();
    }
    void invokeAction(uint id, const QString &key) { Q_EMIT ActionInvoked(id, key); }

public Q_SLOTS:
    uint Notify(const QString &appName, uint replacesId, const QString &icon,
                const QString &summary, const QString &body, const QStringList &actions,
                const QVariantMap &hints, int timeout)
    {
        const uint id = replacesId && m_live.contains(replacesId) ? replacesId : m_nextId++;
        m_live.insert(id);
        calls.append({message().signature(), appName, replacesId, icon, summary, body, actions,
                      hints, timeout, id});
        if (holdReplies) {
            setDelayedReply(true);
            m_held.append({message(), id});
        }
        return id;
    }
    void CloseNotification(uint id)
    {
        if (m_live.remove(id))
            Q_EMIT NotificationClosed(id, 3);
    }
    QStringList GetCapabilities() const
    {
        return {QStringLiteral("actions"), QStringLiteral("body"), QStringLiteral("body-markup"),
                QStringLiteral("sound")};
    }
    QString GetServerInformation(QString &vendor, QString &version, QString &specVersion) const
    {
        vendor = QStringLiteral("test");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("fake-notifications");
    }

Q_SIGNALS:
    void ActionInvoked(uint id, const QString &actionKey);
    void NotificationClosed(uint id, uint reason);

private:
    uint m_nextId = 1;
    QSet<uint> m_live;
    QList<QPair<QDBusMessage, uint>> m_held;
};

// The desktop's notification client, reached through the device bridge, against the fake
// service on a private session bus (tools/run-with-session-bus.sh).
class TestDesktopNotifications : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void supportedOnlyWhileTheServiceIsOnTheBus();
    void noticeReachesTheService_data();
    void noticeReachesTheService();
    void sameCodeReplacesItsNotice();
    void actionMapsBackToTheCodeAndDoesNothingElse();
    void clickBringsTheWindowForward_data();
    void clickBringsTheWindowForward();
    void signOutWithdrawsWhatWasShown();
    void serviceTheBusCanStartCounts();

private:
    void startService();
    // Makes the bus (re)read its activatable services.
    static bool reloadBus();
    void stopService();
    // Raises the notification request as the poller does; returns how long dispatch took.
    qint64 notify(const QString &code, const std::function<void(NotificationVO &)> &fill = {});
    INotificationService *client() const { return AneManager::getInstace()->notificationService(); }

    // The desktop's services, with the window's coming forward counted.
    class Device : public DesktopDeviceServices
    {
    public:
        int activations = 0;
        void activateApplication() override { ++activations; }
    };
    Device m_device;
    QScopedPointer<FakeNotifications> m_fake;
    bool m_serving = false;
};

void TestDesktopNotifications::initTestCase()
{
    // Owning the notification name on the user's own bus would take over their desktop.
    if (qEnvironmentVariable("TOVALIN_PRIVATE_BUS") != QLatin1String("1"))
        QFAIL("run under tools/run-with-session-bus.sh, which gives a private session bus");
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    QVERIFY(QDBusConnection::connectToBus(QDBusConnection::SessionBus, kFakeBus).isConnected());
    IDeviceServices::setInstance(&m_device);
}

void TestDesktopNotifications::init()
{
    // A fresh bridge each time, so its client is made by the test's first request.
    delete AneManager::getInstace();
    AneManager::getInstace()->addAneListener();
    m_fake.reset(new FakeNotifications);
}

void TestDesktopNotifications::cleanup()
{
    stopService();
    m_fake.reset();
}

void TestDesktopNotifications::startService()
{
    QDBusConnection bus(kFakeBus);
    QVERIFY(bus.registerObject(
        kPath, m_fake.get(), QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
    QVERIFY(bus.registerService(kService));
    m_serving = true;
}

void TestDesktopNotifications::stopService()
{
    if (!m_serving)
        return;
    QDBusConnection bus(kFakeBus);
    bus.unregisterService(kService);
    bus.unregisterObject(kPath);
    m_serving = false;
}

qint64 TestDesktopNotifications::notify(const QString &code,
                                        const std::function<void(NotificationVO &)> &fill)
{
    NotificationVO vo;
    vo.setTitle(QStringLiteral("(您有3条新Tovalin)"));
    vo.setTickerText(QStringLiteral("您有新Tovalin消息！"));
    vo.setBody(QStringLiteral("明天开家长会"));
    vo.setNotificationCode(code);
    if (fill)
        fill(vo);
    AneEvent e(AneEvent::EVENT_ANE_NOTIFYUSER, QVariant::fromValue<QObject *>(&vo));
    QElapsedTimer t;
    t.start();
    e.dispatch();
    return t.elapsed();
}

void TestDesktopNotifications::supportedOnlyWhileTheServiceIsOnTheBus()
{
    // The client is made while no service runs: the request is dropped, nothing is sent.
    notify(QStringLiteral("early"));
    QVERIFY(client());
    QVERIFY(!client()->isSupported());
    QSignalSpy status(client(), &INotificationService::status);

    startService();
    QVERIFY(client()->isSupported());
    // A service that came up after the client still reaches it with its signals.
    notify(QStringLiteral("later"));
    QTRY_COMPARE(status.size(), 1);
    QCOMPARE(status.first(), (QVariantList{QStringLiteral("later"), QStringLiteral("posted")}));
    QSignalSpy action(client(), &INotificationService::action);
    m_fake->invokeAction(m_fake->calls.constLast().id, QStringLiteral("default"));
    QTRY_COMPARE(action.size(), 1);

    stopService();
    QVERIFY(!client()->isSupported());
    notify(QStringLiteral("gone"));
    // Had either dropped request been sent, the bus's refusal would be told before this one.
    startService();
    notify(QStringLiteral("back"));
    QTRY_COMPARE(status.size(), 2);
    QCOMPARE(status.at(1), (QVariantList{QStringLiteral("back"), QStringLiteral("posted")}));
    QCOMPARE(m_fake->calls.size(), 2);
}

void TestDesktopNotifications::noticeReachesTheService_data()
{
    QTest::addColumn<bool>("playSound");
    QTest::addColumn<bool>("hasAction");
    QTest::addColumn<bool>("ongoing");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("sentBody");
    QTest::addColumn<uchar>("urgency");
    QTest::addColumn<int>("timeout");

    QTest::newRow("default") << true << true << false << QStringLiteral("明天开家长会")
                             << QStringLiteral("明天开家长会") << uchar(1) << -1;
    // The service may read the body as markup: a post's text must show as typed.
    QTest::newRow("silent, markup in body, no action")
        << false << false << false << QStringLiteral("<b>3</b> & <a href=\"x\">more</a>")
        << QStringLiteral("&lt;b&gt;3&lt;/b&gt; &amp; &lt;a href=&quot;x&quot;&gt;more&lt;/a&gt;")
        << uchar(1) << -1;
    QTest::newRow("ongoing") << true << true << true << QStringLiteral("x") << QStringLiteral("x")
                             << uchar(2) << 0;
}

void TestDesktopNotifications::noticeReachesTheService()
{
    QFETCH(bool, playSound);
    QFETCH(bool, hasAction);
    QFETCH(bool, ongoing);
    QFETCH(QString, body);
    QFETCH(QString, sentBody);
    QFETCH(uchar, urgency);
    QFETCH(int, timeout);
    startService();
    m_fake->holdReplies = true;

    const qint64 took = notify(QStringLiteral("news"), [&](NotificationVO &vo) {
        vo.setPlaySound(playSound);
        vo.setHasAction(hasAction);
        vo.setOngoing(ongoing);
        vo.setBody(body);
        vo.setActionLabel(QStringLiteral("查看"));
    });
    // The service answers nothing yet, and the request is already done: a blocking call
    // would have waited out the bus's 25-second reply time-out here.
    QVERIFY2(took < 5000, qPrintable(QStringLiteral("dispatch waited %1 ms").arg(took)));
    QVERIFY(m_fake->calls.isEmpty());
    QTRY_COMPARE(m_fake->calls.size(), 1);

    const FakeNotifications::Call c = m_fake->calls.first();
    QCOMPARE(c.signature, QStringLiteral("susssasa{sv}i"));
    QCOMPARE(c.appName, QStringLiteral("Tovalin"));
    QCOMPARE(c.replacesId, 0u);
    QCOMPARE(c.summary, QStringLiteral("(您有3条新Tovalin)"));
    QCOMPARE(c.body, sentBody);
    // The click is the action: no button of the record's own (English by default) label.
    const QStringList actions =
        hasAction ? QStringList{QStringLiteral("default"), QStringLiteral("打开")} : QStringList();
    QCOMPARE(c.actions, actions);
    QCOMPARE(c.timeout, timeout);
    const QVariant suppress = c.hints.value(QStringLiteral("suppress-sound"));
    QCOMPARE(suppress.typeId(), QMetaType::Bool);
    QCOMPARE(suppress.toBool(), !playSound);
    QCOMPARE(c.hints.contains(QStringLiteral("sound-name")), playSound);
    // Without the entry's id the desktop files the notice under an unknown application.
    QCOMPARE(c.hints.value(QStringLiteral("desktop-entry")).toString(),
             QStringLiteral("org.tovalin.Tovalin"));
    // The urgency hint is a byte on the wire; another type is ignored by real servers.
    const QVariant u = c.hints.value(QStringLiteral("urgency"));
    QCOMPARE(u.typeId(), QMetaType::UChar);
    QCOMPARE(u.value<uchar>(), urgency);

    QSignalSpy status(client(), &INotificationService::status);
    m_fake->release();
    QTRY_COMPARE(status.size(), 1);
    QCOMPARE(status.first().at(1).toString(), QStringLiteral("posted"));
}

void TestDesktopNotifications::sameCodeReplacesItsNotice()
{
    startService();
    notify(QStringLiteral("news"));
    QSignalSpy status(client(), &INotificationService::status);
    QTRY_COMPARE(status.size(), 1);
    const uint first = m_fake->calls.constLast().id;

    notify(QStringLiteral("news"),
           [](NotificationVO &vo) { vo.setTitle(QStringLiteral("(您有5条新Tovalin)")); });
    notify(QStringLiteral("other"));
    QTRY_COMPARE(status.size(), 3);
    QCOMPARE(m_fake->calls.at(1).replacesId, first);
    QCOMPARE(m_fake->calls.at(1).summary, QStringLiteral("(您有5条新Tovalin)"));
    QCOMPARE(m_fake->calls.at(2).replacesId, 0u);

    // Once the user dismissed it, the code posts a new notice instead of reviving an old id.
    m_fake->CloseNotification(first);
    // Signals of one sender arrive in order: once this action is heard, so is the close.
    QSignalSpy action(client(), &INotificationService::action);
    m_fake->invokeAction(m_fake->calls.at(2).id, QStringLiteral("default"));
    QTRY_COMPARE(action.size(), 1);
    notify(QStringLiteral("news"));
    QTRY_COMPARE(m_fake->calls.size(), 4);
    QCOMPARE(m_fake->calls.at(3).replacesId, 0u);
}

void TestDesktopNotifications::actionMapsBackToTheCodeAndDoesNothingElse()
{
    startService();
    notify(QStringLiteral("news"));
    QSignalSpy status(client(), &INotificationService::status);
    QTRY_COMPARE(status.size(), 1);
    const uint id = m_fake->calls.constLast().id;

    QSignalSpy action(client(), &INotificationService::action);
    m_fake->invokeAction(id + 100, QStringLiteral("default")); // someone else's notice
    m_fake->invokeAction(id, QStringLiteral("default"));
    QTRY_COMPARE(action.size(), 1);
    QCOMPARE(action.first(),
             (QVariantList{QStringLiteral("news"), QStringLiteral("customAction")}));
    // Acting on the notice changes nothing in the app: no toast, no further request.
    QCOMPARE(m_device.toasts()->current(), QString());
    QVERIFY(m_device.toasts()->pending().isEmpty());
    QCOMPARE(m_fake->calls.size(), 1);
}

void TestDesktopNotifications::clickBringsTheWindowForward_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("activations");
    QTest::newRow("the notice clicked") << QStringLiteral("default") << 1;
    QTest::newRow("another action") << QStringLiteral("other") << 0;
}

void TestDesktopNotifications::clickBringsTheWindowForward()
{
    QFETCH(QString, key);
    QFETCH(int, activations);
    startService();
    m_device.activations = 0;
    notify(QStringLiteral("news"));
    QSignalSpy status(client(), &INotificationService::status);
    QTRY_COMPARE(status.size(), 1);
    const FakeNotifications::Call call = m_fake->calls.constLast();
    QVERIFY(!call.actions.contains(QStringLiteral("Open")));

    m_fake->invokeAction(call.id + 100, QStringLiteral("default")); // someone else's notice
    m_fake->invokeAction(call.id, key);
    // Signals of one sender arrive in order: a close after the action marks it heard.
    QSignalSpy closed(m_fake.get(), &FakeNotifications::NotificationClosed);
    m_fake->CloseNotification(call.id);
    QTRY_COMPARE(closed.size(), 1);
    QTest::qWait(50);
    QCOMPARE(m_device.activations, activations);
    // Nothing inside the app moves: no toast, no further notice.
    QCOMPARE(m_device.toasts()->current(), QString());
    QCOMPARE(m_fake->calls.size(), 1);
}

void TestDesktopNotifications::signOutWithdrawsWhatWasShown()
{
    startService();
    notify(QStringLiteral("news"));
    notify(QStringLiteral("other"));
    QSignalSpy status(client(), &INotificationService::status);
    QTRY_COMPARE(status.size(), 2);
    QSignalSpy closed(m_fake.get(), &FakeNotifications::NotificationClosed);

    AccountSession session(nullptr, {}, {});
    session.signOut();
    QTRY_COMPARE(closed.size(), 2);
    QSet<uint> ids;
    for (const QVariantList &c : std::as_const(closed))
        ids.insert(c.first().toUInt());
    QCOMPARE(ids, (QSet<uint>{m_fake->calls.at(0).id, m_fake->calls.at(1).id}));
    // The next account's notice is a new one, not a replacement of a withdrawn id.
    notify(QStringLiteral("news"));
    QTRY_COMPARE(m_fake->calls.size(), 3);
    QCOMPARE(m_fake->calls.at(2).replacesId, 0u);
}

bool TestDesktopNotifications::reloadBus()
{
    const QDBusMessage reply = QDBusConnection(kFakeBus).call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ReloadConfig")));
    return reply.type() == QDBusMessage::ReplyMessage;
}

void TestDesktopNotifications::serviceTheBusCanStartCounts()
{
    // Desktops often start their notification service on its first call. This one cannot
    // start, so the request fails at the bus, and is told as failed.
    const QString dir = qEnvironmentVariable("TOVALIN_BUS_SERVICES");
    QVERIFY2(!dir.isEmpty(), "the bus wrapper names no service folder");
    QFile file(dir + QStringLiteral("/org.freedesktop.Notifications.service"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[D-BUS Service]\nName=org.freedesktop.Notifications\nExec=/bin/false\n");
    file.close();
    auto removeFile = qScopeGuard([&] {
        file.remove();
        reloadBus();
    });
    QVERIFY(reloadBus());

    notify(QStringLiteral("news"));
    QVERIFY(client()->isSupported());
    QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(kService).value());
    QSignalSpy status(client(), &INotificationService::status);
    QTRY_COMPARE(status.size(), 1);
    QCOMPARE(status.first(), (QVariantList{QStringLiteral("news"), QStringLiteral("failed")}));

    removeFile.dismiss();
    QVERIFY(file.remove());
    QVERIFY(reloadBus());
    QVERIFY(!client()->isSupported());
}

QTEST_GUILESS_MAIN(TestDesktopNotifications)
#include "tst_desktopnotifications.moc"
