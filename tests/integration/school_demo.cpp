/*
 * Runs the whole app object against school addresses that work and that don't. Each test starts
 * the app pointed at a dead port, then either signs in there or enters an address on the school
 * page, which is checked with a remote call before it is kept. The outcome is read from the toasts
 * of the fake device, the active view, AppConfig and a LocalStore opened on the test's own folder.
 * AppConfig outlives the app, so startApp and cleanup both set it anew.
 */
#include "DemoSchoolService.h"
#include "FakeDeviceServices.h"
#include "Tovalin.h"
#include "model/AppConfig.h"
#include "model/SettingManager.h"
#include "platform/navigation/ViewAction.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/remoting/ClientFault.h"
#include "platform/store/LocalStore.h"
#include "view/login/LoginView.h"
#include "view/login/SchoolSettingView.h"
#include "view/main/firstview/TovFirstView.h"
#include "view/util/AppSharedObjectUtil.h"
#include "vo/UserSharedVO.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using remoting::ClientFault::make;

// The school's address over the real road: the shell, the presenters, the remoting client,
// the store on disk and the demo school service on loopback. The app starts pointed at a port
// where nothing listens, as an installed app whose school is elsewhere.
class SchoolDemo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void unreachableSchoolEndsTheSignInAtOnce_data();
    void unreachableSchoolEndsTheSignInAtOnce();
    void enteredSchoolIsCheckedKeptAndUsedAfterARestart();
    void addressWithoutASchoolIsNotKept_data();
    void addressWithoutASchoolIsNotKept();

private:
    void startApp();
    LoginView *loginView() const
    {
        return qobject_cast<LoginView *>(m_app->firstVN()->activeView());
    }
    SchoolSettingView *openSchool();
    static quint16 deadPort();

    // Declared so that destruction, which runs in reverse, takes the app first and the folder
    // last. cleanup resets them in that same order.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeDeviceServices> m_device;
    std::unique_ptr<DemoSchoolService> m_service;
    std::unique_ptr<Tovalin> m_app;
    quint16 m_deadPort = 0;
};

// Gives 0 if no port could be opened, which init turns into a failure.
quint16 SchoolDemo::deadPort()
{
    // A port that was free a moment ago: nothing listens there now.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 port = probe.serverPort();
    // The port number is read before closing, as a closed server no longer reports it.
    probe.close();
    return port;
}

void SchoolDemo::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // Must be set before startApp, so that the app reads and writes its record in this test's
    // folder.
    AppSharedObjectUtil::setStoreFolder(m_dir->path());
    m_device = std::make_unique<FakeDeviceServices>();
    m_service = std::make_unique<DemoSchoolService>();
    // The update description then gives version 1.0.0 instead of 9.9.0 (see tst_demohttp.cpp).
    m_service->setOfferUpdate(false);
    QVERIFY(m_service->listen(0));
    m_deadPort = deadPort();
    QVERIFY(m_deadPort);
    startApp();
    QVERIFY(loginView());
}

// Serves as both first start and restart. The folder is left alone, so a second call finds what
// the first app stored.
void SchoolDemo::startApp()
{
    // The build's default school, where nothing answers; the update host is the demo's.
    AppConfig *config = AppConfig::getInstance();
    // Puts the default back even on a restart. An address that differs from it afterwards can then
    // only have come from the store.
    config->applyDeployment(QStringLiteral("127.0.0.1"), m_deadPort);
    config->setUpdateConfigUrl(m_service->baseUrl() + AppConfig::UPDATE_CONFIG_PATH);
    // Destroys the old app first. Assigning the new one directly would build it while the old one
    // was still alive.
    m_app.reset();
    m_app = std::make_unique<Tovalin>();
    m_app->preinitialize();
    m_app->creationComplete();
}

void SchoolDemo::cleanup()
{
    m_app.reset();
    m_service.reset();
    m_device.reset();
    m_dir.reset();
    // AppConfig is a singleton and would carry the last test's address into the next one.
    AppConfig::getInstance()->applyDeployment(AppConfig::deploymentHost(),
                                              AppConfig::deploymentPort());
}

// Gives null if the login page has no navigation action or if its first one leads to another page;
// callers check for that.
SchoolSettingView *SchoolDemo::openSchool()
{
    const QList<QObject *> left = loginView()->navigationActions();
    if (left.isEmpty())
        return nullptr;
    qobject_cast<ViewAction *>(left.first())->trigger();
    return qobject_cast<SchoolSettingView *>(m_app->firstVN()->activeView());
}

void SchoolDemo::unreachableSchoolEndsTheSignInAtOnce_data()
{
    QTest::addColumn<QString>("root");
    QTest::newRow("connection refused") << QString(); // the dead port of the default
    // The name is reserved never to resolve.
    QTest::newRow("name does not resolve") << QStringLiteral("http://nosuchschool.invalid");
}

void SchoolDemo::unreachableSchoolEndsTheSignInAtOnce()
{
    QFETCH(QString, root);
    // The empty root keeps the dead port set by startApp; the other row replaces just the remoting
    // address.
    if (!root.isEmpty())
        AppConfig::getInstance()->setRemotePrefix(AppConfig::endpointsAt(root).remotePrefix);
    LoginView *view = loginView();
    view->setTxt_user(QStringLiteral("parent01"));
    view->setTxt_psw(QStringLiteral("123456"));
    view->signIn();
    QVERIFY(view->loginBIC() && view->loginBIC()->isOpen());
    // Long before the sign-in's 30 s time-out.
    QTRY_VERIFY_WITH_TIMEOUT(!view->loginBIC(), 15000);
    // A timer left running would later report a time-out for a sign-in that has already ended.
    QVERIFY(!view->timer().isActive());
    // Exactly one toast, with the text that the remoting client's own make() gives for this cause.
    QCOMPARE(m_device->toasts,
             QStringList{make(remoting::ClientFault::NoConnection, QString()).faultString});
    QVERIFY(!m_app->userSharedVO()->isLogin());
}

