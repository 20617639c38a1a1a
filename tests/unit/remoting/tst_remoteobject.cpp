/*
 * Checks RemoteObject from both ends: what a call puts in its request, and what its AsyncToken
 * delivers for results, faults, timeouts and a deleted client. Several tests start a FakeSchool,
 * give it an answer function where a special reply is wanted, and then read the recorded requests
 * or a Keeper attached to the token. Others use a QTcpServer that accepts and stays silent, or a
 * FakeChannel in place of HTTP. Spies and responders are attached after call() returns, which
 * relies on call() delivering nothing before the event loop runs.
 */
#include "FakeSchool.h"
#include "platform/Record.h"
#include "platform/amf/AmfCodec.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/ProtocolNames.h"
#include "platform/remoting/RemoteObject.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUuid>

using namespace remoting;

// A record as the school's service sends it.
class Note : public QObject
{
    Q_OBJECT
    TOV_FIELD(int, id, setId, 0)
    TOV_FIELD(QString, text, setText)
    TOV_FIELD(QStringList, tags, setTags)

public:
    // Q_INVOKABLE makes the constructor callable through the meta-object, which is what code needs
    // to create a Note when it knows the class only at run time.
    Q_INVOKABLE explicit Note(QObject *parent = nullptr) : QObject(parent) {}
};

// Keeps the records of a result, as the app's receivers do.
class Keeper : public IResponder
{
public:
    void result(const QVariant &data) override
    {
        ++results;
        value = data;
        const QVariantList content = data.toMap().value(QStringLiteral("content")).toList();
        // Taking the records over has to happen inside this call: the token owns them and ends
        // after delivering. A result without content gives an empty list, so nothing is
        // reparented.
        for (const QVariant &v : content)
            if (QObject *o = v.value<QObject *>())
                o->setParent(&owner);
    }
    void fault(const Fault &f) override
    {
        ++faults;
        lastFault = f;
    }
    // Parent of the kept records, which are therefore deleted together with the Keeper.
    QObject owner;
    // The result as delivered. Records inside it are QObject pointers, so they stay usable for as
    // long as owner keeps them alive.
    QVariant value;
    Fault lastFault;
    int results = 0;
    int faults = 0;
};

// Takes the place of the HTTP transport. It notes the operation, ignores the arguments and hands
// back a token that it never completes, so a test can compare lastToken with what call() returned.
class FakeChannel : public Channel
{
public:
    AsyncToken *send(RemoteObject *service, const QString &operation, const QVariantList &) override
    {
        lastOperation = operation;
        lastToken = new AsyncToken(service);
        return lastToken;
    }
    QString lastOperation;
    AsyncToken *lastToken = nullptr;
};

class TestRemoteObject : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sendsOneRemotingMessage();
    void reusesTheAssignedClientIdPerEndpoint();
    void resultsAreRecordsOwnedByTheToken_data();
    void resultsAreRecordsOwnedByTheToken();
    void faults_data();
    void faults();
    void repliesCannotReorderWhatThePagesShow_data();
    void repliesCannotReorderWhatThePagesShow();
    void unreachableEndpoint();
    void requestTimeout();
    void deletedClientDropsItsCalls();
    void channelReplacesTheTransport();

private:
    static Fault waitForFault(AsyncToken *token);
    // Shared by the tests that exchange Note records. Services are given its address, so it has to
    // outlive them; as a member it does, since those services are locals of the test functions.
    amf::ClassRegistry m_registry;
};

void TestRemoteObject::initTestCase()
{
    // The string is the class name carried on the wire. Replies built in the tests and the checks
    // on sent records use exactly this name, so they have to change together.
    m_registry.registerClass<Note>(QStringLiteral("com.school.vo.Note"));
}

Fault TestRemoteObject::waitForFault(AsyncToken *token)
{
    QSignalSpy spy(token, &AsyncToken::fault);
    // Watches the fault signal alone: a call that ends in a result runs into the ten-second limit
    // and yields the placeholder, whose code matches no expected one.
    if (!spy.wait(10000))
        return Fault{QStringLiteral("(no fault)"), {}, {}, {}};
    return spy.at(0).at(0).value<Fault>();
}

