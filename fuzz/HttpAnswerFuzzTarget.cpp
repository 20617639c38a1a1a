/*
 * Reads the same bytes with two readers, one fed in pieces and one in a single go, and requires
 * the same outcome, failure, status, headers, body and error text from both. What they agree on is
 * then held against the rules for a finished or a failed answer.
 */
#include "HttpAnswerFuzzTarget.h"

#include "platform/net/HttpAnswerReader.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr qint64 kBudget = 4096;

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "http answer fuzz: %s\n", what);
    std::abort();
}

HttpAnswerReader::Progress readAll(HttpAnswerReader &reader, QByteArrayView answer,
                                   qsizetype piece)
{
    HttpAnswerReader::Progress progress = HttpAnswerReader::Progress::More;
    // The last piece is cut to what is left: 10 bytes in pieces of 4 arrive as 4, 4 and 2. An
    // empty answer is never fed and goes straight to closed().
    for (qsizetype at = 0; at < answer.size() && progress == HttpAnswerReader::Progress::More;
         at += piece)
        progress = reader.feed(answer.sliced(at, std::min(piece, answer.size() - at)));
    if (progress != reader.progress())
        fail("feed's answer differs from the reader's progress");
    // Bytes after the end are not read.
    if (progress != HttpAnswerReader::Progress::More &&
        reader.feed("HTTP/1.1 200 OK\r\n\r\n") != progress)
        fail("bytes after the end changed the outcome");
    return progress == HttpAnswerReader::Progress::More ? reader.closed() : progress;
}

} // namespace

void runHttpAnswerFuzzInput(QByteArrayView input)
{
    if (input.isEmpty())
        return;
    // The cast keeps the byte in 0 to 255, so a piece is 1 to 256 bytes. A signed 0xFF would give
    // 0, and the loop in readAll() would never advance.
    const qsizetype piece = qsizetype(quint8(input.at(0))) + 1;
    const QByteArrayView answer = input.sliced(1);

    HttpAnswerReader inPieces(kBudget);
    HttpAnswerReader whole(kBudget);
    const HttpAnswerReader::Progress a = readAll(inPieces, answer, piece);
    // One more than the length covers everything in one feed and stays above zero for an empty
    // answer.
    const HttpAnswerReader::Progress b = readAll(whole, answer, answer.size() + 1);
    if (a == HttpAnswerReader::Progress::More || b == HttpAnswerReader::Progress::More)
        fail("an answer still open after the close");
    if (a != b || inPieces.failure() != whole.failure() || inPieces.status() != whole.status() ||
        inPieces.body() != whole.body() || inPieces.headers() != whole.headers() ||
        inPieces.errorString() != whole.errorString())
        fail("the answer read in pieces differs from the answer read whole");
    // The readers agree by now, so looking at one of them is enough.
    if (a == HttpAnswerReader::Progress::Done) {
        if (inPieces.failure() != HttpAnswerReader::Failure::None)
            fail("a whole answer with a failure");
        if (inPieces.status() < 200 || inPieces.status() > 999)
            fail("a final answer without a final status");
        if (inPieces.body().size() > kBudget)
            fail("a body over the budget");
    } else {
        if (inPieces.failure() == HttpAnswerReader::Failure::None)
            fail("a failed answer without a failure");
        if (!inPieces.body().isEmpty())
            fail("a failed answer that keeps a body");
    }
}
