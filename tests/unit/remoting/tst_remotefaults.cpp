/*
 * Drives RemoteObject against servers that fail at the HTTP level and checks the Fault the caller
 * gets, as well as how often the request arrived. The _data slots supply rows of server behaviour
 * and expected text; the matching test starts a RawSchool or StreamingSchool, makes one call and,
 * where a fault is expected, collects it through waitForFault. A message handler installed for the
 * whole run gathers remoting log lines in a shared list, emptied before each row. The interim
 * status test differs: there the call has to succeed.
 */
#include "FakeSchool.h"
#include "RawSchool.h"
#include "StreamingSchool.h"
#include "platform/remoting/RemoteObject.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace remoting;

namespace {

// Expected for an operation declared read-only: repeating it does no harm, so the text simply asks
// to try again. The in-doubt texts below are for other operations, where the server may already
// have acted, and ask the parent to look at the result first.
const QString Lost = QStringLiteral("网络连接中断了，请重试。");
const QString LostInDoubt =
    QStringLiteral("网络连接中断了，无法确定操作是否已完成。请先查看结果，确认没有生效再重试。");
const QString UnreadableInDoubt =
    QStringLiteral("学校的服务器返回了无法识别的内容，无法确定操作是否已完成。"
                   "请先查看结果，确认没有生效再重试。");
const QString Redirected =
    QStringLiteral("学校的服务器要求转到其他地址，为安全起见没有跟随，请联系学校。");

// What the remoting log category said during a test.
QStringList logged;
// Holds the handler that keepLog replaced, so messages can still be passed on to it.
QtMessageHandler previousHandler = nullptr;
void keepLog(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Other categories are left out, since an unrelated message would upset the check that exactly
    // one line was logged.
    if (qstrcmp(context.category, "tovalin.remoting") == 0)
        logged.append(text);
    previousHandler(type, context, text);
}

QByteArray ackFor(const QByteArray &request)
{
    // The acknowledgement is built from the parsed request because a reply has to match the call
    // it answers; fixed bytes would be refused for that reason and hide the transport fault under
    // test.
    return FakeSchool::acknowledge(FakeSchool::parse("application/x-amf", request),
                                   QStringLiteral("stored"));
}

const QByteArray Amf = "Content-Type: application/x-amf";
const QByteArray Chunked = "Transfer-Encoding: chunked";

} // namespace

// An endpoint that breaks the connection, redirects or sends a broken body: a call reaches it
// once, never follows it elsewhere, and ends in a fault that says what the parent can do.
class TestRemoteFaults : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { previousHandler = qInstallMessageHandler(keepLog); }
    void init() { logged.clear(); }
    void cutConnectionSendsTheCallOnce_data();
    void cutConnectionSendsTheCallOnce();
    void redirectIsReportedNotFollowed_data();
    void redirectIsReportedNotFollowed();
    void brokenTransferIsNoReply_data();
    void brokenTransferIsNoReply();
    void interimStatusesAreReadPast_data();
    void interimStatusesAreReadPast();
    void replyOverTheBudgetIsCutWhereItPasses_data();
    void replyOverTheBudgetIsCutWhereItPasses();

private:
    static Fault waitForFault(AsyncToken *token);
};

Fault TestRemoteFaults::waitForFault(AsyncToken *token)
{
    QSignalSpy fault(token, &AsyncToken::fault);
    QSignalSpy result(token, &AsyncToken::result);
    // A result counts as a failure here, just like ten seconds without a fault. The placeholder's
    // code matches no expected code, so the caller's comparison fails instead of at(0) running on
    // an empty spy.
    if (!fault.wait(10000) || !result.isEmpty())
        return Fault{QStringLiteral("(no fault)"), {}, {}, {}};
    return fault.at(0).at(0).value<Fault>();
}

void TestRemoteFaults::cutConnectionSendsTheCallOnce_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("text");
    QTest::newRow("comment") << "saveComment" << LostInDoubt;
    QTest::newRow("password change") << "changePassword" << LostInDoubt;
    // The connection is cut in the same way as for the two writes; the text differs because the
    // test declares findAll, and nothing else, as read-only.
    QTest::newRow("query") << "findAll" << Lost;
}

