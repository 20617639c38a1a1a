/*
 * Drives requests from the presenters to a fake channel and sends replies back to the callbacks. A
 * presenter call, or an event dispatched on the controller, starts a command that calls a remote
 * service. The channel records the call with its token, and the test answers or fails it by its
 * index, counted from 0 in the order of sending. The command turns the reply into an _ok or _error
 * event on the controller, which leads to the callbacks given with the request. Services, channel
 * and controller are new for each test, while the locator and three sample records are shared.
 */
#include "FakeChannel.h"
#include "control/TovController.h"
#include "control/events/MsgBlogEvent.h"
#include "control/events/MsgCommentEvent.h"
#include "control/events/MsgFavoriteEvent.h"
#include "control/events/MsgLaudEvent.h"
#include "control/events/VemuUsersEvent.h"
#include "control/presenters/MsgBlogPresenter.h"
#include "control/presenters/MsgCommentPresenter.h"
#include "control/presenters/MsgFavoritePresenter.h"
#include "control/presenters/MsgLaudPresenter.h"
#include "control/presenters/VemuUsersPresenter.h"
#include "corla/control/CorlaEventDispatcher.h"
#include "model/AppConfig.h"
#include "model/TovModelLocator.h"
#include "model/vo/MsgComment.h"
#include "model/vo/MsgDetail.h"
#include "model/vo/MsgFavorite.h"
#include "model/vo/MsgLaud.h"
#include "model/vo/PageResult.h"
#include "model/vo/VemuUsers.h"
#include "service/Services.h"

#include <QTest>
#include <stdexcept>

using Invoke = std::function<void(TovModelLocator *)>;
// Lets QVariant hold the function, which a column of a test table needs. The macro has to stand
// outside the unnamed namespace and before the first use of the type in addColumn.
Q_DECLARE_METATYPE(Invoke)

namespace {

// What reached one pair of callbacks.
struct Recorder
{
    // Replies are appended, not overwritten, so a callback that runs twice shows up as a second
    // entry.
    QVariantList results;
    QStringList faults;
    ResultCallback ok()
    {
        // The callback keeps a pointer to this Recorder, so the Recorder must stay in place,
        // neither moved nor destroyed, for as long as a reply may still arrive.
        return [this](const QVariant &v) { results.append(v); };
    }
    FaultCallback error()
    {
        return [this](const QString &text) { faults.append(text); };
    }
};

// A value with its type, so that 2 and "2", or "" and none, differ.
QString describe(const QVariant &v)
{
    // A record is told by its class and object name and not by its fields, for example "record
    // MsgComment the comment". That is why initTestCase names its sample records.
    if (QObject *o = PageResult::object(v))
        return QStringLiteral("record %1 %2").arg(o->metaObject()->className(), o->objectName());
    // A null string would otherwise give the same text as an empty one. The row "none stays none"
    // depends on this line.
    if (v.metaType().id() == QMetaType::QString && v.toString().isNull())
        return QStringLiteral("QString none");
    // Not converted to UTC, so a time that arrives with another time zone setting gives a
    // different text even when it means the same moment.
    if (v.metaType().id() == QMetaType::QDateTime)
        return QStringLiteral("QDateTime ") + v.toDateTime().toString(Qt::ISODateWithMs);
    // The type name goes first: the number gives "int 2" and the text gives "QString 2".
    return QString::fromLatin1(v.typeName()) + ' ' + v.toString();
}
// Turns a whole argument list into strings, so that a failed comparison can print the entry that
// differs.
QStringList describe(const QVariantList &list)
{
    QStringList out;
    for (const QVariant &v : list)
        out.append(describe(v));
    return out;
}

// The event type is just a string and does not prove which class carries it, so the class is found
// by dynamic_cast. A plain CorlaEvent gives "other".
QString eventClassOf(const Event &e)
{
    if (dynamic_cast<const VemuUsersEvent *>(&e))
        return QStringLiteral("VemuUsersEvent");
    if (dynamic_cast<const MsgBlogEvent *>(&e))
        return QStringLiteral("MsgBlogEvent");
    if (dynamic_cast<const MsgCommentEvent *>(&e))
        return QStringLiteral("MsgCommentEvent");
    if (dynamic_cast<const MsgFavoriteEvent *>(&e))
        return QStringLiteral("MsgFavoriteEvent");
    if (dynamic_cast<const MsgLaudEvent *>(&e))
        return QStringLiteral("MsgLaudEvent");
    return QStringLiteral("other");
}

} // namespace