void TestRemoteObject::sendsOneRemotingMessage()
{
    FakeSchool school;
    QVERIFY(school.port);
    RemoteObject service(QStringLiteral("msgBlogServiceRemote"), [&]() { return school.url(); });
    service.setClassRegistry(&m_registry);
    // Parented to the service, so it is cleaned up with it. The text is left unset; the checks
    // below look at id and tags.
    auto *note = new Note(&service);
    note->setId(3);
    note->setTags({QStringLiteral("a")});

    // The arguments cover a non-ASCII string, a number, a string list and a record. The last two
    // change form on the way: the list arrives as an ArrayCollection, the record as an amf::Object
    // under its registered class name.
    AsyncToken *token = service.call(
        QStringLiteral("findAll"),
        {QStringLiteral("用户1"), 1, QStringList{QStringLiteral("x")}, QVariant::fromValue(note)});
    QSignalSpy result(token, &AsyncToken::result);
    QCOMPARE(result.size(), 0); // never inside call()
    QVERIFY(result.wait(10000));
    QCOMPARE(result.at(0).at(0), QVariant(QStringLiteral("ok")));

    QCOMPARE(school.requests.size(), 1);
    const FakeSchool::Request &req = school.requests.at(0);
    QCOMPARE(req.contentType, QByteArray("application/x-amf"));
    QCOMPARE(req.envelope.version, quint16(3));
    QCOMPARE(req.envelope.headers.size(), 0);
    QCOMPARE(req.envelope.bodies.size(), 1);
    // The target is the literal string null, because destination and operation travel inside the
    // message. The response URI carries the call number, which the reply has to repeat to be
    // matched to this call.
    QCOMPARE(req.envelope.bodies.at(0).targetUri, QStringLiteral("null"));
    QCOMPARE(req.envelope.bodies.at(0).responseUri, QStringLiteral("/1"));
    const amf::AmfMessage &m = req.message;
    QCOMPARE(m.kind, amf::AmfMessage::Remoting);
    QVERIFY(!m.small);
    QCOMPARE(m.destination, QStringLiteral("msgBlogServiceRemote"));
    QCOMPARE(m.operation, QStringLiteral("findAll"));
    // Parsing as a UUID accepts letters of either case, so the upper case the message must use is
    // checked separately.
    QVERIFY(!QUuid::fromString(m.messageId).isNull());
    QCOMPARE(m.messageId, m.messageId.toUpper());
    // This is the first exchange with the endpoint, so no client id has been assigned: the field
    // is null while the header holds the string nil.
    QVERIFY(m.clientId.isNull());
    QCOMPARE(m.headers.value(amf::names::ClientIdHeader), QVariant(QStringLiteral("nil")));
    QVERIFY(amf::isNull(m.headers.value(amf::names::EndpointHeader)));
    QCOMPARE(m.timestamp, 0.0);
    QCOMPARE(m.timeToLive, 0.0);
    const QVariantList args = m.body.toList();
    QCOMPARE(args.size(), 4);
    QCOMPARE(args.at(0), QVariant(QStringLiteral("用户1")));
    QCOMPARE(args.at(1), QVariant(1));
    QCOMPARE(args.at(2), QVariant::fromValue(amf::arrayCollection({QStringLiteral("x")})));
    const amf::Object record = args.at(3).value<amf::Object>();
    QCOMPARE(record.className, QStringLiteral("com.school.vo.Note"));
    QCOMPARE(record.value(QStringLiteral("id")), QVariant(3));
    // A list inside a record's property has to be converted in the same way as a list passed
    // directly as an argument.
    QCOMPARE(record.value(QStringLiteral("tags")),
             QVariant::fromValue(amf::arrayCollection({QStringLiteral("a")})));
}

