// The presenters' road under the cases that matter: replies out of order, repeated and
// callback-less requests, the sign-in reply and the global bus, changed endpoints, custom
// aliases, and every kind of fault, against the demo school service on loopback.
#include "PresentersDemoRoad.h"

// QtTest runs init() and cleanup() around every test function and again around every data row, so
// each case gets its own setUp() and tearDown(). The delays, faults and settings a case arranges
// belong between those two calls.
class PresentersRoadDemoTest : public QObject
{
    Q_OBJECT

    DemoRoad m_road;

private Q_SLOTS:
    void init() { m_road.setUp(); }
    void cleanup() { m_road.tearDown(); }

    void repliesInReverseOrderReachTheirOwnCallbacks();
    void requestAgainAfterItsReply();
    void requestWithoutCallbacksIsSentAndItsReplyConsumed();
    void signInReplyNeverReachesTheGlobalBus();
    void changedRemotePrefixTakesEffectOnTheNextCall();
    void customAliasesOnBothSidesDecodeAsRecords();
    void faultsReachTheFailureCallback_data();
    void faultsReachTheFailureCallback();
};

// Both Callbacks share the order list, which gathers their names as the answers come in. The delay
// on findCommentByBlog holds back the request sent first, so the expected order is the reverse of
// the sending order: state, then comments. Each reply must still reach the callback of its own
// request.
void PresentersRoadDemoTest::repliesInReverseOrderReachTheirOwnCallbacks()
{
    // The detail view's two requests at once; the first one answered last.
    m_road.service->delayOperation(QStringLiteral("findCommentByBlog"), 1000);
    QStringList order;
    Callbacks comments = m_road.callbacks(QStringLiteral("comments"), &order);
    Callbacks state = m_road.callbacks(QStringLiteral("state"), &order);
    m_road.locator->msgCommentPresenter->findCommentByBlogId(15, 1, 50, this, comments.ok(),
                                                             comments.error());
    m_road.locator->msgFavoritePresenter->findMsgDetail(15, QStringLiteral("parent03"), this, state.ok(),
                                                        state.error());
    QTRY_COMPARE_WITH_TIMEOUT(order.size(), 2, ReplyLimitMs);
    QCOMPARE(order, (QStringList{QStringLiteral("state"), QStringLiteral("comments")}));
    // The fault lists are compared before first() is called: a failed QCOMPARE returns from the
    // test, so a request that ended in a fault is reported here and first() is not read from an
    // empty result list.
    QCOMPARE(comments.faults, QStringList());
    QCOMPARE(state.faults, QStringList());
    QCOMPARE(PageResult::contentAs<MsgComment>(comments.results.first()).size(), 3);
    // Checks the pointer before the next line dereferences it; a reply of another type would stop
    // the test here.
    QVERIFY(PageResult::record<MsgDetail>(state.results.first()));
    QCOMPARE(PageResult::record<MsgDetail>(state.results.first())->laudId(), 3);
}

// Sends the same operation twice, the second time only after the first answer is in. The blog
// stays 20 while the user changes from parent03 to parent04, and the expected favourite ids differ
// (1 and 0), so a second answer that merely repeated the first would be noticed.
void PresentersRoadDemoTest::requestAgainAfterItsReply()
{
    Callbacks first = m_road.callbacks(), second = m_road.callbacks();
    m_road.locator->msgFavoritePresenter->findMsgDetail(20, QStringLiteral("parent03"), this, first.ok(),
                                                        first.error());
    QTRY_COMPARE_WITH_TIMEOUT(first.answers(), 1, ReplyLimitMs);
    m_road.locator->msgFavoritePresenter->findMsgDetail(20, QStringLiteral("parent04"), this, second.ok(),
                                                        second.error());
    QTRY_COMPARE_WITH_TIMEOUT(second.answers(), 1, ReplyLimitMs);
    // Still one answer: the second reply must not run the first request's callback again.
    QCOMPARE(first.answers(), 1);
    QCOMPARE(PageResult::record<MsgDetail>(first.results.first())->favoriteId(), 1);
    QCOMPARE(PageResult::record<MsgDetail>(second.results.first())->favoriteId(), 0);
    QCOMPARE(m_road.service->calls().size(), 2);
    // Index 1 is the second request, so this shows that the new user name really went out.
    QCOMPARE(m_road.service->calls().at(1).args, (QVariantList{20, QStringLiteral("parent04")}));
}

