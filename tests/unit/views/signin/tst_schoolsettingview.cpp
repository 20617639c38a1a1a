/*
 * Drives the address screen against fakes: the fixture's channel records calls, its device records
 * toasts and its navigator holds the stack of views. A test opens the view over a root view, types
 * an address and saves, then answers or fails the recorded call by its index. AppConfig and
 * CorlaEventDispatcher are singletons that outlive a test, so init() gives them a known state and
 * cleanup() undoes it. The save counter, the toasts and verifyInUse() together tell a completed
 * change of school from a refused or unanswered one.
 */
#include "SigninFixture.h"

#include "ane/AneManager.h"
#include "control/presenters/interfaces/IVemuUsersPresenter.h"
#include "corla/control/CorlaEventDispatcher.h"
#include "events/UserEvent.h"
#include "model/TovModelLocator.h"
#include "platform/remoting/ClientFault.h"
#include "view/login/SchoolSettingView.h"

#include <QtTest>
#include <memory>

using remoting::ClientFault::make;

// The school's address screen: what it refuses, the check it sends, and what an answer, or
// its absence, does to the endpoints, the record and the store.
class TestSchoolSettingView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once for the whole class, while init() and cleanup() run around each data row.
    void initTestCase() { AneManager::getInstace()->addAneListener(); }
    void init();
    void cleanup();

    void refusesWhatIsNoSchoolAddress_data();
    void refusesWhatIsNoSchoolAddress();
    void takesTheRootOfAnAddress_data();
    void takesTheRootOfAnAddress();
    void answeredCheckPointsTheAppAtTheSchool_data();
    void answeredCheckPointsTheAppAtTheSchool();
    void unansweredCheckKeepsTheSchoolInUse_data();
    void unansweredCheckKeepsTheSchoolInUse();
    void leavingBeforeTheAnswerChangesNothing();

private:
    SchoolSettingView *open();
    void verifyInUse(const QString &root) const;

    // Remade for each data row, so calls and toasts counted in one row can't leak into the next.
    std::unique_ptr<SigninFixture> f;
    // Kept as a member because cleanup() must hand the dispatcher the same listener that init()
    // added.
    Listener m_onSave;
    int m_saves = 0;
    // The root in use before the test acts, without a trailing slash, so that the path constants
    // can be appended to it directly.
    QString m_before;
};

void TestSchoolSettingView::init()
{
    f = std::make_unique<SigninFixture>();
    // A fixed host and port keep the expected root independent of the deployment that cleanup()
    // restores.
    AppConfig::getInstance()->applyDeployment(QStringLiteral("127.0.0.1"), 8080);
    m_before = QStringLiteral("http://127.0.0.1:8080");
    // The record starts with the same endpoint as AppConfig, so a failed check can be shown to
    // leave both alone.
    f->record.setRemotePrefix(AppConfig::getInstance()->remotePrefix());
    m_saves = 0;
    m_onSave = Listener(this, [this](Event &) { ++m_saves; });
    CorlaEventDispatcher::getInstance()->addEventListener(UserEvent::EVENT_USER_SAVE, m_onSave);
}

void TestSchoolSettingView::cleanup()
{
    // The dispatcher lives on after the fixture, so the listener has to come off before init()
    // registers one for the next row.
    CorlaEventDispatcher::getInstance()->removeEventListener(UserEvent::EVENT_USER_SAVE, m_onSave);
    // A successful check has moved the singleton to another school; this brings back the
    // deployment's own address.
    AppConfig::getInstance()->applyDeployment(AppConfig::deploymentHost(),
                                              AppConfig::deploymentPort());
    f.reset();
}

// The root view goes in first so that the screen has something to return to: after a successful
// save the stack length is 1. The result is null if the active view is of another type. Once the
// view has been popped, the pointer must no longer be dereferenced.
SchoolSettingView *TestSchoolSettingView::open()
{
    f->pushRoot();
    f->navigator.pushView<SchoolSettingView>(f->recordData());
    return qobject_cast<SchoolSettingView *>(f->navigator.activeView());
}

// Three endpoints follow from one root: the data prefix is the root itself, the other two add
// their path constants. A failed comparison is recorded but returns only from this helper, so the
// calling test runs on.
void TestSchoolSettingView::verifyInUse(const QString &root) const
{
    const AppConfig *config = AppConfig::getInstance();
    QCOMPARE(config->remotePrefix(), root + AppConfig::REMOTE_PATH);
    QCOMPARE(config->codeServicePrefix(), root + AppConfig::CODE_SERVICE_PATH);
    QCOMPARE(config->dataPrefix(), root);
}