void TestRemoteObject::reusesTheAssignedClientIdPerEndpoint()
{
    FakeSchool school;
    // Two clients share one URL, to tell what is kept per endpoint, the assigned id, from what is
    // kept per client, the call counter.
    RemoteObject first(QStringLiteral("a"), [&]() { return school.url(); });
    RemoteObject second(QStringLiteral("b"), [&]() { return school.url(); });
    QVERIFY(RemoteObject::assignedClientId(school.url()).isEmpty());
    // The loop waits for a result before the next call begins, because the id arrives with the
    // first reply; overlapping calls could both go out with nil.
    for (RemoteObject *service : {&first, &first, &second}) {
        QSignalSpy spy(service->call(QStringLiteral("op")), &AsyncToken::result);
        QVERIFY(spy.wait(10000));
    }
    QCOMPARE(RemoteObject::assignedClientId(school.url()), QStringLiteral("SRV-1"));
    QCOMPARE(school.requests.size(), 3);
    const QStringList uris = {school.requests.at(0).envelope.bodies.at(0).responseUri,
                              school.requests.at(1).envelope.bodies.at(0).responseUri,
                              school.requests.at(2).envelope.bodies.at(0).responseUri};
    // The counter is per client.
    QCOMPARE(uris, (QStringList{QStringLiteral("/1"), QStringLiteral("/2"), QStringLiteral("/1")}));
    QCOMPARE(school.requests.at(0).message.headers.value(amf::names::ClientIdHeader),
             QVariant(QStringLiteral("nil")));
    // Request 1 is the second call of first. Request 2 is the first call of second, which already
    // sends SRV-1 although that client had received no reply of its own.
    for (int i : {1, 2}) {
        QCOMPARE(school.requests.at(i).message.headers.value(amf::names::ClientIdHeader),
                 QVariant(QStringLiteral("SRV-1")));
        QCOMPARE(school.requests.at(i).message.clientId, QStringLiteral("SRV-1"));
    }
    QVERIFY(school.requests.at(1).message.messageId != school.requests.at(0).message.messageId);
}

void TestRemoteObject::resultsAreRecordsOwnedByTheToken_data()
{
    QTest::addColumn<bool>("small");
    QTest::newRow("full acknowledge") << false;
    QTest::newRow("small acknowledge") << true;
}

void TestRemoteObject::resultsAreRecordsOwnedByTheToken()
{
    QFETCH(bool, small);
    FakeSchool school;
    school.answer = [small](const FakeSchool::Request &req) {
        QVariantList content;
        // Property names and values are separate lists matched by position: for i = 2 the record
        // gets id 2, the text 第2条 and one tag. A change to one list needs the same change in the
        // other.
        for (int i = 1; i <= 2; ++i)
            content.append(QVariant::fromValue(
                amf::Object{QStringLiteral("com.school.vo.Note"),
                            {QStringLiteral("id"), QStringLiteral("text"), QStringLiteral("tags")},
                            {i, QStringLiteral("第%1条").arg(i), QVariantList{QStringLiteral("t")}},
                            false,
                            {}}));
        const QVariantMap page{{QStringLiteral("content"), content},
                               {QStringLiteral("totalCount"), 2},
                               {QStringLiteral("refreshTime"), QStringLiteral("2024-01-01")}};
        return FakeSchool::amf(FakeSchool::acknowledge(req, page, small));
    };
    RemoteObject service(QStringLiteral("d"), [&]() { return school.url(); });
    service.setClassRegistry(&m_registry);

    Keeper keeper;
    AsyncToken *token = service.call(QStringLiteral("findAll"));
    // Attached before the event loop runs again, so the keeper cannot miss the reply.
    token->addResponder(&keeper);
    // A QPointer turns null when its object is destroyed. The deferred deletion is flushed by hand
    // further down, since no event loop is running there to carry it out.
    QPointer<AsyncToken> watched = token;
    QSignalSpy spy(token, &AsyncToken::result);
    QVERIFY(spy.wait(10000));
    QCOMPARE(keeper.results, 1);
    const QVariantMap page = keeper.value.toMap();
    QCOMPARE(page.value(QStringLiteral("totalCount")), QVariant(2));
    const QVariantList content = page.value(QStringLiteral("content")).toList();
    QCOMPARE(content.size(), 2);
    // Index 1 holds the record made with i = 2. It is watched through a QPointer so that the last
    // check can tell a record that outlived its token from a dangling pointer.
    QPointer<Note> kept = qobject_cast<Note *>(content.at(1).value<QObject *>());
    QVERIFY(kept);
    QCOMPARE(kept->text(), QStringLiteral("第2条"));
    QCOMPARE(kept->tags(), QStringList{QStringLiteral("t")});
    QCOMPARE(kept->parent(), &keeper.owner);

    // The token ends after delivering, and with it whatever nobody kept.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!watched);
    QVERIFY(kept);
}

