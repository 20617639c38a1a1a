#include "FakeSessionManager.h"
#include "RealApp.h"
#include "model/SettingManager.h"
#include "view/util/AppSharedObjectUtil.h"
#include "vo/UserSharedVO.h"

#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <memory>

namespace {

enum Ending { CloseButton, Terminate, Interrupt, HangUp, SessionSaveThenKilled, SessionEnds };
} // namespace
Q_DECLARE_METATYPE(Ending)

// The app's own executable, signed in, has its reminder settings changed on their screens,
// is ended one of the ways a desktop ends a program, and its store is read back as the next
// start reads it. Runs on a display of its own (tools/run-with-display.sh).
class TestAppEndings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void settingsSurviveTheEnding_data();
    void settingsSurviveTheEnding();

private:
    // A signed-in account with the default settings, as a sign-in leaves the store.
    void seedSignedIn(const QString &profile);
    // More -> 消息设置: reminders on with sound, and the interval 一分钟, saved.
    void changeReminders(RealApp &app);
    static void resetSettings();
};

void TestAppEndings::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "run under tools/run-with-display.sh");
    QVERIFY(QFile::exists(qEnvironmentVariable("TOVALIN_BUILD_DIR") + QStringLiteral("/bin/tovalin")));
}

void TestAppEndings::resetSettings()
{
    SettingManager *sm = SettingManager::getInstace();
    sm->setSettingInfoAC({});
    sm->setIsOpenSetting(false);
    sm->setIsPlaySound(false);
    sm->setIsVibrate(false);
    sm->setMinutsInterval(2);
    sm->setMinutsIntervalStr(QStringLiteral("两分钟"));
}

void TestAppEndings::seedSignedIn(const QString &profile)
{
    resetSettings();
    AppSharedObjectUtil::setStoreFolder(profile);
    UserSharedVO record;
    record.setLoginId(QStringLiteral("parent01"));
    record.setLoginName(QStringLiteral("王芳"));
    record.setIsLogin(true);
    record.setStudentId(QStringLiteral("s1"));
    record.setStudentName(QStringLiteral("李小明"));
    record.setSchoolName(QStringLiteral("Sorvik学校"));
    const QString root = QStringLiteral("http://127.0.0.1:9");
    record.setDataPrefix(root);
    record.setSchoolHttpUrl(root);
    record.setRemotePrefix(root + QStringLiteral("/Derover_azodov/messagebroker/amf"));
    record.setCodeServicePrefix(root + QStringLiteral("/smsCenter/messagebroker/amf"));
    QVERIFY(AppSharedObjectUtil::setAppUserSahredObject(QStringLiteral("Tovalin"), &record));
}

void TestAppEndings::changeReminders(RealApp &app)
{
    // Points of the 480x800 window: the More tab, its reminder row, the switch and the sound
    // box, the interval row, its first choice and the action bar's save.
    QVERIFY(app.click(420, 775));
    QVERIFY(app.click(200, 147));
    QVERIFY(app.click(440, 87));
    QVERIFY(app.click(455, 135));
    QVERIFY(app.click(200, 390));
    QVERIFY(app.click(200, 89));
    QVERIFY(app.click(448, 25));
}

void TestAppEndings::settingsSurviveTheEnding_data()
{
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<bool>("startAgain");
    QTest::newRow("close button, then a second start") << CloseButton << true;
    QTest::newRow("SIGTERM") << Terminate << false;
    QTest::newRow("SIGINT") << Interrupt << false;
    QTest::newRow("SIGHUP") << HangUp << false;
    // A session manager that gets no answer in time ends its clients the hard way.
    QTest::newRow("session save, then killed") << SessionSaveThenKilled << false;
    QTest::newRow("session ends") << SessionEnds << false;
}

void TestAppEndings::settingsSurviveTheEnding()
{
    QFETCH(Ending, ending);
    QFETCH(bool, startAgain);
    QTemporaryDir profile;
    seedSignedIn(profile.path());

    FakeSessionManager session;
    RealApp app(profile.path());
    const bool withSession = ending == SessionSaveThenKilled || ending == SessionEnds;
    if (withSession) {
        QVERIFY2(session.listen(), qPrintable(session.errorString()));
        app.environment().insert(QStringLiteral("SESSION_MANAGER"), session.address());
    }
    QVERIFY(app.start());
    QVERIFY2(app.waitForWindow(), qPrintable(app.output()));
    QVERIFY2(app.waitPastSplash(), qPrintable(app.output()));
    changeReminders(app);
    QVERIFY2(app.process().state() == QProcess::Running, qPrintable(app.output()));

    bool killed = false;
    switch (ending) {
    case CloseButton:
        QVERIFY(app.pressCloseButton());
        break;
    case Terminate:
        app.sendSignal(SIGTERM);
        break;
    case Interrupt:
        app.sendSignal(SIGINT);
        break;
    case HangUp:
        app.sendSignal(SIGHUP);
        break;
    case SessionSaveThenKilled:
        QTRY_VERIFY_WITH_TIMEOUT(session.hasClient(), 5000);
        session.saveYourself();
        QTRY_VERIFY_WITH_TIMEOUT(session.saveDone(), 5000);
        QVERIFY(session.saveSucceeded());
        app.sendSignal(SIGKILL);
        killed = true;
        break;
    case SessionEnds:
        QTRY_VERIFY_WITH_TIMEOUT(session.hasClient(), 5000);
        session.die();
        break;
    }
    QVERIFY2(app.waitForExit(), qPrintable(app.output()));
    if (!killed) {
        // An orderly quit, not the signal's default death.
        QCOMPARE(app.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.process().exitCode(), 0);
    }

    if (startAgain) {
        // The next start reads them and writes them again at its own end.
        RealApp again(profile.path());
        QVERIFY(again.start());
        QVERIFY2(again.waitForWindow(), qPrintable(again.output()));
        QVERIFY2(again.waitPastSplash(), qPrintable(again.output()));
        again.sendSignal(SIGTERM);
        QVERIFY2(again.waitForExit(), qPrintable(again.output()));
        QCOMPARE(again.process().exitCode(), 0);
    }

    // Read back as a start reads them.
    resetSettings();
    AppSharedObjectUtil::setStoreFolder(profile.path());
    bool unreadable = false;
    std::unique_ptr<UserSharedVO> record(
        AppSharedObjectUtil::getAppUserSharedObject(QStringLiteral("Tovalin"), &unreadable));
    QVERIFY(!unreadable);
    const SettingManager *sm = SettingManager::getInstace();
    QVERIFY2(sm->isOpenSetting(), qPrintable(app.output()));
    QVERIFY(sm->isPlaySound());
    QVERIFY(!sm->isVibrate());
    QCOMPARE(sm->minutsInterval(), 1.0);
    QCOMPARE(sm->minutsIntervalStr(), QStringLiteral("一分钟"));
    // The account stays signed in: the ending wrote the whole record, not the defaults.
    QVERIFY(record->isLogin());
    QCOMPARE(record->loginId(), QStringLiteral("parent01"));
    QCOMPARE(record->studentId(), QStringLiteral("s1"));
}

QTEST_GUILESS_MAIN(TestAppEndings)
#include "tst_app_endings.moc"