void TestSchoolSettingView::refusesWhatIsNoSchoolAddress_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    const QString empty = SchoolSettingView::kEmpty();
    const QString scheme = SchoolSettingView::kNoScheme();
    const QString malformed = SchoolSettingView::kMalformed();
    // Blanks alone count as empty, so a tab between two spaces gets the same refusal as no text.
    QTest::newRow("empty") << "" << empty;
    QTest::newRow("blanks") << " \t " << empty;
    QTest::newRow("bare host") << "school.example.cn" << scheme;
    // By URL syntax the part before the colon could be read as a scheme named school.example.cn.
    // The expected answer is still that the scheme is missing.
    QTest::newRow("bare host and port") << "school.example.cn:8080" << scheme;
    QTest::newRow("other scheme") << "ftp://school.example.cn" << scheme;
    QTest::newRow("no host") << "http://" << malformed;
    QTest::newRow("user name") << "https://admin:pw@school.example.cn" << malformed;
    // A path is refused unless it is a bare slash or the main endpoint, which
    // takesTheRootOfAnAddress() covers.
    QTest::newRow("other path") << "https://school.example.cn/login" << malformed;
    QTest::newRow("query") << "https://school.example.cn/?id=1" << malformed;
    QTest::newRow("fragment") << "https://school.example.cn#top" << malformed;
    QTest::newRow("space in host") << "https://school example.cn" << malformed;
    // Ports end at 65535, so 99999 makes the address malformed although its host is fine.
    QTest::newRow("bad port") << "https://school.example.cn:99999" << malformed;
}

void TestSchoolSettingView::refusesWhatIsNoSchoolAddress()
{
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    SchoolSettingView *view = open();
    QVERIFY(view);
    QCOMPARE(view->txt_address(), m_before); // the field starts with the school in use
    view->setTxt_address(typed);
    view->save();
    // Comparing the whole list also proves that one save shows exactly one message.
    QCOMPARE(f->device.toasts, QStringList{refusal});
    // The refusal happens before anything is sent, so there is no answer to wait for and
    // isChecking() stays false.
    QCOMPARE(f->channel.count(), 0);
    QVERIFY(!view->isChecking());
    verifyInUse(m_before);
    QCOMPARE(m_saves, 0);
    QCOMPARE(f->navigator.activeView(), view);
}

void TestSchoolSettingView::takesTheRootOfAnAddress_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("root");
    QTest::newRow("root") << "https://school.example.cn"
                          << "https://school.example.cn";
    // Outer blanks, the line break and the closing slash go, and the host becomes lower case.
    QTest::newRow("pasted with blanks and a slash") << " https://School.Example.cn/ \n"
                                                    << "https://school.example.cn";
    QTest::newRow("upper-case scheme, port") << "HTTP://10.0.0.5:8080"
                                             << "http://10.0.0.5:8080";
    // Someone may paste the full service address. Its path is cut off and the scheme, host and
    // port remain, ready for the paths to be appended again.
    QTest::newRow("the main endpoint")
        << "http://school.example.cn:8080/Derover_azodov/messagebroker/amf"
        << "http://school.example.cn:8080";
    QTest::newRow("IPv6") << "http://[::1]:9000"
                          << "http://[::1]:9000";
}

void TestSchoolSettingView::takesTheRootOfAnAddress()
{
    QFETCH(QString, typed);
    QFETCH(QString, root);
    // Starts non-empty to prove that rootOf() clears the refusal on success instead of leaving it
    // untouched.
    QString refusal = QStringLiteral("stale");
    QCOMPARE(SchoolSettingView::rootOf(typed, &refusal), root);
    QVERIFY(refusal.isEmpty());
}

void TestSchoolSettingView::answeredCheckPointsTheAppAtTheSchool_data()
{
    QTest::addColumn<bool>("withFault");
    QTest::newRow("a result") << false;
    // A fault of the server's own is an answer too: a school's service is there.
    QTest::newRow("the server's fault") << true;
}