void TestRemoteObject::faults_data()
{
    // The server's own text reaches the parent; the client's texts are Chinese sentences for
    // a parent, with the technical account in faultDetail.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("query"); // else a write, whose outcome may be unknown
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("detail");
    const QString unreadable = QStringLiteral("学校的服务器返回了无法识别的内容，请稍后重试。");
    // The first value picks the branch of the answer function in faults(). Kind 4 has no case of
    // its own there and takes the default, an empty body.
    QTest::newRow("error message") << 0 << true << "Server.Processing"
                                   << "密码错误"
                                   << "detail";
    QTest::newRow("http 500") << 1 << true << "Client.Error.MessageSend"
                              << "学校的服务器出错了，请稍后重试。"
                              << "HTTP status 500 (Internal Server Error)";
    QTest::newRow("http 500 on a write")
        << 1 << false << "Client.Error.MessageSend"
        << "学校的服务器出错了，无法确定操作是否已完成。请先查看结果，确认没有生效再重试。"
        << "HTTP status 500 (Internal Server Error)";
    // A write like the row above, yet the expected text raises no doubt about the outcome: the
    // server answered that it did not find the address.
    QTest::newRow("http 404") << 5 << false << "Client.Error.MessageSend"
                              << "学校的服务器出错了，请稍后重试。"
                              << "HTTP status 404 (Not Found)";
    // The body starts with a less-than sign and the letter h, bytes 0x3C and 0x68. Read as a
    // big-endian 16-bit version they give 0x3C68, which is 15464.
    QTest::newRow("garbage body") << 2 << true << "Client.Error.DeliveryInDoubt" << unreadable
                                  << "AMF 0: unknown envelope version 15464 at offset 0";
    // The service is new, so its call has number 1, while the reply is addressed to number 9.
    QTest::newRow("answer for another call")
        << 3 << true << "Client.Error.DeliveryInDoubt" << unreadable << "no answer for /1";
    // An envelope begins with a two-byte version, so an empty body already fails at offset 0 with
    // two bytes needed.
    QTest::newRow("empty body") << 4 << true << "Client.Error.DeliveryInDoubt" << unreadable
                                << "AMF 0: input ends (2 bytes needed, 0 left) at offset 0";
}