// Covers a caller that passes no receiver and no callbacks. The request must still go out, must
// leave no listener behind on the controller, and must not disturb a later request of the same
// operation.
void PresentersRoadDemoTest::requestWithoutCallbacksIsSentAndItsReplyConsumed()
{
    // The paged query's defaults too: empty texts, not none.
    const QString ok = MsgBlogEvent::EVENT_FIND_BLOG_BY_DETAILEDINFO_OK;
    m_road.locator->msgBlogPresenter->findBlogByDetailedInfo(0, 1, 10);
    // Nobody waits for the answer, so no handler is registered for it.
    QVERIFY(!m_road.controller->hasEventListener(ok));
    QVERIFY(
        !m_road.controller->hasEventListener(MsgBlogEvent::EVENT_FIND_BLOG_BY_DETAILEDINFO_ERROR));
    // With no callback to wait for, the service's own call list is the only sign that the request
    // arrived.
    QTRY_COMPARE_WITH_TIMEOUT(m_road.service->calls().size(), 1, ReplyLimitMs);
    const QString s = QStringLiteral("string"), i = QStringLiteral("integer");
    // The order on the wire differs from the C++ call: findBlogByDetailedInfo(0, 1, 10) takes the
    // numbers first, yet the service receives three strings and then three integers. The omitted
    // texts therefore arrive as "", "", "" ahead of 0, 1, 10.
    QCOMPARE(m_road.service->calls().first().argTypes, (QStringList{s, s, s, i, i, i}));
    QCOMPARE(m_road.service->calls().first().args, (QVariantList{"", "", "", 0, 1, 10}));

    // The next request of the operation proceeds normally.
    Callbacks again = m_road.callbacks();
    // This call follows without waiting for the first reply to be read, so that reply may still be
    // on its way while this request is waiting for its own.
    m_road.locator->msgBlogPresenter->findBlogByDetailedInfo(
        0, 1, 10, QStringLiteral("S1001"), QStringLiteral("C301"), QStringLiteral("2021"),
        this, again.ok(), again.error());
    QTRY_COMPARE_WITH_TIMEOUT(again.answers(), 1, ReplyLimitMs);
    QCOMPARE(again.faults, QStringList());
    QCOMPARE(PageResult::contentAs<MsgBlog>(again.results.first()).size(), 10);
    // One call for each request: the one without callbacks was not sent a second time.
    QCOMPARE(m_road.service->calls().size(), 2);
}

// Puts a listener on the global dispatcher under the sign-in event's name, then signs in through
// the presenter. The answer must reach the presenter's callback only, so heard has to stay empty.
void PresentersRoadDemoTest::signInReplyNeverReachesTheGlobalBus()
{
    QVariantList heard;
    const Listener shell([&](Event &e) { heard.append(e.data()); });
    CorlaEventDispatcher::getInstance()->addEventListener(QStringLiteral("event_user_login_ok"),
                                                          shell);
    Callbacks signIn = m_road.callbacks();
    m_road.locator->vemuUserPresenter->login(QStringLiteral("parent01"), QStringLiteral("123456"),
                                             this, signIn.ok(), signIn.error());
    QTRY_COMPARE_WITH_TIMEOUT(signIn.answers(), 1, ReplyLimitMs);
    CorlaEventDispatcher::getInstance()->removeEventListener(QStringLiteral("event_user_login_ok"),
                                                             shell);
    // Proves first that the sign-in succeeded. Without this, an empty heard list could simply mean
    // that there was no successful reply to announce.
    QVERIFY(PageResult::record<VemuUsers>(signIn.results.first())->bLoggedIn());
    QCOMPARE(heard, QVariantList());
}

// Uses two services at once: the road's own and a second one on another port. The locator and its
// presenters are not rebuilt between the calls, so the new address has to be picked up when the
// next call is made.
void PresentersRoadDemoTest::changedRemotePrefixTakesEffectOnTheNextCall()
{
    DemoSchoolService other;
    // Port 0 lets the system pick a free port, so the second service cannot collide with the
    // first; baseUrl() is read only after this.
    QVERIFY(other.listen(0));
    Callbacks before = m_road.callbacks(), after = m_road.callbacks(), sms = m_road.callbacks();
    m_road.locator->msgFavoritePresenter->findMsgDetail(15, QStringLiteral("parent03"), this, before.ok(),
                                                        before.error());
    // The first answer is awaited before the prefix changes, so this request is certain to be
    // counted at the original service.
    QTRY_COMPARE_WITH_TIMEOUT(before.answers(), 1, ReplyLimitMs);

    AppConfig::getInstance()->setRemotePrefix(DemoRoad::remoteAt(other.baseUrl()));
    m_road.locator->msgFavoritePresenter->findMsgDetail(15, QStringLiteral("parent03"), this, after.ok(),
                                                        after.error());
    // The SMS service follows its own prefix, which did not change.
    m_road.locator->vemuUserPresenter->sendUserCodeSMS(
        QStringLiteral("13800138000"), QStringLiteral("验证码 1234"), this, sms.ok(), sms.error());
    QTRY_COMPARE_WITH_TIMEOUT(after.answers() + sms.answers(), 2, ReplyLimitMs);
    QCOMPARE(after.faults, QStringList());
    QCOMPARE(sms.results, QVariantList{true});
    // The calls split by endpoint: the new service sees only the second findMsgDetail, while the
    // original one sees the first findMsgDetail and then sendUserCodeSMS, two in all.
    QCOMPARE(other.calls().size(), 1);
    QCOMPARE(other.calls().first().operation, QStringLiteral("findMsgDetail"));
    QCOMPARE(m_road.service->calls().size(), 2);
    QCOMPARE(m_road.service->calls().at(1).operation, QStringLiteral("sendUserCodeSMS"));
}