class RemoteRoadTest : public QObject
{
    Q_OBJECT

private:
    // Made in init and deleted in cleanup, so no call or listener on them is carried from one test
    // into the next.
    Services *m_services = nullptr;
    FakeChannel *m_channel = nullptr;
    TovController *m_controller = nullptr;
    TovModelLocator *m_locator = nullptr;
    MsgComment *m_comment = nullptr;
    MsgLaud *m_laud = nullptr;
    MsgFavorite *m_favorite = nullptr;

    // The accessors ask the locator each time instead of keeping a pointer: each test has a new
    // controller with new presenters, and the locator's pointers turn null when the controller is
    // deleted.
    IVemuUsersPresenter *users() const { return m_locator->vemuUserPresenter; }
    IMsgBlogPresenter *blogs() const { return m_locator->msgBlogPresenter; }
    IMsgCommentPresenter *comments() const { return m_locator->msgCommentPresenter; }
    IMsgFavoritePresenter *favorites() const { return m_locator->msgFavoritePresenter; }
    IMsgLaudPresenter *lauds() const { return m_locator->msgLaudPresenter; }

private Q_SLOTS:
    void initTestCase()
    {
        // The locator is a singleton that the test does not own, so nothing here deletes it.
        m_locator = TovModelLocator::getInstance();
        // The samples are children of the test object and last for the whole run. The argument
        // table can therefore store pointers to them.
        m_comment = new MsgComment(this);
        m_comment->setObjectName(QStringLiteral("the comment"));
        m_laud = new MsgLaud(this);
        m_laud->setObjectName(QStringLiteral("the laud"));
        m_favorite = new MsgFavorite(this);
        m_favorite->setObjectName(QStringLiteral("the favourite"));
    }
    // The channel needs the services to attach to, and the controller comes last, so a request
    // finds the fake channel in place. Presenters can be used only from here on, because they come
    // and go with the controller.
    void init()
    {
        m_services = new Services(RemotingSettings(), AppConfig::getInstance());
        m_channel = new FakeChannel;
        m_channel->attach(m_services);
        m_controller = new TovController;
    }
    void cleanup()
    {
        // Taken down in the reverse order of init. Tests that delete the controller themselves set
        // the pointer to null, which makes this delete do nothing.
        delete m_controller;
        delete m_channel;
        delete m_services;
    }

    void registersTheRowsInOrderOnItself()
    {
        QCOMPARE(m_controller->registeredTypes(),
                 (QStringList{"event_user_login", "event_change_password",
                              "event_find_by_parent_password", "event_reset_password",
                              "event_send_user_codesms", "event_find_blog_by_detailedinfo",
                              "event_find_new_msgblog", "event_save_comment",
                              "event_find_comment_by_blogid", "event_save_favorite",
                              "event_delete_favorite", "event_find_by_user", "event_find_msgdetail",
                              "event_save_laud", "event_check_school"}));
        // Heard on the controller only, never on the global bus.
        CorlaEvent(VemuUsersEvent::EVENT_USER_LOGIN, QVariantMap()).dispatch();
        QCOMPARE(m_channel->count(), 0);
    }

