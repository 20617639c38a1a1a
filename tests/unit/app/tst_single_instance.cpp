#include "RealApp.h"
#include "platform/device/ApplicationBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

namespace {
const QString kAppId = QStringLiteral("org.tovalin.Tovalin");

QDBusConnectionInterface *bus()
{
    return QDBusConnection::sessionBus().interface();
}

// The folder the app keeps its store in when it is given none.
QString defaultProfile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}
} // namespace

// One app per profile on a private session bus: a second start of the app's own executable
// brings the running window forward and ends; another profile is an app of its own; the bus
// starts the app on the default profile when the desktop activates it by its id.
class TestSingleInstance : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void busNamePerProfile_data();
    void busNamePerProfile();
    void secondStartRaisesTheFirst();
    void activationStartsTheDefaultProfile();
};

void TestSingleInstance::initTestCase()
{
    QVERIFY2(qEnvironmentVariable("TOVALIN_PRIVATE_BUS") == QLatin1String("1"),
             "run under tools/run-with-session-bus.sh");
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "run under tools/run-with-display.sh");
    // The app and this test must agree on the default folder.
    QCoreApplication::setOrganizationName(QStringLiteral("Tovalin"));
    QCoreApplication::setApplicationName(QStringLiteral("Tovalin"));
}

void TestSingleInstance::busNamePerProfile_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("same");
    QTest::newRow("one folder") << "a" << "a" << true;
    QTest::newRow("with a trailing slash") << "a" << "a/" << true;
    QTest::newRow("through a link") << "a" << "link" << true;
    QTest::newRow("through a dot-dot") << "a" << "b/../a" << true;
    QTest::newRow("two folders") << "a" << "b" << false;
    QTest::newRow("names that differ in case") << "a" << "A" << false;
}

void TestSingleInstance::busNamePerProfile()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, same);
    QTemporaryDir root;
    QDir dir(root.path());
    QVERIFY(dir.mkpath(QStringLiteral("a")) && dir.mkpath(QStringLiteral("b")) && dir.mkpath(QStringLiteral("A")));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("a")), dir.filePath(QStringLiteral("link"))));

    const QString one = ApplicationBus::busName(kAppId, dir.filePath(first), false);
    const QString two = ApplicationBus::busName(kAppId, dir.filePath(second), false);
    QCOMPARE(one == two, same);
    // The default profile's is the id that the desktop entry and the bus's service file carry.
    QCOMPARE(ApplicationBus::busName(kAppId, dir.filePath(first), true), kAppId);
    // A well-formed bus name: no element starts with a digit, whatever the folder's mark.
    static const QRegularExpression wellFormed(
        QStringLiteral("^[A-Za-z_-][A-Za-z0-9_-]*(\\.[A-Za-z_-][A-Za-z0-9_-]*)+$"));
    QVERIFY2(wellFormed.match(one).hasMatch(), qPrintable(one));
    QVERIFY(one.size() <= 255);
    QVERIFY(one.startsWith(kAppId + QLatin1Char('.')));
}

void TestSingleInstance::secondStartRaisesTheFirst()
{
    QTemporaryDir profile;
    RealApp first(profile.path());
    QVERIFY(first.start());
    QVERIFY2(first.waitForWindow(), qPrintable(first.output()));
    const QString name = ApplicationBus::busName(kAppId, profile.path(), false);
    QTRY_VERIFY_WITH_TIMEOUT(bus()->isServiceRegistered(name).value(), 10000);

    // Another profile is another app, with its own window, which now covers the first.
    QTemporaryDir other;
    RealApp third(other.path());
    QVERIFY(third.start());
    QVERIFY2(third.waitForWindow(), qPrintable(third.output()));
    QVERIFY(third.window() != first.window());
    QTRY_VERIFY(XDisplay::isAbove(third.window(), first.window()));
    QVERIFY(third.process().state() == QProcess::Running);

    RealApp second(profile.path());
    QVERIFY(second.start());
    QVERIFY2(second.waitForExit(15000), qPrintable(second.output()));
    QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process().exitCode(), 0);
    // The running window came up over the other one; no second window of the profile.
    QTRY_VERIFY_WITH_TIMEOUT(XDisplay::isAbove(first.window(), third.window()), 5000);
    QVERIFY(first.process().state() == QProcess::Running);
    QCOMPARE(qint64(bus()->servicePid(name).value()), first.process().processId());
}

void TestSingleInstance::activationStartsTheDefaultProfile()
{
    // The bus's service file as the package installs it, starting the build's executable.
    QFile source(QStringLiteral(TOVALIN_SERVICE_TEMPLATE));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QString exec = QStringLiteral("/usr/bin/env QT_QPA_PLATFORM=xcb TOVALIN_KEYCHAIN=0 %1/bin/tovalin --school-port 9")
                             .arg(qEnvironmentVariable("TOVALIN_BUILD_DIR"));
    const QByteArray service = source.readAll().replace("@EXEC@", exec.toUtf8());
    QFile file(qEnvironmentVariable("TOVALIN_BUS_SERVICES") + QLatin1Char('/') + kAppId + QStringLiteral(".service"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(service) == service.size());
    file.close();
    const QDBusMessage reload = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ReloadConfig")));
    QCOMPARE(reload.type(), QDBusMessage::ReplyMessage);
    QVERIFY(!bus()->isServiceRegistered(kAppId).value());

    // What a launcher does with a D-Bus activatable entry.
    QDBusMessage activate = QDBusMessage::createMethodCall(
        kAppId, ApplicationBus::objectPath(kAppId), QStringLiteral("org.freedesktop.Application"),
        QStringLiteral("Activate"));
    activate << QVariantMap();
    QDBusPendingCallWatcher watcher(QDBusConnection::sessionBus().asyncCall(activate, 30000));
    QTRY_VERIFY_WITH_TIMEOUT(watcher.isFinished(), 30000);
    QVERIFY2(!watcher.isError(), qPrintable(watcher.error().message()));

    const qint64 pid = bus()->servicePid(kAppId).value();
    QVERIFY(pid > 0);
    // The bus started it, not the test: whatever fails from here on, it does not outlive the
    // test (asked to end, then ended).
    auto stop = qScopeGuard([pid] {
        if (::kill(pid_t(pid), SIGTERM) != 0)
            return;
        if (!QTest::qWaitFor([pid] { return ::kill(pid_t(pid), 0) != 0; }, 10000))
            ::kill(pid_t(pid), SIGKILL);
    });
    const quint32 window = XDisplay::windowOf(pid);
    QVERIFY(window != 0);

    // A start on the default folder, named or not, is the same app.
    RealApp again(defaultProfile());
    QVERIFY(again.start());
    QVERIFY2(again.waitForExit(15000), qPrintable(again.output()));
    QCOMPARE(again.process().exitCode(), 0);
    QCOMPARE(qint64(bus()->servicePid(kAppId).value()), pid);

    // It ends as it ends otherwise, and gives the name back.
    stop.dismiss();
    QCOMPARE(::kill(pid_t(pid), SIGTERM), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!bus()->isServiceRegistered(kAppId).value(), 15000);
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
