/*
 * Drives HttpExchange against RawSchool, a local server that sends back the exact bytes a test
 * hands it. A table of raw answers is served twice over, in different piece sizes, and each row
 * names the failure expected or else the status and body. Two further tests look at the request
 * itself, with a cookie jar shared between exchanges, and at a port where nobody listens. In each,
 * a spy is set on finished before start, and the results are read once the signal has come.
 */
#include "RawSchool.h"
#include "platform/net/HttpExchange.h"

#include <QNetworkCookieJar>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The most bytes a body may have: the table accepts 16 and expects TooLarge for 17.
constexpr qint64 kBudget = 16;

// Each header passed in must bring its own line end, as only the empty line that closes the head
// is added here.
QByteArray ok(const QByteArray &headers, const QByteArray &body)
{
    return "HTTP/1.1 200 OK\r\n" + headers + "\r\n" + body;
}

} // namespace

// One POST and its answer over a connection of its own: the framings a server may use, the
// interim answers before the final one, the budget, and answers that are no HTTP, each served
// whole and a byte at a time.
class TestHttpExchange : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void answers_data();
    void answers();
    void requestCarriesItsHeadAndTheSessionCookie();
    void nothingListening();
};

// Lists the raw answers with the outcome expected of each.
void TestHttpExchange::answers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("failure");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    using E = HttpExchange;
    const QByteArray chunked = "Transfer-Encoding: chunked\r\n";
    // Sixteen chunks of one byte, a to p. Each takes 6 bytes on the wire, with the last chunk 101
    // in all, yet the row expects success: the budget of 16 counts the decoded body, not the
    // framing around it.
    QByteArray byteChunks;
    for (char c = 'a'; c <= 'p'; ++c)
        byteChunks += QByteArray("1\r\n") + c + "\r\n";
    byteChunks += "0\r\n\r\n";
    // Rows that expect a failure carry status 0 and an empty body only to fill the columns;
    // answers() compares these two on success alone. An error status is a success here: the 500
    // page comes back with failure None. In "chunks over the budget" no chunk is too large by
    // itself, but the sizes a and 7 are hexadecimal and add up to 10 + 7 = 17.
    const struct
    {
        const char *name;
        QByteArray answer;
        // An int rather than the enum, to match the column's type.
        int failure;
        int status;
        QByteArray body;
    } cases[] = {
        {"length", ok("Content-Length: 5\r\n", "hello"), E::None, 200, "hello"},
        {"the same length twice", ok("Content-Length: 2, 2\r\n", "ok"), E::None, 200, "ok"},
        {"chunks, an extension and a trailer",
         ok(chunked, "5;x=y\r\nhello\r\n6\r\n world\r\n0\r\nX-Sum: 1\r\n\r\n"), E::None, 200,
         "hello world"},
        {"a byte a chunk, up to the budget", ok(chunked, byteChunks), E::None, 200,
         "abcdefghijklmnop"},
        {"until the close, HTTP/1.0", "HTTP/1.0 200 OK\r\n\r\nhello", E::None, 200, "hello"},
        {"bare line feeds and a folded header",
         "HTTP/1.1 200 OK\nX-A: a\n b\nContent-Length: 2\n\nok", E::None, 200, "ok"},
        {"interim answers first",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 102 Processing\r\n\r\n"
         "HTTP/1.1 103 Early Hints\r\nLink: </a.css>; rel=preload\r\n\r\n" +
             ok("Content-Length: 2\r\n", "ok"),
         E::None, 200, "ok"},
        {"an error page", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 4\r\n\r\noops",
         E::None, 500, "oops"},
        {"no content", "HTTP/1.1 204 No Content\r\n\r\n", E::None, 204, ""},
        {"at the budget", ok("Content-Length: 16\r\n", QByteArray(16, 'b')), E::None, 200,
         QByteArray(16, 'b')},
        {"length over the budget", ok("Content-Length: 17\r\n", QByteArray(17, 'b')), E::TooLarge,
         0, ""},
        {"chunks over the budget", ok(chunked, "a\r\n0123456789\r\n7\r\n0123456\r\n0\r\n\r\n"),
         E::TooLarge, 0, ""},
        {"until the close, over the budget", "HTTP/1.0 200 OK\r\n\r\n" + QByteArray(17, 'b'),
         E::TooLarge, 0, ""},
        {"two lengths", ok("Content-Length: 2\r\nContent-Length: 3\r\n", "okk"), E::Malformed, 0,
         ""},
        {"a length that is no number", ok("Content-Length: -2\r\n", "ok"), E::Malformed, 0, ""},
        {"compressed", ok("Content-Encoding: gzip\r\nContent-Length: 2\r\n", "ok"), E::Malformed, 0,
         ""},
        {"another transfer coding", ok("Transfer-Encoding: gzip, chunked\r\n", "0\r\n\r\n"),
         E::Malformed, 0, ""},
        {"a chunk longer than its size", ok(chunked, "3\r\nhello\r\n0\r\n\r\n"), E::Malformed, 0,
         ""},
        {"a chunk size that is no number", ok(chunked, "zz\r\nhello\r\n0\r\n\r\n"), E::Malformed, 0,
         ""},
        {"no status line", "hello\r\n\r\n", E::Malformed, 0, ""},
        {"a change of protocol", "HTTP/1.1 101 Switching Protocols\r\n\r\n", E::Malformed, 0, ""},
        {"a head without end", "HTTP/1.1 200 OK\r\nX: " + QByteArray(70000, 'x'), E::Malformed, 0,
         ""},
        {"cut in the body", ok("Content-Length: 10\r\n", "hello"), E::ConnectionLost, 0, ""},
        {"cut in the chunks", ok(chunked, "5\r\nhello\r\n"), E::ConnectionLost, 0, ""},
        {"cut in the head", "HTTP/1.1 200 OK\r\nContent-Le", E::ConnectionLost, 0, ""},
        {"closed without a word", "", E::ConnectionLost, 0, ""},
    };
    // Two rows for each case: the second makes the parser meet line ends, chunk sizes and the
    // head's end split between reads.
    for (const auto &c : cases)
        for (const char *how : {"whole", "a byte at a time"})
            QTest::addRow("%s, %s", c.name, how) << c.answer << c.failure << c.status << c.body;
}