    // The table covers fourteen of the fifteen registered types; event_check_school has no row. It
    // holds where each request goes, while the arguments are the matter of argumentsInWireOrder.
    void eachRowRunsItsCommand_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("eventClass");
        QTest::addColumn<QString>("commandClass");
        QTest::addColumn<QString>("serviceId");
        QTest::addColumn<QString>("operation");
        // The type is used twice, as the name of the row and as its first column.
        const auto row = [](const char *type, const char *event, const char *command,
                            const char *service, const char *operation) {
            QTest::newRow(type) << QString::fromLatin1(type) << event << command << service
                                << operation;
        };
        // The event class does not settle the service: the five VemuUsersEvent rows reach four
        // different services, while the nine rows after them all go to msgBlogServiceRemote.
        row("event_user_login", "VemuUsersEvent", "VemuUsersCommand", "UserBusinessRemote",
            "Login");
        row("event_change_password", "VemuUsersEvent", "VemuUsersCommand", "usersServiceRemote",
            "changePassword");
        row("event_find_by_parent_password", "VemuUsersEvent", "VemuUsersCommand",
            "studentsServiceRemote", "findByParent");
        row("event_reset_password", "VemuUsersEvent", "VemuUsersCommand", "usersServiceRemote",
            "resetPassword");
        row("event_send_user_codesms", "VemuUsersEvent", "VemuUsersCommand",
            "ServerCmppControlBusinessRemote", "sendUserCodeSMS");
        row("event_find_blog_by_detailedinfo", "MsgBlogEvent", "MsgBlogCommand",
            "msgBlogServiceRemote", "findAll");
        row("event_find_new_msgblog", "MsgBlogEvent", "MsgBlogCommand", "msgBlogServiceRemote",
            "findNewMsgBlog");
        row("event_save_comment", "MsgCommentEvent", "MsgCommentCommand", "msgBlogServiceRemote",
            "saveComment");
        row("event_find_comment_by_blogid", "MsgCommentEvent", "MsgCommentCommand",
            "msgBlogServiceRemote", "findCommentByBlog");
        // The command name is compared with the name in the class's own meta-object, so it must be
        // spelled here exactly as the class is.
        row("event_save_favorite", "MsgFavoriteEvent", "MsgFavoiteCommand", "msgBlogServiceRemote",
            "saveFavorite");
        row("event_delete_favorite", "MsgFavoriteEvent", "MsgFavoiteCommand",
            "msgBlogServiceRemote", "deleteFavorite");
        row("event_find_by_user", "MsgFavoriteEvent", "MsgFavoiteCommand", "msgBlogServiceRemote",
            "findFavoriteByUser");
        row("event_find_msgdetail", "MsgFavoriteEvent", "MsgFavoiteCommand", "msgBlogServiceRemote",
            "findMsgDetail");
        row("event_save_laud", "MsgLaudEvent", "MsgLaudCommand", "msgBlogServiceRemote",
            "saveLaud");
    }
    void eachRowRunsItsCommand()
    {
        QFETCH(QString, type);
        QFETCH(QString, eventClass);
        QFETCH(QString, commandClass);
        QFETCH(QString, serviceId);
        QFETCH(QString, operation);

        QStringList heard;
        // One listener hears both outcomes and notes the type with the class, so the list shows
        // the kind of reply, its event class and the order of arrival.
        const Listener onReply([&](Event &e) { heard.append(e.type() + ' ' + eventClassOf(e)); });
        m_controller->addEventListener(type + "_ok", onReply);
        m_controller->addEventListener(type + "_error", onReply);

        // Sent twice, so that the first call can be answered and the second one failed. The events
        // are plain CorlaEvents with an empty map, so the command must cope with missing
        // arguments.
        CorlaEvent(type, QVariantMap(), m_controller).dispatch();
        CorlaEvent(type, QVariantMap(), m_controller).dispatch();
        QCOMPARE(m_channel->count(), 2);
        const FakeChannel::Call &call = m_channel->calls().at(0);
        QCOMPARE(call.destination, serviceId);
        QCOMPARE(call.operation, operation);
        const auto responders = call.token->responders();
        QCOMPARE(responders.size(), 1);
        // The command is the token's single responder. The dynamic_cast crosses from the responder
        // interface to the QObject side of the same object, whose meta-object knows the class
        // name.
        auto *command = dynamic_cast<QObject *>(responders.first());
        QVERIFY(command);
        QCOMPARE(QString::fromLatin1(command->metaObject()->className()), commandClass);
        // A fresh command for every request.
        QVERIFY(dynamic_cast<QObject *>(m_channel->calls().at(1).token->responders().first()) !=
                command);

        m_channel->answer(0, 1);
        m_channel->fail(1, QStringLiteral("refused"));
        // For event_save_laud this expects "event_save_laud_ok MsgLaudEvent" and then
        // "event_save_laud_error MsgLaudEvent". The replies are typed events even though the
        // requests were not.
        QCOMPARE(heard, (QStringList{type + "_ok " + eventClass, type + "_error " + eventClass}));
    }

    void argumentsInWireOrder_data()
    {
        // Each row stores a function and does not make the call itself: Qt Test fills the table
        // before init runs, when there is no controller and so no presenter to call.
        QTest::addColumn<Invoke>("invoke");
        QTest::addColumn<QString>("serviceId");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QVariantList>("arguments");
        const QDateTime since(QDate(2024, 5, 1), QTime(8, 30), Qt::UTC);
        // A null string, as opposed to the empty one, for the row that checks that the two are not
        // mixed up on the way.
        const QString none;

        QTest::newRow("login") << Invoke([](TovModelLocator *l) {
            l->vemuUserPresenter->login("parent01", "pw");
        }) << "UserBusinessRemote"
                               << "Login" << QVariantList{"parent01", "pw"};
        QTest::newRow("changePassword") << Invoke([](TovModelLocator *l) {
            l->vemuUserPresenter->changePassword("parent01", "old", "new");
        }) << "usersServiceRemote"
                                        << "changePassword"
                                        << QVariantList{"parent01", "old", "new"};
        QTest::newRow("findByParentId: one argument")
            << Invoke([](TovModelLocator *l) { l->vemuUserPresenter->findByParentId("parent01"); })
            << "studentsServiceRemote"
            << "findByParent" << QVariantList{"parent01"};
        QTest::newRow("resetPassword: name, new password") << Invoke([](TovModelLocator *l) {
            l->vemuUserPresenter->resetPassword("parent01", "fresh");
        }) << "usersServiceRemote"
                                                           << "resetPassword"
                                                           << QVariantList{"parent01", "fresh"};
        QTest::newRow("sendUserCodeSMS: phone first") << Invoke([](TovModelLocator *l) {
            l->vemuUserPresenter->sendUserCodeSMS("13800000000", "验证码 4821");
        }) << "ServerCmppControlBusinessRemote"
                                                      << "sendUserCodeSMS"
                                                      << QVariantList{"13800000000", "验证码 4821"};
        // The presenter takes the numbers first and the texts after them, while the service wants
        // the texts first: (0, 2, 10, P, C, Y) goes out as P, C, Y, 0, 2, 10.
        QTest::newRow("findBlogByDetailedInfo: P,C,Y,0,2,10")
            << Invoke([](TovModelLocator *l) {
                   l->msgBlogPresenter->findBlogByDetailedInfo(0, 2, 10, "P", "C", "Y");
               })
            << "msgBlogServiceRemote"
            << "findAll" << QVariantList{"P", "C", "Y", 0, 2, 10};
        // The left-out texts must be sent as empty strings. A null one would be described as
        // "QString none" and fail the row.
        QTest::newRow("findBlogByDetailedInfo: empty texts by default")
            << Invoke([](TovModelLocator *l) {
                   l->msgBlogPresenter->findBlogByDetailedInfo(0, 1, 10);
               })
            << "msgBlogServiceRemote"
            << "findAll" << QVariantList{"", "", "", 0, 1, 10};
        QTest::newRow("findBlogByDetailedInfo: none stays none")
            << Invoke([](TovModelLocator *l) {
                   l->msgBlogPresenter->findBlogByDetailedInfo(0, 1, 10, QString(), "C", "Y");
               })
            << "msgBlogServiceRemote"
            << "findAll" << QVariantList{none, "C", "Y", 0, 1, 10};
        // The time is captured by value, because the function runs after this slot has returned
        // and its local variables are gone.
        QTest::newRow("findNewMsgBlog") << Invoke([since](TovModelLocator *l) {
            l->msgBlogPresenter->findNewMsgBlog(since, "P", "C", "Y", 0);
        }) << "msgBlogServiceRemote"
                                        << "findNewMsgBlog"
                                        << QVariantList{since, "P", "C", "Y", 0};
        QTest::newRow("findCommentByBlogId") << Invoke([](TovModelLocator *l) {
            l->msgCommentPresenter->findCommentByBlogId(7, 1, 50);
        }) << "msgBlogServiceRemote"
                                             << "findCommentByBlog" << QVariantList{7, 1, 50};
        // The record goes out as an object, not split into fields. Both sides are described by
        // class and object name, here "record MsgComment the comment".
        QTest::newRow("saveComment: the record") << Invoke([this](TovModelLocator *l) {
            l->msgCommentPresenter->saveComment(m_comment);
        }) << "msgBlogServiceRemote"
                                                 << "saveComment"
                                                 << QVariantList{QVariant::fromValue(m_comment)};
        QTest::newRow("saveLaud: the record")
            << Invoke([this](TovModelLocator *l) { l->msgLaudPresenter->saveLaud(m_laud); })
            << "msgBlogServiceRemote"
            << "saveLaud" << QVariantList{QVariant::fromValue(m_laud)};
        QTest::newRow("saveFavorite: the record") << Invoke([this](TovModelLocator *l) {
            l->msgFavoritePresenter->saveFavorite(m_favorite);
        }) << "msgBlogServiceRemote"
                                                  << "saveFavorite"
                                                  << QVariantList{QVariant::fromValue(m_favorite)};
        QTest::newRow("findByUserId") << Invoke([](TovModelLocator *l) {
            l->msgFavoritePresenter->findByUserId("u1", 3, 10);
        }) << "msgBlogServiceRemote"
                                      << "findFavoriteByUser" << QVariantList{"u1", 3, 10};
        QTest::newRow("deleteFavorite: the id only")
            << Invoke([](TovModelLocator *l) { l->msgFavoritePresenter->deleteFavorite(42); })
            << "msgBlogServiceRemote"
            << "deleteFavorite" << QVariantList{42};
        QTest::newRow("findMsgDetail")
            << Invoke([](TovModelLocator *l) { l->msgFavoritePresenter->findMsgDetail(7, "u1"); })
            << "msgBlogServiceRemote"
            << "findMsgDetail" << QVariantList{7, "u1"};
    }
    void argumentsInWireOrder()
    {
        QFETCH(Invoke, invoke);
        QFETCH(QString, serviceId);
        QFETCH(QString, operation);
        QFETCH(QVariantList, arguments);
        // These calls pass neither receiver nor callbacks, so each row also shows that a request
        // is sent without them.
        invoke(m_locator);
        QCOMPARE(m_channel->count(), 1);
        QCOMPARE(m_channel->last().destination, serviceId);
        QCOMPARE(m_channel->last().operation, operation);
        QCOMPARE(describe(m_channel->last().arguments), describe(arguments));
    }

    void eachReplyReachesItsOwnCallbacks()
    {
        // Four requests are out at once and are answered last to first, so the order of arrival
        // cannot pair a reply with its callbacks. Two of them, detail and saved, share one
        // presenter, which must keep them apart as well.
        Recorder page, detail, laud, saved;
        comments()->findCommentByBlogId(7, 1, 50, this, page.ok(), page.error());
        favorites()->findMsgDetail(7, "u1", this, detail.ok(), detail.error());
        lauds()->saveLaud(m_laud, this, laud.ok(), laud.error());
        favorites()->saveFavorite(m_favorite, this, saved.ok(), saved.error());

        // The number is the index of the call the record belongs to, here the findMsgDetail
        // request, which was sent second.
        MsgDetail *state = m_channel->makeRecord<MsgDetail>(1);
        state->setLaudId(5);
        m_channel->fail(3, QStringLiteral("收藏失败"));
        m_channel->answer(2, QVariant::fromValue(m_channel->makeRecord<MsgLaud>(2)));
        m_channel->answer(1, QVariant::fromValue(state));
        // From here on this local hides the comments() accessor. The map stands for an empty page
        // and must reach the callback unchanged.
        const QVariantMap comments{{"content", QVariantList{}}, {"totalCount", 0}};
        m_channel->answer(0, comments);

        QCOMPARE(page.results, QVariantList{comments});
        QCOMPARE(detail.results.size(), 1);
        // Compares pointers: the callback gets the very record the channel made, not a copy of it.
        QCOMPARE(PageResult::record<MsgDetail>(detail.results.first()), state);
        QCOMPARE(laud.results.size(), 1);
        QVERIFY(PageResult::record<MsgLaud>(laud.results.first()));
        QCOMPARE(saved.faults, QStringList{"收藏失败"});
        // The other half of the check: a result must not also raise a fault, nor a fault a result.
        QVERIFY(page.faults.isEmpty() && detail.faults.isEmpty() && laud.faults.isEmpty() &&
                saved.results.isEmpty());
    }

    void refusalsAreResultsFaultsAreTexts()
    {
        Recorder sms, reset;
        users()->sendUserCodeSMS("13800000000", "msg", this, sms.ok(), sms.error());
        users()->resetPassword("parent01", "pw", this, reset.ok(), reset.error());
        // A refusal is an ordinary reply with the value false, so it goes to the result callback,
        // and the caller has to look at the value. The error callback gets just the text of a
        // failed call.
        m_channel->answer(0, false);
        m_channel->fail(1, QStringLiteral("Send failed: Connection refused"));
        QCOMPARE(sms.results, QVariantList{false});
        QVERIFY(sms.faults.isEmpty());
        QCOMPARE(reset.faults, QStringList{"Send failed: Connection refused"});
        QVERIFY(reset.results.isEmpty());
    }

    void requestAgainAfterItsReply()
    {
        Recorder first, second;
        users()->login("parent01", "pw", this, first.ok(), first.error());
        m_channel->answer(0, QStringLiteral("one"));
        // The listener goes away with the reply. If it stayed, the second reply would run the
        // first request's callback again and first.results would hold two entries.
        QVERIFY(!m_controller->hasEventListener(VemuUsersEvent::EVENT_USER_LOGIN_OK));
        users()->login("parent01", "pw", this, second.ok(), second.error());
        m_channel->answer(1, QStringLiteral("two"));
        QCOMPARE(first.results, QVariantList{"one"});
        QCOMPARE(second.results, QVariantList{"two"});
    }

    void requestAgainFromInsideItsCallback()
    {
        Recorder later;
        QStringList seen;
        // Captured by value and read after the new request has replaced the slot.
        const QString tag = QStringLiteral("first page, asked from the feed");
        // The callback sends the next request of the same type while it is still running itself,
        // the way a feed asks for its next page.
        blogs()->findBlogByDetailedInfo(0, 1, 10, "P", "C", "Y", this, [&, tag](const QVariant &) {
            blogs()->findBlogByDetailedInfo(0, 2, 10, "P", "C", "Y", this, later.ok(), later.error());
            // The captured tag lives inside the callback object. If the presenter destroyed that
            // object when taking the new request, this line would read memory that is already
            // gone.
            seen.append(tag);
        });
        m_channel->answer(0, 1);
        // The second request went out during answer(0), so it is recorded as call 1 by the time
        // answer returns.
        QCOMPARE(m_channel->count(), 2);
        m_channel->answer(1, 2);
        QCOMPARE(seen, QStringList{tag});
        QCOMPARE(later.results, QVariantList{2});
    }

    void requestWithoutCallbacks()
    {
        Recorder first;
        comments()->saveComment(m_comment, this, first.ok(), first.error());
        // Asked again without callbacks: the request is still sent, its reply goes nowhere and
        // leaves the first request's callbacks in place.
        comments()->saveComment(m_comment);
        QCOMPARE(m_channel->count(), 2);
        m_channel->answer(1, QVariant::fromValue(m_comment));
        QVERIFY(first.results.isEmpty());
        // The first request is still waiting, so its listeners must survive the reply to the
        // second one.
        QVERIFY(m_controller->hasEventListener(MsgCommentEvent::EVENT_SAVE_COMMENT_ERROR));
        m_channel->fail(0, QStringLiteral("late"));
        QCOMPARE(first.faults, QStringList{"late"});
        // One reply ends the request as a whole: the fault removes the _ok listener as well as the
        // _error one.
        QVERIFY(!m_controller->hasEventListener(MsgCommentEvent::EVENT_SAVE_COMMENT_OK));
        QVERIFY(!m_controller->hasEventListener(MsgCommentEvent::EVENT_SAVE_COMMENT_ERROR));
    }

    // Requests of one operation that are out together each get their own reply, whatever
    // order the server answers in.
    void outstandingRequestsEachTakeTheirOwnReply()
    {
        Recorder first, second;
        favorites()->findByUserId("u1", 1, 10, this, first.ok(), first.error());
        favorites()->findByUserId("u1", 2, 10, this, second.ok(), second.error());
        // The later request is answered first. Matching replies by event type alone, or oldest
        // request first, would hand "page 2" to the first Recorder.
        m_channel->answer(1, QStringLiteral("page 2"));
        m_channel->answer(0, QStringLiteral("page 1"));
        QCOMPARE(first.results, QVariantList{"page 1"});
        QCOMPARE(second.results, QVariantList{"page 2"});
    }

    // A reply whose receiver has gone runs nothing, and does not reach the callbacks of a
    // later request by someone else either.
    void aReplyForAGoneReceiverIsDropped()
    {
        Recorder gone, later;
        auto *receiver = new QObject;
        favorites()->findMsgDetail(7, "u1", receiver, gone.ok(), gone.error());
        // The receiver goes while its request is still out, so the reply to call 0 has nowhere to
        // go.
        delete receiver;
        // Same operation, so both requests wait for the same event type. This is what would let a
        // stray reply reach the wrong callbacks.
        favorites()->findMsgDetail(8, "u1", this, later.ok(), later.error());
        m_channel->answer(0, QStringLiteral("post 7"));
        QVERIFY(gone.results.isEmpty() && later.results.isEmpty());
        m_channel->answer(1, QStringLiteral("post 8"));
        QCOMPARE(later.results, QVariantList{"post 8"});
        QVERIFY(gone.results.isEmpty() && gone.faults.isEmpty());

        // Callbacks without a receiver are never called.
        Recorder unbound;
        // A null receiver differs from a deleted one: there was never an object to tie the
        // callbacks to. The request is still sent, as call 2.
        favorites()->findMsgDetail(9, "u1", nullptr, unbound.ok(), unbound.error());
        m_channel->answer(2, QStringLiteral("post 9"));
        QVERIFY(unbound.results.isEmpty());
    }

    void noPendingCallMeansNoReply()
    {
        // The channel records the call but hands back no token, so there is nothing a reply could
        // come through.
        m_channel->setYieldsNoToken(true);
        Recorder r;
        users()->login("parent01", "pw", this, r.ok(), r.error());
        QCOMPARE(m_channel->count(), 1);
        QVERIFY(r.results.isEmpty() && r.faults.isEmpty());
        // Still waiting; the next request proceeds normally.
        m_channel->setYieldsNoToken(false);
        users()->login("parent01", "pw", this, r.ok(), r.error());
        m_channel->answer(1, true);
        // Both requests use the same Recorder. If the first one, still waiting, took this reply
        // too, the list would hold true twice.
        QCOMPARE(r.results, QVariantList{true});
    }

    void signInReplyStaysOffTheGlobalBus()
    {
        int globalHeard = 0;
        const Listener shell([&](Event &) { ++globalHeard; });
        // The global dispatcher outlives the test and the listener refers to a local counter, so
        // it has to be removed again before the test ends.
        CorlaEventDispatcher::getInstance()->addEventListener("event_user_login_ok", shell);

        Recorder r;
        users()->login("parent01", "pw", this, r.ok(), r.error());
        // The shell's sign-in notice does not answer the pending request either.
        CorlaEvent(QStringLiteral("event_user_login_ok"), QStringLiteral("notice")).dispatch();
        QCOMPARE(globalHeard, 1);
        // The notice has the same type as the reply the request waits for, but it is sent on the
        // global bus and the request listens on the controller.
        QVERIFY(r.results.isEmpty());

        auto *account = m_channel->makeRecord<VemuUsers>(0);
        account->setBLoggedIn(true);
        m_channel->answer(0, QVariant::fromValue(account));
        QCOMPARE(r.results.size(), 1);
        QCOMPARE(PageResult::record<VemuUsers>(r.results.first()), account);
        // Still 1, from the notice alone: the reply to the request was not passed on to the global
        // bus.
        QCOMPARE(globalHeard, 1);

        // Nor does a reply that arrives after the controller has gone.
        users()->login("parent01", "pw", this, r.ok(), r.error());
        // The request above is sent first, because the presenters go with the controller. The null
        // pointer set next keeps cleanup from deleting the controller twice.
        delete m_controller;
        m_controller = nullptr;
        m_channel->answer(1, true);
        QCOMPARE(globalHeard, 1);
        CorlaEventDispatcher::getInstance()->removeEventListener("event_user_login_ok", shell);
    }

    void commandAndUnkeptRecordsEndWithTheCall()
    {
        // A QPointer turns null when its object is deleted, which lets the test ask whether an
        // object is gone without touching it.
        QPointer<VemuUsers> kept, dropped;
        users()->login("parent01", "pw", this, [&](const QVariant &v) {
            kept = PageResult::record<VemuUsers>(v);
            // Giving the record a parent of its own is how a callback keeps it beyond the reply.
            kept->setParent(this);
        });
        QPointer<QObject> command =
            dynamic_cast<QObject *>(m_channel->last().token->responders().first());
        QVERIFY(command);
        kept = m_channel->makeRecord<VemuUsers>(0);
        // Belongs to the same call but is not taken over by anyone, so it must go when the call is
        // done.
        dropped = m_channel->makeRecord<VemuUsers>(0);
        m_channel->answer(0, QVariant::fromValue(kept.data()));
        // Objects released with deleteLater are destroyed when their deferred delete event is
        // handled. No event loop runs here, so those events are delivered by hand before the
        // pointers are checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(command.isNull());
        QVERIFY(dropped.isNull());
        QVERIFY(!kept.isNull());
        // The record is now a child of the test object and would otherwise stay until the end of
        // the run.
        delete kept;
    }

    void locatorHoldsTheControllersPresenters()
    {
        QCOMPARE(TovModelLocator::getInstance(), m_locator);
        try {
            // The constructor throws when a locator already exists, so reaching the next line is a
            // failure. The shared instance must be unharmed afterwards, which is checked below.
            TovModelLocator second;
            QFAIL("a second locator was made");
        } catch (const std::logic_error &e) {
            // The text is compared letter by letter, so its spelling here has to stay the same as
            // in the locator.
            QCOMPARE(QString::fromLatin1(e.what()),
                     QStringLiteral("please TovModelLocator.getInstance() instread of new "
                                    "TovModelLocator!"));
        }
        QCOMPARE(TovModelLocator::getInstance(), m_locator);

        // The locator hands out interfaces, while eventDispatcher belongs to the CorlaPresenter
        // base. Casting to the concrete class gets there, and gives null if the locator holds an
        // object of some other class.
        const QList<CorlaPresenter *> presenters{dynamic_cast<VemuUsersPresenter *>(users()),
                                                 dynamic_cast<MsgBlogPresenter *>(blogs()),
                                                 dynamic_cast<MsgCommentPresenter *>(comments()),
                                                 dynamic_cast<MsgFavoritePresenter *>(favorites()),
                                                 dynamic_cast<MsgLaudPresenter *>(lauds())};
        for (CorlaPresenter *p : presenters) {
            QVERIFY(p);
            QCOMPARE(p->eventDispatcher(), m_controller);
        }
        delete m_controller;
        m_controller = nullptr;
        // The locator must not keep pointers to presenters that died with their controller. Code
        // that uses them has to expect null here.
        QVERIFY(!users() && !blogs() && !comments() && !favorites() && !lauds());
    }
};

// Starts a QCoreApplication without a GUI, which is enough for events and timers. The include
// below brings in the meta-object code, needed because the Q_OBJECT class is declared in a source
// file and not in a header.
QTEST_GUILESS_MAIN(RemoteRoadTest)
#include "tst_remoteroad.moc"