void TestRemoteObject::faults()
{
    QFETCH(int, kind);
    QFETCH(bool, query);
    QFETCH(QString, code);
    QFETCH(QString, text);
    QFETCH(QString, detail);
    FakeSchool school;
    school.answer = [kind](const FakeSchool::Request &req) {
        // value(0) gives an empty body if the request held none, where at(0) would be out of
        // range.
        const QString uri = req.envelope.bodies.value(0).responseUri;
        switch (kind) {
        case 0: {
            amf::AmfMessage error;
            error.kind = amf::AmfMessage::Error;
            error.faultCode = QStringLiteral("Server.Processing");
            error.faultString = QStringLiteral("密码错误");
            error.faultDetail = QStringLiteral("detail");
            error.correlationId = req.message.messageId;
            // The status suffix, in place of the one for results, addresses the reply to this call
            // as a fault.
            return FakeSchool::amf(FakeSchool::envelope(uri + amf::names::StatusSuffix, error));
        }
        case 1:
            return QHttpServerResponse("oops",
                                       QHttpServerResponse::StatusCode::InternalServerError);
        case 2:
            return QHttpServerResponse(QByteArrayLiteral("text/html"), QByteArrayLiteral("<html>"));
        case 3: {
            amf::AmfMessage ack;
            return FakeSchool::amf(FakeSchool::envelope(QStringLiteral("/9/onResult"), ack));
        }
        case 5:
            return QHttpServerResponse("no", QHttpServerResponse::StatusCode::NotFound);
        default:
            return FakeSchool::amf(QByteArray());
        }
    };
    RemoteObject service(QStringLiteral("d"), [&]() { return school.url(); });
    // Declaring Login read-only is what selects the plain retry wording. saveLaud stays undeclared
    // and so counts as a write, which brings the in-doubt wording for a 500.
    if (query)
        service.setReadOnlyOperations({QStringLiteral("Login")});
    Keeper keeper;
    AsyncToken *token = service.call(query ? QStringLiteral("Login") : QStringLiteral("saveLaud"),
                                     {QStringLiteral("u")});
    token->addResponder(&keeper);
    const Fault fault = waitForFault(token);
    QCOMPARE(fault.faultCode, code);
    QCOMPARE(fault.faultString, text);
    // The responder is told as well as the signal, and exactly once.
    QCOMPARE(keeper.faults, 1);
    QCOMPARE(keeper.results, 0);
    // An error reported by the server keeps its own detail unchanged. For the other kinds the
    // client writes the detail and puts the method and address in front, as in POST, the URL, a
    // colon and "no answer for /1".
    if (kind == 0)
        QCOMPARE(fault.faultDetail, detail);
    else
        QCOMPARE(fault.faultDetail, QStringLiteral("POST %1: %2").arg(school.url(), detail));
}

void TestRemoteObject::repliesCannotReorderWhatThePagesShow_data()
{
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("shown");
    QTest::newRow("an override turning a file name round")
        << QStringLiteral("\u202Egnp.exe") << QStringLiteral("gnp.exe");
    // U+202E starts the override and U+202C ends it. Both have to go, while the characters around
    // them keep their order.
    QTest::newRow("a name turned round inside")
        << QStringLiteral("张\u202E丽华\u202C老师") << QStringLiteral("张丽华老师");
    // Covers the two ranges in full, U+202A to U+202E and U+2066 to U+2069: nine controls set
    // between ten letters.
    QTest::newRow("every embedding, override and isolate")
        << QStringLiteral("a\u202Ab\u202Bc\u202Cd\u202De\u202Ef\u2066g\u2067h\u2068i\u2069j")
        << QStringLiteral("abcdefghij");
    // Nothing remains of this text, so the row also leads the fault checks to the client's own
    // sentence.
    QTest::newRow("nothing but controls") << QStringLiteral("\u2067\u202E") << QString();
    // Plain texts stay as they were: punctuation that shares the controls' first byte, other
    // scripts, right-to-left letters and the direction marks.
    for (const QString &plain :
         {QStringLiteral("期末考试成绩已发到各位家长手中……“总结”——请查收"),
          QStringLiteral("שלום עולם \u200F مرحبا \u200E ok"),
          QStringLiteral("a\u2028b\u2065c\u206Ad"), QStringLiteral("😀 ₂₀₂₆ ⁂")})
        QTest::newRow(qPrintable(QStringLiteral("plain: ") + plain.left(6))) << plain << plain;
}