void SchoolDemo::enteredSchoolIsCheckedKeptAndUsedAfterARestart()
{
    // First start: the build's default, over plain http.
    const QString root = m_service->baseUrl();
    QCOMPARE(m_app->userSharedVO()->remotePrefix(),
             QStringLiteral("http://127.0.0.1:%1").arg(m_deadPort) + AppConfig::REMOTE_PATH);
    QCOMPARE(loginView()->schoolNotice(), LoginView::kNotEncrypted());

    SchoolSettingView *school = openSchool();
    QVERIFY(school);
    school->setTxt_address(root + QLatin1Char('/'));
    school->save();
    // The check is still waiting for its answer when save() returns. The login page comes back
    // only after the school has replied.
    QVERIFY(school->isChecking());
    QTRY_VERIFY(loginView());
    QCOMPARE(m_device->toasts, QStringList{SchoolSettingView::kSaved()});
    // One remote call is enough to check the address, and no sign-in is sent.
    QCOMPARE(m_service->calls().size(), 1);
    QCOMPARE(m_service->calls().first().destination, QStringLiteral("studentsServiceRemote"));

    // Kept on disk at once, without waiting for a sign-in or an exit.
    const QString remote = root + AppConfig::REMOTE_PATH;
    // A second store object on the same folder, so the values are read from the file and not from
    // the app's memory.
    LocalStore store(m_dir->path(), Tovalin::sharedName);
    QCOMPARE(store.value(QStringLiteral("schoolRemoteUrl")).toString(), remote);
    QCOMPARE(store.value(QStringLiteral("schoolHttpUrl")).toString(), root);
    QCOMPARE(store.value(QStringLiteral("remotePrefix")).toString(), remote);
    QCOMPARE(store.value(QStringLiteral("dataPrefix")).toString(), root);
    QCOMPARE(store.value(QStringLiteral("codeServicePrefix")).toString(),
             root + AppConfig::CODE_SERVICE_PATH);

    // A restart reads the school back: the default no longer counts.
    startApp();
    // startApp has just set the dead port here, so this value shows that the stored record was
    // applied over it.
    QCOMPARE(AppConfig::getInstance()->remotePrefix(), remote);
    QCOMPARE(AppConfig::getInstance()->dataPrefix(), root);
    QCOMPARE(m_app->userSharedVO()->schoolRemoteUrl(), remote);
    LoginView *view = loginView();
    view->setTxt_user(QStringLiteral("parent01"));
    view->setTxt_psw(QStringLiteral("123456"));
    view->signIn();
    QTRY_VERIFY(qobject_cast<TovFirstView *>(m_app->firstVN()->activeView()));
    QCOMPARE(m_app->userSharedVO()->schoolHttpUrl(), root);
}

void SchoolDemo::addressWithoutASchoolIsNotKept_data()
{
    // An empty switchOn means an address where nothing listens. The other values name the way in
    // which the demo service spoils its answer.
    QTest::addColumn<QString>("switchOn");
    QTest::addColumn<int>("cause");
    QTest::newRow("nothing listens") << QString() << int(remoting::ClientFault::NoConnection);
    QTest::newRow("a web server's error")
        << QStringLiteral("http500") << int(remoting::ClientFault::HttpStatus);
    QTest::newRow("no remoting") << QStringLiteral("garbage")
                                 << int(remoting::ClientFault::Unreadable);
}

void SchoolDemo::addressWithoutASchoolIsNotKept()
{
    QFETCH(QString, switchOn);
    QFETCH(int, cause);
    QString root = m_service->baseUrl();
    // Only the first row changes the address. The other two keep the running service and spoil
    // findByParent, the operation the check relies on.
    if (switchOn.isEmpty())
        root = QStringLiteral("http://127.0.0.1:%1").arg(deadPort());
    else if (switchOn == QLatin1String("http500"))
        m_service->http500Operation(QStringLiteral("findByParent"));
    else
        m_service->garbageOperation(QStringLiteral("findByParent"));
    // Taken before the attempt, to show that a refused address leaves the configuration as it was.
    const QString before = AppConfig::getInstance()->remotePrefix();

    SchoolSettingView *school = openSchool();
    QVERIFY(school);
    school->setTxt_address(root);
    school->save();
    QTRY_VERIFY(!school->isChecking());
    QCOMPARE(m_device->toasts,
             QStringList{make(remoting::ClientFault::Cause(cause), QString()).faultString});
    // The school page stays open, so the address can be corrected.
    QCOMPARE(m_app->firstVN()->activeView(), school);
    QCOMPARE(AppConfig::getInstance()->remotePrefix(), before);
    // Null, not merely empty: the field was never set.
    QVERIFY(m_app->userSharedVO()->schoolRemoteUrl().isNull());
    // The store object is made just for its file path. No file may exist, since nothing before
    // this was worth storing.
    QVERIFY(!QFile::exists(LocalStore(m_dir->path(), Tovalin::sharedName).filePath()));
}

// A core application is enough, as the views are used as plain objects and nothing is drawn.
QTEST_GUILESS_MAIN(SchoolDemo)
#include "school_demo.moc"
