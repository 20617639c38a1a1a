/*
 * Runs both ends of the launcher count inside one process: DesktopDeviceServices as the app, and
 * ShellListener on a bus connection of its own as the desktop's shell. Counts set on the device
 * come back to the listener as Update signals over the bus, or as the reply to a Query call. Both
 * sides need the running event loop, so the tests wait with the QTRY macros instead of blocking.
 */
#include "platform/device/DesktopDeviceServices.h"
#include "platform/device/LauncherBadge.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest>

// What a shell hears on the session bus: every change of the count as an Update signal with
// the app's entry, and the same answer to Query.
class ShellListener : public QObject
{
    Q_OBJECT
public:
    // A named connection apart from sessionBus(), so the messages really cross the bus as they
    // would between two programs.
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                         QStringLiteral("shell"));
    // In order of arrival: the app's entry and the properties sent with it.
    QList<QPair<QString, QVariantMap>> updates;

    ShellListener()
    {
        // The empty service and path match any sender. The slot is found by its signature, so its
        // parameters have to fit the signal's arguments.
        bus.connect(QString(), QString(), LauncherBadge::kInterface, QStringLiteral("Update"), this,
                    SLOT(onUpdate(QString, QVariantMap)));
    }
    // Gives the name "shell" free, so the next test's listener opens a new connection.
    ~ShellListener() override { QDBusConnection::disconnectFromBus(QStringLiteral("shell")); }

public Q_SLOTS:
    void onUpdate(const QString &app, const QVariantMap &properties)
    {
        updates.append({app, properties});
    }
};

class TestLauncherBadge : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Keeps the test off the user's own session bus. A skip in initTestCase skips the test
        // functions too.
        if (!qEnvironmentVariableIsSet("TOVALIN_PRIVATE_BUS"))
            QSKIP("needs the private session bus of tools/run-with-session-bus.sh");
        QVERIFY(QDBusConnection::sessionBus().isConnected());
    }

    void theShellHearsEachChangeOfTheCount()
    {
        ShellListener shell;
        QVERIFY(shell.bus.isConnected());
        DesktopDeviceServices device;
        // A first count of 0 does not even create the badge, hence the null pointer below.
        device.setLauncherCount(0); // nothing to show: stays off the bus
        QVERIFY(!device.launcherBadge());
        // Four calls but three signals: the second 3 changes nothing and is not sent.
        for (int count : {3, 3, 5, 0})
            device.setLauncherCount(count);
        QTRY_COMPARE(shell.updates.size(), 3);
        const QString entry = QStringLiteral("application://" TOVALIN_APP_ID ".desktop");
        // A count of 0 after a shown one is sent as well, with count-visible false, or the old
        // number would stay.
        const QList<QPair<qint64, bool>> expected{{3, true}, {5, true}, {0, false}};
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(shell.updates[i].first, entry);
            QCOMPARE(shell.updates[i].second.value(QStringLiteral("count")).toLongLong(),
                     expected[i].first);
            QCOMPARE(shell.updates[i].second.value(QStringLiteral("count-visible")).toBool(),
                     expected[i].second);
        }
    }

    // Only the reply counts here; the Update that the listener may have heard is not looked at.
    void aShellStartedLaterAsksWhatShows()
    {
        ShellListener shell;
        DesktopDeviceServices device;
        device.setLauncherCount(7);
        // Addressed to the unique name of the app's connection, so no well-known service name is
        // needed.
        QDBusMessage query = QDBusMessage::createMethodCall(
            QDBusConnection::sessionBus().baseService(), LauncherBadge::kPath,
            LauncherBadge::kInterface, QStringLiteral("Query"));
        // A blocking call would stop the event loop that has to answer it, as caller and callee
        // share this thread.
        QDBusPendingReply<QString, QVariantMap> reply = shell.bus.asyncCall(query);
        QTRY_VERIFY(reply.isFinished());
        QVERIFY2(reply.isValid(), qPrintable(reply.error().message()));
        QCOMPARE(reply.argumentAt<0>(), QStringLiteral("application://" TOVALIN_APP_ID ".desktop"));
        QCOMPARE(reply.argumentAt<1>().value(QStringLiteral("count")).toLongLong(), 7);
    }
};

QTEST_MAIN(TestLauncherBadge)
#include "tst_launcherbadge.moc"