void TestRemoteObject::repliesCannotReorderWhatThePagesShow()
{
    QFETCH(QString, sent);
    QFETCH(QString, shown);
    FakeSchool school;
    // The operation name selects the reply: fault gives an error message, plainFault a bare map
    // with a faultString, and other names a page that carries the text in its title, in a record's
    // text and in its tags.
    school.answer = [&](const FakeSchool::Request &req) {
        const QString uri = req.envelope.bodies.value(0).responseUri;
        if (req.message.operation == QLatin1String("fault")) {
            amf::AmfMessage error;
            error.kind = amf::AmfMessage::Error;
            error.faultCode = QStringLiteral("Server.Processing");
            error.faultString = sent;
            error.correlationId = req.message.messageId;
            return FakeSchool::amf(FakeSchool::envelope(uri + amf::names::StatusSuffix, error));
        }
        if (req.message.operation == QLatin1String("plainFault")) { // AMF 0 throughout
            amf::AmfEnvelope env;
            env.bodies.append({uri + amf::names::StatusSuffix, QStringLiteral("null"),
                               QVariantMap{{QStringLiteral("faultString"), sent}}});
            // With the switch off, the fault reaches the client without AMF 3 content, so the
            // removal of controls is checked for that form too.
            amf::EncodeOptions plain;
            plain.switchToAmf3 = false;
            return FakeSchool::amf(amf::AmfCodec::encodeEnvelope(env, plain).bytes);
        }
        const QVariant note = QVariant::fromValue(
            amf::Object{QStringLiteral("com.school.vo.Note"),
                        {QStringLiteral("id"), QStringLiteral("text"), QStringLiteral("tags")},
                        {1, sent, QVariantList{sent, sent}},
                        false,
                        {}});
        return FakeSchool::amf(FakeSchool::acknowledge(
            req, QVariantMap{{QStringLiteral("content"), QVariantList{note}},
                             {QStringLiteral("title"), sent}}));
    };
    RemoteObject service(QStringLiteral("d"), [&]() { return school.url(); });
    service.setClassRegistry(&m_registry);

    Keeper keeper;
    AsyncToken *token = service.call(QStringLiteral("findAll"));
    token->addResponder(&keeper);
    QSignalSpy spy(token, &AsyncToken::result);
    QVERIFY(spy.wait(10000));
    const QVariantMap page = keeper.value.toMap();
    QCOMPARE(page.value(QStringLiteral("title")).toString(), shown);
    auto *note = qobject_cast<Note *>(
        page.value(QStringLiteral("content")).toList().value(0).value<QObject *>());
    QVERIFY(note);
    QCOMPARE(note->text(), shown);
    // With the title and the record's text, this makes three depths at which the same string was
    // sent: a map value, a record property and a list inside a record.
    QCOMPARE(note->tags(), (QStringList{shown, shown}));
    // A fault left without a text says so in the client's own words.
    const QString faultText =
        shown.isEmpty() ? QStringLiteral("学校的服务器报告了错误，但没有说明原因，请稍后重试。")
                        : shown;
    // Both forms of fault must give the parent the same text, whichever encoding carried it.
    for (const char *operation : {"fault", "plainFault"})
        QCOMPARE(waitForFault(service.call(QLatin1String(operation))).faultString, faultText);

    // The codec itself keeps every byte: only texts for display leave the controls out.
    const QByteArray raw = amf::AmfCodec::encodeAmf3(sent).bytes;
    QCOMPARE(amf::AmfCodec::decodeAmf3(raw).value.toString(), sent);
}