void TestRemoteFaults::cutConnectionSendsTheCallOnce()
{
    QFETCH(QString, operation);
    QFETCH(QString, text);
    RawSchool school; // handles the call, then closes without a word
    QVERIFY(school.isListening());
    RemoteObject service(QStringLiteral("msgBlogServiceRemote"), [&]() { return school.url(); });
    service.setReadOnlyOperations({QStringLiteral("findAll")});
    const Fault fault = waitForFault(
        service.call(operation, {QStringLiteral("parent01"), QStringLiteral("old-secret"),
                                 QStringLiteral("new-secret")}));

    // One body means the client did not resend the POST by itself after the cut. A second delivery
    // could store a comment twice.
    QCOMPARE(school.bodies.size(), 1);
    QVERIFY(school.bodies.at(0).contains("old-secret")); // it was the whole call
    // The code is the same for the query and the writes; the read-only setting changes the text
    // for the parent, not the code.
    QCOMPARE(fault.faultCode, QStringLiteral("Client.Error.DeliveryInDoubt"));
    QCOMPARE(fault.faultString, text);
    QVERIFY2(fault.faultDetail.startsWith(QStringLiteral("POST ") + school.url()),
             qPrintable(fault.faultDetail));
    QVERIFY2(fault.faultDetail.endsWith(
                 QStringLiteral(": closed before any answer: The remote host closed the connection "
                                "(RemoteHostClosedError)")),
             qPrintable(fault.faultDetail));
    // The log tells the school's IT person what broke, and nothing of what was sent.
    QCOMPARE(logged.size(), 1);
    QVERIFY2(logged.at(0).contains(operation) && logged.at(0).contains(fault.faultDetail),
             qPrintable(logged.at(0)));
    // Both password arguments contain this word, so one check covers the old and the new password.
    QVERIFY(!logged.at(0).contains(QStringLiteral("secret")));
}

void TestRemoteFaults::redirectIsReportedNotFollowed_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<bool>("relative");
    QTest::newRow("301") << QByteArray("301 Moved Permanently") << false;
    QTest::newRow("302") << QByteArray("302 Found") << false;
    QTest::newRow("303") << QByteArray("303 See Other") << false;
    QTest::newRow("307") << QByteArray("307 Temporary Redirect") << false;
    QTest::newRow("308") << QByteArray("308 Permanent Redirect") << false;
    // Sends a Location without scheme or host, so the refusal is also checked for a redirect that
    // stays on the same server.
    QTest::newRow("307 on the same host") << QByteArray("307 Temporary Redirect") << true;
}

void TestRemoteFaults::redirectIsReportedNotFollowed()
{
    QFETCH(QByteArray, status);
    QFETCH(bool, relative);
    // Answers with a complete acknowledgement, so a client that followed the redirect would end in
    // a result and waitForFault would return its placeholder.
    RawSchool elsewhere([](const QByteArray &body) {
        return RawSchool::head(
                   "200 OK", {Amf, "Content-Length: " + QByteArray::number(ackFor(body).size())}) +
               ackFor(body);
    });
    RawSchool school;
    // The fault has to name the absolute address even when Location is relative: /amf/moved
    // resolved against an endpoint whose path is /amf equals school.url() plus /moved.
    const QString target = relative ? school.url() + QStringLiteral("/moved") : elsewhere.url();
    school.answer = [&](const QByteArray &) {
        return RawSchool::head(
            status, {"Location: " + (relative ? QByteArray("/amf/moved") : target.toLatin1()),
                     "Content-Length: 0"});
    };
    RemoteObject service(QStringLiteral("UserBusinessRemote"), [&]() { return school.url(); });
    const Fault fault = waitForFault(service.call(
        QStringLiteral("Login"), {QStringLiteral("parent01"), QStringLiteral("secret-password")}));

    QCOMPARE(fault.faultCode, QStringLiteral("Client.Error.MessageSend"));
    QCOMPARE(fault.faultString, Redirected);
    // Splits the status by position: "307 Temporary Redirect" gives 307 from left(3) and Temporary
    // Redirect from mid(4), which skips the space.
    const QString detail =
        QStringLiteral(": HTTP status %1 (%2) points to %3; not followed")
            .arg(QString::fromLatin1(status.left(3)), QString::fromLatin1(status.mid(4)), target);
    QVERIFY2(fault.faultDetail.endsWith(detail), qPrintable(fault.faultDetail));
    // In the same-host row this is the check that catches a followed redirect, since elsewhere is
    // not the target there.
    QCOMPARE(school.bodies.size(), 1);
    QCOMPARE(elsewhere.bodies.size(), 0); // the password went nowhere else
}