void PresentersRoadDemoTest::customAliasesOnBothSidesDecodeAsRecords()
{
    // Two aliases keep the record's name as their last segment, two do not: only an exact
    // match on both sides can find those.
    QTemporaryDir profile;
    QVERIFY(profile.isValid());
    {
        // The inner block matters: QSettings writes its pending values to the file when it is
        // destroyed, so the file is complete before RemotingSettings::load() reads it below.
        QSettings ini(profile.filePath(RemotingSettings::FILE_NAME), QSettings::IniFormat);
        ini.setValue(QStringLiteral("aliases/MsgBlog"), QStringLiteral("org.school.vo.MsgBlog"));
        ini.setValue(QStringLiteral("aliases/MsgDetail"),
                     QStringLiteral("org.school.vo.MsgDetail"));
        ini.setValue(QStringLiteral("aliases/MsgComment"),
                     QStringLiteral("org.school.vo.BlogComment"));
        ini.setValue(QStringLiteral("aliases/MsgFavorite"),
                     QStringLiteral("org.school.vo.FavoriteMark"));
    }
    const RemotingSettings settings = RemotingSettings::load(profile.path());
    QCOMPARE(settings.errors(), QStringList());
    QCOMPARE(settings.alias(QStringLiteral("MsgComment")),
             QStringLiteral("org.school.vo.BlogComment"));
    // The service and the client get the same settings, and both before the first request. If only
    // one side had them, BlogComment and FavoriteMark would be names the other side could not
    // match to a record.
    m_road.service->setRecordAliases(settings);
    m_road.useServices(settings);

    Callbacks saved = m_road.callbacks(), marks = m_road.callbacks(), state = m_road.callbacks();
    m_road.locator->msgCommentPresenter->saveComment(m_road.comment(), this, saved.ok(), saved.error());
    m_road.locator->msgFavoritePresenter->findByUserId(QStringLiteral("parent03"), 1, 10,
                                                       this, marks.ok(), marks.error());
    m_road.locator->msgFavoritePresenter->findMsgDetail(15, QStringLiteral("parent03"), this, state.ok(),
                                                        state.error());
    // The three requests run together, so the sum of their answers is awaited, and the next line
    // joins their fault lists so that a failure in any of them shows.
    QTRY_COMPARE_WITH_TIMEOUT(saved.answers() + marks.answers() + state.answers(), 3, ReplyLimitMs);
    QCOMPARE(saved.faults + marks.faults + state.faults, QStringList());

    // saveComment was the first call, so this checks the alias on the way out: the service saw the
    // record under its custom name. The checks below cover the way back.
    QCOMPARE(m_road.service->calls().first().argTypes,
             QStringList{QStringLiteral("object:org.school.vo.BlogComment")});
    auto *stored = PageResult::record<MsgComment>(saved.results.first());
    QVERIFY(stored);
    QCOMPARE(stored->commentText(), QStringLiteral("谢谢老师，照片很好看！"));
    const auto favourites = PageResult::contentAs<MsgFavorite>(marks.results.first());
    QCOMPARE(favourites.size(), 2);
    QVERIFY(favourites.first()->blog());
    // The blog is a record nested inside the favourite and has an alias of its own, so this shows
    // that inner records are decoded as well and belong to the right favourite.
    QCOMPARE(favourites.first()->blog()->id(), favourites.first()->msgBlogId());
    QVERIFY(PageResult::record<MsgDetail>(state.results.first()));
    QCOMPARE(PageResult::record<MsgDetail>(state.results.first())->laudId(), 3);
}