void TestSchoolSettingView::answeredCheckPointsTheAppAtTheSchool()
{
    QFETCH(bool, withFault);
    const QString root = QStringLiteral("https://school.example.cn:8443");
    SchoolSettingView *view = open();
    view->setTxt_address(QStringLiteral("https://school.example.cn:8443/"));
    view->save();
    QCOMPARE(f->channel.count(), 1);
    const FakeChannel::Call &check = f->channel.last();
    // The check goes to the typed school while AppConfig still holds the old one, so its endpoint
    // can't come from the configuration. The typed closing slash is gone, which avoids a double
    // slash before the path.
    QCOMPARE(check.endpoint, root + AppConfig::REMOTE_PATH);
    QCOMPARE(check.destination, Services::STUDENTS_SERVICE_REMOTE);
    QCOMPARE(check.operation, QStringLiteral("findByParent"));
    QVERIFY(view->isChecking());

    // Until the school answers, the app keeps the school it had, and a second press sends
    // nothing.
    view->save();
    QCOMPARE(f->channel.count(), 1);
    verifyInUse(m_before);
    QCOMPARE(m_saves, 0);

    // Call 0 is the check. Neither branch carries any pupil data: an empty result is enough, since
    // only the fact of an answer counts.
    if (withFault)
        f->channel.fail(0, QStringLiteral("未找到该家长的学生信息"));
    else
        f->channel.answer(0, QVariant());
    verifyInUse(root);
    // The record keeps the school in two forms, the remote URL with its path and the plain root,
    // beside the three prefixes.
    QCOMPARE(f->record.schoolRemoteUrl(), root + AppConfig::REMOTE_PATH);
    QCOMPARE(f->record.schoolHttpUrl(), root);
    QCOMPARE(f->record.remotePrefix(), root + AppConfig::REMOTE_PATH);
    QCOMPARE(f->record.codeServicePrefix(), root + AppConfig::CODE_SERVICE_PATH);
    QCOMPARE(f->record.dataPrefix(), root);
    QCOMPARE(m_saves, 1);
    QCOMPARE(f->device.toasts, QStringList{SchoolSettingView::kSaved()});
    // The view has been popped, so its pointer is only compared here, never followed.
    QVERIFY(f->navigator.activeView() != view);
    QCOMPARE(f->navigator.length(), 1);

    // The services follow at once: the next call goes to the new school.
    TovModelLocator::getInstance()->vemuUserPresenter->login(QStringLiteral("a"),
                                                             QStringLiteral("b"));
    QCOMPARE(f->channel.last().endpoint, root + AppConfig::REMOTE_PATH);
}

void TestSchoolSettingView::unansweredCheckKeepsTheSchoolInUse_data()
{
    QTest::addColumn<int>("cause");
    QTest::newRow("nothing there") << int(remoting::ClientFault::NoConnection);
    QTest::newRow("untrusted certificate") << int(remoting::ClientFault::Untrusted);
    QTest::newRow("no answer in time") << int(remoting::ClientFault::TimedOut);
    QTest::newRow("a web page, not a school") << int(remoting::ClientFault::HttpStatus);
    QTest::newRow("no remoting") << int(remoting::ClientFault::Unreadable);
}

void TestSchoolSettingView::unansweredCheckKeepsTheSchoolInUse()
{
    QFETCH(int, cause);
    // The fault's own text is the expected toast, so each cause reaches the parent with its own
    // message.
    const remoting::Fault fault = make(remoting::ClientFault::Cause(cause), QStringLiteral("test"));
    SchoolSettingView *view = open();
    view->setTxt_address(QStringLiteral("https://school.example.cn"));
    view->save();
    f->channel.fail(0, fault);
    QCOMPARE(f->device.toasts, QStringList{fault.faultString});
    QVERIFY(!view->isChecking());
    verifyInUse(m_before);
    // Null is stricter than empty: these fields must never have been assigned.
    QVERIFY(f->record.schoolRemoteUrl().isNull());
    QVERIFY(f->record.schoolHttpUrl().isNull());
    QCOMPARE(f->record.remotePrefix(), m_before + AppConfig::REMOTE_PATH);
    QCOMPARE(m_saves, 0);
    QCOMPARE(f->navigator.activeView(), view);
    // The typed text survives the failure, so it can be corrected or sent again as it stands.
    QCOMPARE(view->txt_address(), QStringLiteral("https://school.example.cn"));

    // The parent may try again at once.
    view->save();
    QCOMPARE(f->channel.count(), 2);
}

void TestSchoolSettingView::leavingBeforeTheAnswerChangesNothing()
{
    SchoolSettingView *view = open();
    view->setTxt_address(QStringLiteral("https://school.example.cn"));
    view->save();
    f->navigator.popView();
    // A deferred delete normally waits for the event loop. Flushing it here makes sure that a view
    // popped with deleteLater() is gone before the answer arrives.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The late answer must neither reach the destroyed view nor change the school.
    f->channel.answer(0, QVariant());
    verifyInUse(m_before);
    QCOMPARE(m_saves, 0);
    QVERIFY(f->device.toasts.isEmpty());
}

QTEST_MAIN(TestSchoolSettingView)
#include "tst_schoolsettingview.moc"