void TestRemoteObject::unreachableEndpoint()
{
    quint16 port = 0;
    {
        // Listening on port 0 lets the system choose a free port. The probe closes at the end of
        // the block, so a connection to that port is then refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    } // closed: nothing listens there now
    RemoteObject service(QStringLiteral("d"),
                         [port]() { return QStringLiteral("http://127.0.0.1:%1/amf").arg(port); });
    const Fault fault = waitForFault(service.call(QStringLiteral("op")));
    QCOMPARE(fault.faultCode, QStringLiteral("Client.Error.MessageSend"));
    // Nothing was sent, so even a write may simply be tried again.
    QCOMPARE(fault.faultString, QStringLiteral("无法连接到学校的服务器，请检查网络后重试。"));
    QCOMPARE(fault.faultDetail, QStringLiteral("POST http://127.0.0.1:%1/amf: Connection refused "
                                               "(ConnectionRefusedError)")
                                    .arg(port));

    RemoteObject nowhere(QStringLiteral("d"), []() { return QStringLiteral("not a url"); });
    // Even an address that can be rejected at once is reported through the event loop: no fault is
    // recorded when call() returns, which leaves the caller time to attach its responders.
    AsyncToken *token = nowhere.call(QStringLiteral("op"));
    QSignalSpy spy(token, &AsyncToken::fault);
    QCOMPARE(spy.size(), 0);
    QVERIFY(spy.wait(1000));
    const Fault bad = spy.at(0).at(0).value<Fault>();
    QCOMPARE(bad.faultString, QStringLiteral("学校服务器的地址设置有误，请联系学校。"));
    QCOMPARE(bad.faultDetail,
             QStringLiteral("POST not a url: no valid endpoint URL ('not a url')"));
}

void TestRemoteObject::requestTimeout()
{
    // A server that takes the request and never answers.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    // Remembers the accepted sockets so the test can count connections. They remain children of
    // the server, which deletes them.
    QList<QTcpSocket *> held;
    connect(&silent, &QTcpServer::newConnection, this,
            [&]() { held.append(silent.nextPendingConnection()); });
    RemoteObject service(QStringLiteral("d"), [&]() {
        return QStringLiteral("http://127.0.0.1:%1/amf").arg(silent.serverPort());
    });
    // Short enough to keep the test quick, and far below the ten seconds waitForFault allows.
    service.setRequestTimeout(150);
    const Fault fault = waitForFault(service.call(QStringLiteral("op")));
    QCOMPARE(fault.faultCode, QStringLiteral("Client.Error.RequestTimeout"));
    // The operation was not declared read-only and the server may have received it, so the text
    // must not invite a blind retry.
    QCOMPARE(fault.faultString,
             QStringLiteral("学校的服务器长时间没有回应，无法确定操作是否已完成。"
                            "请先查看结果，确认没有生效再重试。"));
    QVERIFY2(fault.faultDetail.endsWith(QStringLiteral(": no whole reply within 150 ms")),
             qPrintable(fault.faultDetail));
    // A single connection shows that the client did not try again by itself after the timeout.
    QCOMPARE(held.size(), 1);
}

void TestRemoteObject::deletedClientDropsItsCalls()
{
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    QList<QTcpSocket *> held;
    connect(&silent, &QTcpServer::newConnection, this,
            [&]() { held.append(silent.nextPendingConnection()); });
    // Created on the heap so the test can destroy the client in the middle of a call.
    auto *service = new RemoteObject(QStringLiteral("d"), [&]() {
        return QStringLiteral("http://127.0.0.1:%1/amf").arg(silent.serverPort());
    });
    Keeper keeper;
    QPointer<AsyncToken> token = service->call(QStringLiteral("op"));
    token->addResponder(&keeper);
    QTRY_COMPARE(held.size(), 1); // the request is on the wire
    delete service;
    // The token has to go within the delete itself, before any further event is processed.
    QVERIFY(!token);
    // Lets waiting events run, so that a late result or fault for the dropped call would show in
    // the count below.
    QCoreApplication::processEvents();
    QCOMPARE(keeper.results + keeper.faults, 0);
    // The network thread closes the dropped call's connection on its own time; waiting for it
    // lets the thread finish before the test ends, so the leak check sees no half-torn state.
    QTRY_COMPARE(held.first()->state(), QAbstractSocket::UnconnectedState);
}

void TestRemoteObject::channelReplacesTheTransport()
{
    FakeSchool school;
    RemoteObject service(QStringLiteral("d"), [&]() { return school.url(); });
    FakeChannel channel;
    // From here call() goes to the channel's send(). The FakeSchool stays reachable at the
    // service's URL to show that no request arrives there.
    service.setChannel(&channel);
    AsyncToken *token = service.call(QStringLiteral("saveLaud"));
    QCOMPARE(token, channel.lastToken);
    QCOMPARE(channel.lastOperation, QStringLiteral("saveLaud"));
    // Gives anything queued by the call a turn in the event loop first; checked straight after
    // call(), a count of zero would prove little.
    QCoreApplication::processEvents();
    QCOMPARE(school.requests.size(), 0);
}

// The moc file included below supplies the meta-object code for the Q_OBJECT classes defined in
// this source file, Note as well as the test class.
QTEST_GUILESS_MAIN(TestRemoteObject)
#include "tst_remoteobject.moc"