// Serves one row's answer and checks how the exchange ends.
void TestHttpExchange::answers()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, failure);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    // The request is ignored: whatever arrives, the row's bytes go back.
    RawSchool school([&](const QByteArray &) { return answer; });
    // The row's tag chooses the way of serving. The head of 70,020 bytes goes out in pieces of
    // 997, about 71 of them, since single bytes would take far too long.
    if (QByteArray(QTest::currentDataTag()).endsWith("a byte at a time"))
        school.pieceSize = answer.size() > 1000 ? 997 : 1;
    HttpExchange exchange(QUrl(school.url()), "application/x-amf", "call", kBudget);
    // Set up before start, so that no signal can be missed.
    QSignalSpy finished(&exchange, &HttpExchange::finished);
    exchange.start();
    QVERIFY(finished.wait(10000));
    // One notice only, even where the answer breaks off or is refused halfway.
    QCOMPARE(finished.size(), 1);
    // Compared by hand instead of with QCOMPARE, so that a mismatch prints the exchange's own
    // error text.
    QVERIFY2(exchange.failure() == failure, qPrintable(exchange.errorString()));
    // True on the failing rows as well: the request had gone out before the answer went wrong.
    QVERIFY(exchange.requestStarted());
    // Exactly one request with the body intact, so a failed answer does not lead to a second POST.
    QCOMPARE(school.bodies, QList<QByteArray>{"call"});
    if (failure == HttpExchange::None) {
        QCOMPARE(exchange.status(), status);
        QCOMPARE(exchange.body(), body);
    }
}

// Sends the same request twice. The first answer sets the cookie and the second request has to
// bring it back.
void TestHttpExchange::requestCarriesItsHeadAndTheSessionCookie()
{
    RawSchool school([](const QByteArray &) {
        return ok("Set-Cookie: JSESSIONID=abc123; Path=/\r\nContent-Length: 0\r\n", {});
    });
    // Outlives both exchanges; it is the only thing that carries the session from the first to the
    // second.
    QNetworkCookieJar jar;
    // The query is there to show that it reaches the request line.
    const QUrl url(school.url() + QStringLiteral("?channel=1"));
    for (int i = 0; i < 2; ++i) {
        HttpExchange exchange(url, "application/x-amf", "ab", kBudget, &jar);
        QSignalSpy finished(&exchange, &HttpExchange::finished);
        exchange.start();
        QVERIFY(finished.wait(10000));
        QCOMPARE(exchange.failure(), HttpExchange::None);
        // Asked for in lower case although the server wrote Set-Cookie: header names match in any
        // case.
        QCOMPARE(exchange.header("set-cookie"), QByteArray("JSESSIONID=abc123; Path=/"));
    }
    QCOMPARE(school.heads.size(), 2);
    // Splitting at the line feed leaves the carriage return on each line, which is why the
    // expected lines end in one.
    const QByteArrayList first = school.heads.at(0).split('\n');
    QCOMPARE(first.at(0), QByteArray("POST /amf?channel=1 HTTP/1.1\r"));
    // The port belongs in Host because it is not the default one. The length 2 is that of the body
    // "ab".
    for (const QByteArray &line :
         {QByteArray("Host: 127.0.0.1:") + QByteArray::number(url.port()) + '\r',
          QByteArray("Content-Type: application/x-amf\r"), QByteArray("Content-Length: 2\r"),
          QByteArray("Connection: close\r")})
        QVERIFY2(first.contains(line), school.heads.at(0).constData());
    // The jar was still empty at the first request.
    QVERIFY(!school.heads.at(0).contains("Cookie:"));
    // The line breaks on both sides pin the whole line: name and value go back, the Path attribute
    // does not.
    QVERIFY2(school.heads.at(1).contains("\r\nCookie: JSESSIONID=abc123\r\n"),
             school.heads.at(1).constData());
}

// A refused connection has to be told apart from one that is lost later.
void TestHttpExchange::nothingListening()
{
    quint16 port = 0;
    {
        // Listens only to be given a free port; at the end of the block the server is gone and
        // connections to that port are refused.
        QTcpServer gone;
        QVERIFY(gone.listen(QHostAddress::LocalHost, 0));
        port = gone.serverPort();
    }
    HttpExchange exchange(QUrl(QStringLiteral("http://127.0.0.1:%1/amf").arg(port)), "t", "b",
                          kBudget);
    QSignalSpy finished(&exchange, &HttpExchange::finished);
    exchange.start();
    QVERIFY(finished.wait(10000));
    QCOMPARE(exchange.failure(), HttpExchange::NoConnection);
    // Tells the caller that nothing of the request was sent, in contrast to the failures in
    // answers().
    QVERIFY(!exchange.requestStarted());
    // The error text ends with the name of the socket error in brackets.
    QVERIFY2(exchange.errorString().endsWith(QStringLiteral("(ConnectionRefusedError)")),
             qPrintable(exchange.errorString()));
}

QTEST_GUILESS_MAIN(TestHttpExchange)
#include "tst_httpexchange.moc"