// QtTest calls this before init() runs for the rows, so the road is not set up yet. That is why
// each row stores its preparation and its request as functions, which the test runs later, rather
// than touching m_road.service here.
void PresentersRoadDemoTest::faultsReachTheFailureCallback_data()
{
    // The type of each value in a row must match its column exactly, which is why bare lambdas are
    // wrapped in Arrange(...) or Invoke(...). Plain literals in the text column are turned into
    // QString as UTF-8.
    QTest::addColumn<Arrange>("arrange");
    QTest::addColumn<Invoke>("invoke");
    QTest::addColumn<QString>("text");
    using L = TovModelLocator;
    using R = ResultCallback;
    using F = FaultCallback;
    // Shared by two rows, the server fault with its text and the unreachable endpoint, so the same
    // request meets two kinds of failure.
    const Invoke comments = [](L *l, R r, F f) {
        l->msgCommentPresenter->findCommentByBlogId(15, 1, 50, app(), r, f);
    };

    QTest::newRow("server fault with its text") << Arrange([this] {
        m_road.service->failOperation(QStringLiteral("findCommentByBlog"),
                                      QStringLiteral("评论服务维护中"));
    }) << comments << "评论服务维护中";
    // No text is passed to failOperation() here, so the expected message is the one the demo
    // service supplies by itself.
    QTest::newRow("server fault on the SMS endpoint") << Arrange([this] {
        m_road.service->failOperation(QStringLiteral("sendUserCodeSMS"));
    }) << Invoke([](L *l, R r, F f) {
        l->vemuUserPresenter->sendUserCodeSMS("13800138000", "验证码 1234", app(), r, f);
    }) << "演示服务：操作失败";
    // Needs no preparation: the wrong old password alone makes the service refuse, and its reason
    // must come through the failure callback.
    QTest::newRow("business refusal") << Arrange([] {}) << Invoke([](L *l, R r, F f) {
        l->vemuUserPresenter->changePassword("parent01", "wrong", "654321", app(), r, f);
    }) << "原密码错误";
    // The fault is set on findAll, the service operation behind findBlogByDetailedInfo(); the name
    // of the presenter's method would not match.
    QTest::newRow("garbage reply") << Arrange([this] {
        m_road.service->garbageOperation(QStringLiteral("findAll"));
    }) << Invoke([](L *l, R r, F f) {
        l->msgBlogPresenter->findBlogByDetailedInfo(0, 1, 10, "S1001", "C301", "2021", app(), r, f);
    }) << "学校的服务器返回了无法识别的内容，请稍后重试。";
    // A save that ends in HTTP 500 may or may not have been carried out, so the expected text asks
    // the user to look at the result before trying again.
    QTest::newRow("HTTP 500") << Arrange([this] {
        m_road.service->http500Operation(QStringLiteral("saveFavorite"));
    }) << Invoke([this](L *l, R r, F f) {
        l->msgFavoritePresenter->saveFavorite(m_road.favorite(), app(), r, f);
    }) << "学校的服务器出错了，无法确定操作是否已完成。请先查看结果，确认没有生效再重试。";
    // Listening briefly and closing again yields a port number that was free a moment ago, so the
    // connection is refused without relying on a fixed port.
    QTest::newRow("unreachable endpoint") << Arrange([] {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        AppConfig::getInstance()->setRemotePrefix(
            DemoRoad::remoteAt(QStringLiteral("http://127.0.0.1:%1").arg(port)));
    }) << comments << "无法连接到学校的服务器，请检查网络后重试。";
    // The reply is held back for 20000 against a request limit of 300, so the limit is always
    // reached first.
    QTest::newRow("request time-out") << Arrange([this] {
        RemotingSettings quick;
        quick.setRequestTimeout(300);
        m_road.useServices(quick);
        m_road.service->delayOperation(QStringLiteral("Login"), 20000);
    }) << Invoke([](L *l, R r, F f) {
        l->vemuUserPresenter->login("parent01", "123456", app(), r, f);
    }) << "学校的服务器长时间没有回应，请稍后重试。";
}

// Runs once per row: prepare, send, then expect exactly one fault with the row's text and no
// result.
void PresentersRoadDemoTest::faultsReachTheFailureCallback()
{
    QFETCH(Arrange, arrange);
    QFETCH(Invoke, invoke);
    QFETCH(QString, text);
    arrange();
    // A failed QVERIFY inside arrange() returns only from that lambda, so the failure has to be
    // looked up here to stop the row.
    if (QTest::currentTestFailed())
        return;

    Callbacks answer = m_road.callbacks();
    invoke(m_road.locator, answer.ok(), answer.error());
    QTRY_COMPARE_WITH_TIMEOUT(answer.answers(), 1, ReplyLimitMs);
    // A failed request must not report success as well.
    QCOMPARE(answer.results, QVariantList());
    QCOMPARE(answer.faults.size(), 1);
    QCOMPARE(answer.faults.first(), text);
}

// Runs on a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(PresentersRoadDemoTest)
#include "tst_presenters_road_demo.moc"