void TestRemoteFaults::brokenTransferIsNoReply_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("detail"); // a pattern
    // Each body holds a whole reply: only the transfer around it is broken.
    const QString cut = QStringLiteral(": closed after \\d+ bytes of the answer: .* "
                                       "\\(RemoteHostClosedError\\)$");
    QTest::newRow("body shorter than its length") << 0 << LostInDoubt << cut;
    QTest::newRow("chunk cut short") << 1 << LostInDoubt << cut;
    QTest::newRow("unreadable chunk size")
        << 2 << UnreadableInDoubt << ": a chunk size that is no number$";
    QTest::newRow("reply over the size budget")
        << 3 << UnreadableInDoubt
        << ": reply larger than 8388608 bytes; not read \\(body of 9437\\d+ bytes announced";
}

void TestRemoteFaults::brokenTransferIsNoReply()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, detail);
    RawSchool school([kind](const QByteArray &body) {
        const QByteArray ack = ackFor(body);
        switch (kind) {
        // Announces 50 bytes more than it sends, so the client is still waiting for body when the
        // connection ends.
        case 0:
            return RawSchool::head(
                       "200 OK", {Amf, "Content-Length: " + QByteArray::number(ack.size() + 50)}) +
                   ack;
        // Chunk sizes are hexadecimal. The first chunk carries the whole acknowledgement; the
        // second announces 100, which is 256 bytes, and delivers the three bytes abc.
        case 1:
            return RawSchool::head("200 OK", {Amf, Chunked}) + QByteArray::number(ack.size(), 16) +
                   "\r\n" + ack + "\r\n100\r\nabc";
        // The first size, 10 in hexadecimal, is 16 bytes and matches left(16). The next size line
        // reads zz, so the client cannot tell how long the rest is.
        case 2:
            return RawSchool::head("200 OK", {Amf, Chunked}) + "10\r\n" + ack.left(16) +
                   "\r\nzz\r\n" + ack.mid(16) + "\r\n0\r\n\r\n";
        // Adds 9 MiB, 9437184 zero bytes, to the acknowledgement and so passes the budget of
        // 8388608. The announced length lies slightly above 9437184, which is why the expected
        // pattern fixes just the leading 9437.
        default: {
            const QByteArray huge = ack + QByteArray(9 * 1024 * 1024, '\0');
            return RawSchool::head("200 OK",
                                   {Amf, "Content-Length: " + QByteArray::number(huge.size())}) +
                   huge;
        }
        }
    });
    RemoteObject service(QStringLiteral("msgBlogServiceRemote"), [&]() { return school.url(); });
    const Fault fault = waitForFault(service.call(QStringLiteral("saveComment")));
    QCOMPARE(fault.faultCode, QStringLiteral("Client.Error.DeliveryInDoubt"));
    QCOMPARE(fault.faultString, text);
    QVERIFY2(fault.faultDetail.contains(QRegularExpression(detail)), qPrintable(fault.faultDetail));
    QCOMPARE(school.bodies.size(), 1);
}

void TestRemoteFaults::interimStatusesAreReadPast_data()
{
    QTest::addColumn<QByteArrayList>("interim");
    QTest::addColumn<QString>("operation");
    // The test joins these heads with no separator in front of the final reply, so each must
    // already end in its own blank line.
    const QByteArray goOn = RawSchool::head("100 Continue", {});
    const QByteArray processing = RawSchool::head("102 Processing", {});
    const QByteArray hints = RawSchool::head("103 Early Hints", {"Link: </a.css>; rel=preload"});
    const struct
    {
        const char *name;
        QByteArrayList heads;
    } cases[] = {
        {"100", {goOn}},
        {"102", {processing}},
        {"103", {hints}},
        {"102 102 102", {processing, processing, processing}},
        {"103 103", {hints, hints}},
        {"100 102 103", {goOn, processing, hints}},
    };
    for (const auto &c : cases) {
        QTest::addRow("write after %s", c.name) << c.heads << QStringLiteral("saveComment");
        QTest::addRow("query after %s", c.name) << c.heads << QStringLiteral("findAll");
    }
}

void TestRemoteFaults::interimStatusesAreReadPast()
{
    QFETCH(QByteArrayList, interim);
    QFETCH(QString, operation);
    RawSchool school([&](const QByteArray &body) {
        const QByteArray ack = ackFor(body);
        return interim.join() +
               RawSchool::head("200 OK",
                               {Amf, "Content-Length: " + QByteArray::number(ack.size())}) +
               ack;
    });
    RemoteObject service(QStringLiteral("msgBlogServiceRemote"), [&]() { return school.url(); });
    service.setReadOnlyOperations({QStringLiteral("findAll")});
    // waitForFault does not fit here, as success is expected. Watching both signals ends the wait
    // as soon as either arrives, so a fault shows its detail instead of a timeout.
    AsyncToken *token = service.call(operation);
    QSignalSpy fault(token, &AsyncToken::fault);
    QSignalSpy result(token, &AsyncToken::result);
    QTRY_COMPARE_WITH_TIMEOUT(fault.size() + result.size(), 1, 10000);
    // value(0) yields an empty default when no fault was recorded, so the message can be built
    // even when the check passes; at(0) would be out of range.
    QVERIFY2(fault.isEmpty(), qPrintable(fault.value(0).value(0).value<Fault>().faultDetail));
    QCOMPARE(result.at(0).at(0).toString(), QStringLiteral("stored"));
    QCOMPARE(school.bodies.size(), 1);
}

void TestRemoteFaults::replyOverTheBudgetIsCutWhereItPasses_data()
{
    QTest::addColumn<StreamingSchool::Framing>("framing");
    QTest::addColumn<qint64>("sent");
    QTest::addColumn<qint64>("announced");
    constexpr qint64 MiB = 1024 * 1024;
    using F = StreamingSchool::Framing;
    // A length over the budget is refused on the head alone: nothing of the body need come.
    QTest::newRow("length announced, no body") << F::Length << qint64(0) << 500 * MiB;
    QTest::newRow("length announced and sent") << F::Length << 500 * MiB << qint64(-1);
    // Neither this framing nor the next announces a total length, so the budget can trip only on
    // the bytes that have arrived.
    QTest::newRow("chunked") << F::Chunked << 500 * MiB << qint64(-1);
    QTest::newRow("until the connection closes") << F::UntilClose << 500 * MiB << qint64(-1);
}

void TestRemoteFaults::replyOverTheBudgetIsCutWhereItPasses()
{
    QFETCH(StreamingSchool::Framing, framing);
    QFETCH(qint64, sent);
    QFETCH(qint64, announced);
    StreamingSchool school(framing, sent, announced);
    RemoteObject service(QStringLiteral("msgBlogServiceRemote"), [&]() { return school.url(); });
    // Longer than the ten seconds waitForFault allows, so a request timeout cannot be the fault it
    // returns.
    service.setRequestTimeout(30000);
    const Fault fault = waitForFault(service.call(QStringLiteral("saveComment")));
    QCOMPARE(fault.faultCode, QStringLiteral("Client.Error.DeliveryInDoubt"));
    QVERIFY2(
        fault.faultDetail.contains(QStringLiteral(": reply larger than 8388608 bytes; not read")),
        qPrintable(fault.faultDetail));
    // Once the client has let go of the connection: it took the budget and what the two
    // ends' socket buffers hold, not what the server had to send.
    QTRY_VERIFY_WITH_TIMEOUT(school.closedByClient(), 10000);
    // The limit is the 8 MiB budget plus 20 MiB of room for data under way in the buffers, far
    // below the 500 MiB on offer.
    QVERIFY2(school.taken() < 28 * 1024 * 1024, qPrintable(QString::number(school.taken())));
}

// Runs the tests under a QCoreApplication, which gives the spies their event loop without needing
// a display.
QTEST_GUILESS_MAIN(TestRemoteFaults)
#include "tst_remotefaults.moc"
