/*
 * Takes the bytes of an HTTP/1 answer in pieces of any size and turns them into a status, headers
 * and a whole body, or into a failure with a reason. feed adds new bytes to m_in and runs parse, a
 * state machine that goes from the head to the body or round the chunks and ends in State::Over.
 * takeBody and takeLine consume m_in from its front. When the connection ends, closed has to be
 * called, since a body without a length is complete only then. Once the answer is over, further
 * calls return the same result.
 */
#include "platform/net/HttpAnswerReader.h"

#include <algorithm>
#include <utility>

namespace {

constexpr qsizetype kPieceBytes = 64 * 1024; // a block of a body of unknown length

bool allDigits(QByteArrayView text)
{
    // Eighteen digits stay below the largest qint64, about 9.2e18, so toLongLong on such text
    // can't overflow.
    return !text.isEmpty() && text.size() <= 18 &&
           std::all_of(text.cbegin(), text.cend(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

HttpAnswerReader::Progress HttpAnswerReader::feed(QByteArrayView bytes)
{
    if (m_progress != Progress::More)
        return m_progress;
    m_in.append(bytes.data(), bytes.size());
    return parse();
}

HttpAnswerReader::Progress HttpAnswerReader::closed()
{
    if (m_progress != Progress::More)
        return m_progress;
    if (m_state == State::Body && m_framing == Framing::UntilClose)
        return succeed(); // the close ends such a body
    return fail(Failure::Cut, m_state == State::Head ? QStringLiteral("the head was cut")
                                                     : QStringLiteral("the body was cut"));
}

QByteArray HttpAnswerReader::header(QByteArrayView name) const
{
    for (const auto &[key, value] : m_headers)
        if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return QByteArray();
}

HttpAnswerReader::Progress HttpAnswerReader::parse()
{
    for (;;) {
        switch (m_state) {
        case State::Over:
            return m_progress;
        case State::Head: {
            const qsizetype crlf = m_in.indexOf("\r\n\r\n");
            const qsizetype lf = m_in.indexOf("\n\n");
            qsizetype end = -1;
            // The earlier blank line ends the head, so one inside the body is not mistaken for it.
            // In "A\r\n\r\nB\n\n" crlf is 1 and lf is 6, so the head ends at 5.
            if (crlf >= 0 && (lf < 0 || crlf + 2 < lf))
                end = crlf + 4;
            else if (lf >= 0)
                end = lf + 2;
            if (end < 0 || end > kMaxHeadBytes) {
                if (m_in.size() > kMaxHeadBytes || end > kMaxHeadBytes)
                    return fail(Failure::Malformed,
                                QStringLiteral("a head longer than %1 bytes").arg(kMaxHeadBytes));
                return Progress::More;
            }
            // After an interim answer m_state is still Head, so the loop looks for the next head
            // among the bytes that are left.
            if (!parseHead(end))
                return m_progress;
            break;
        }
        case State::Body: {
            const qint64 n = m_framing == Framing::Length
                                 ? std::min<qint64>(m_in.size(), m_remaining)
                                 : m_in.size();
            if (!takeBody(n))
                return m_progress;
            if (m_framing == Framing::Length && m_remaining == 0)
                return succeed();
            return Progress::More;
        }
        case State::ChunkSize: {
            QByteArray line;
            if (!takeLine(&line))
                return m_progress;
            const qsizetype extension = line.indexOf(';');
            const QByteArray digits = (extension < 0 ? line : line.left(extension)).trimmed();
            // Fifteen hex digits make 60 bits, which fit in qint64. "1A;x=1" gives 26, an empty
            // size makes toLongLong fail, and "-5" is caught by the test for size < 0.
            bool ok = digits.size() <= 15;
            const qint64 size = ok ? digits.toLongLong(&ok, 16) : 0;
            if (!ok || size < 0)
                return fail(Failure::Malformed, QStringLiteral("a chunk size that is no number"));
            if (m_bodySize + size > m_maxBody)
                return fail(Failure::TooLarge,
                            QStringLiteral("body larger than %1 bytes").arg(m_maxBody));
            m_remaining = size;
            m_state = size == 0 ? State::Trailer : State::Chunk;
            break;
        }
        case State::Chunk: {
            if (!takeBody(std::min<qint64>(m_in.size(), m_remaining)))
                return m_progress;
            if (m_remaining > 0)
                return Progress::More;
            m_state = State::ChunkEnd;
            break;
        }
        case State::ChunkEnd: {
            QByteArray line;
            if (!takeLine(&line))
                return m_progress;
            // When a chunk of size 3 is sent as "abcd", the rest of the line is "d", so size and
            // data disagree.
            if (!line.isEmpty())
                return fail(Failure::Malformed, QStringLiteral("a chunk longer than its size"));
            m_state = State::ChunkSize;
            break;
        }
        case State::Trailer: {
            QByteArray line;
            if (!takeLine(&line))
                return m_progress;
            if (line.isEmpty())
                return succeed();
            break; // trailer fields are not used
        }
        }
    }
}

// Cuts the first headEnd bytes off m_in and reads them as one head. It returns true when parse
// should go on in the state now set, and false when succeed or fail has already ended the answer.
bool HttpAnswerReader::parseHead(qsizetype headEnd)
{
    QByteArrayList lines = m_in.left(headEnd).split('\n');
    m_in.remove(0, headEnd);
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    // In "HTTP/1.1 200 OK" the space is at 8, the digits are at 9 to 11 and the reason begins at
    // 13; a line that stops after the digits passes too.
    const QByteArray &statusLine = lines.value(0);
    // "HTTP/1.x NNN reason"
    const bool statusOk = statusLine.size() >= 12 && statusLine.startsWith("HTTP/1.") &&
                          statusLine.at(8) == ' ' && allDigits(statusLine.mid(9, 3)) &&
                          (statusLine.size() == 12 || statusLine.at(12) == ' ');
    if (!statusOk) {
        fail(Failure::Malformed, QStringLiteral("no HTTP status line"));
        return false;
    }
    const int status = statusLine.mid(9, 3).toInt();
    if (status < 100) {
        fail(Failure::Malformed, QStringLiteral("HTTP status %1, which is none").arg(status));
        return false;
    }
    QList<QPair<QByteArray, QByteArray>> headers;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        if (line.isEmpty())
            continue;
        // "Name: a" followed by a line "  b" gives the value "a b".
        if ((line.startsWith(' ') || line.startsWith('\t')) && !headers.isEmpty()) {
            headers.last().second += ' ' + line.trimmed(); // an old folded line
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) {
            fail(Failure::Malformed, QStringLiteral("a header line without a name"));
            return false;
        }
        headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    if (status < 200) {
        // An interim answer: the final one follows on the same connection.
        if (status == 101) {
            fail(Failure::Malformed,
                 QStringLiteral("HTTP status 101, a change of protocol not asked for"));
            return false;
        }
        // The fields of an interim answer are dropped: m_status and m_headers are still untouched.
        return true;
    }
    m_status = status;
    m_reason = statusLine.mid(13);
    m_headers = std::move(headers);
    const QByteArray encoding = header("Content-Encoding").toLower();
    if (!encoding.isEmpty() && encoding != "identity") {
        fail(Failure::Malformed, QStringLiteral("a body in %1, which was not asked for")
                                     .arg(QString::fromLatin1(encoding)));
        return false;
    }
    // These two have no body by the HTTP standard, whatever length they announce.
    if (status == 204 || status == 304) {
        succeed();
        return false;
    }
    const QByteArray transfer = header("Transfer-Encoding").toLower();
    // Chunks go before Content-Length: when both are sent, the length is not read.
    if (!transfer.isNull()) {
        // Only chunks are asked for; any other coding would have to be undone first.
        if (transfer.trimmed() != "chunked") {
            fail(Failure::Malformed, QStringLiteral("a body sent as %1, which was not asked for")
                                         .arg(QString::fromLatin1(transfer)));
            return false;
        }
        m_framing = Framing::Chunked;
        m_state = State::ChunkSize;
        return true;
    }
    QByteArray length;
    for (const auto &[name, value] : m_headers) {
        if (name.compare("Content-Length", Qt::CaseInsensitive) != 0)
            continue;
        // Repeated lengths must agree: "5, 5" or two fields of 5 pass as 5, while "5, 6" leaves
        // the end of the body unclear.
        for (const QByteArray &v : value.split(',')) {
            const QByteArray one = v.trimmed();
            if (!allDigits(one) || (!length.isNull() && one.toLongLong() != length.toLongLong())) {
                fail(Failure::Malformed, QStringLiteral("a length that is no single number"));
                return false;
            }
            length = one;
        }
    }
    if (length.isNull()) {
        m_framing = Framing::UntilClose;
        m_state = State::Body;
        return true;
    }
    m_remaining = length.toLongLong();
    // Tested before the reserve below, so an announced size over the cap takes no memory.
    if (m_remaining > m_maxBody) {
        fail(Failure::TooLarge, QStringLiteral("body of %1 bytes announced, larger than %2 bytes")
                                    .arg(m_remaining)
                                    .arg(m_maxBody));
        return false;
    }
    if (m_remaining == 0) {
        succeed();
        return false;
    }
    m_body.reserve(qsizetype(m_remaining));
    m_framing = Framing::Length;
    m_state = State::Body;
    return true;
}

// Moves n bytes from the front of m_in to the body. The caller has to keep n within m_in and,
// where the end is known, within m_remaining; n may be 0 when nothing has come yet.
bool HttpAnswerReader::takeBody(qsizetype n)
{
    if (m_bodySize + n > m_maxBody) {
        fail(Failure::TooLarge, QStringLiteral("body larger than %1 bytes").arg(m_maxBody));
        return false;
    }
    // A body of known length goes into its one buffer; one of unknown length is kept in
    // blocks and put together once whole, so that growing a buffer never holds it twice. Chunks are
    // gathered into the blocks as they come: a body sent a byte at a time costs its bytes,
    // not a buffer of its own for each byte.
    if (m_framing == Framing::Length) {
        m_body.append(m_in.constData(), n);
    } else if (n > 0) {
        // With blocks of 65536 bytes, 1000 bytes after 65000 open a new block, and a piece of
        // 100000 gets a block of that size.
        if (m_pieces.isEmpty() || m_pieces.last().size() + n > kPieceBytes) {
            m_pieces.append(QByteArray());
            m_pieces.last().reserve(std::max<qsizetype>(n, kPieceBytes));
        }
        m_pieces.last().append(m_in.constData(), n);
    }
    m_bodySize += n;
    m_in.remove(0, n);
    m_remaining -= n;
    return true;
}

// Takes one line without its line end. False means that the line is not whole yet or is too long;
// m_progress is then More or Failed, which is why the callers return it.
bool HttpAnswerReader::takeLine(QByteArray *line)
{
    const qsizetype end = m_in.indexOf('\n');
    // The buffered part counts too, so an endless line without a break fails instead of filling
    // memory.
    if (end < 0 || end > kMaxLineBytes) {
        if (m_in.size() > kMaxLineBytes || end > kMaxLineBytes)
            fail(Failure::Malformed,
                 QStringLiteral("a line longer than %1 bytes").arg(kMaxLineBytes));
        return false;
    }
    *line = m_in.left(end);
    if (line->endsWith('\r'))
        line->chop(1);
    m_in.remove(0, end + 1);
    return true;
}

// Ends the answer well and joins the blocks into m_body, where a body of known length already is.
// Bytes left in m_in are not part of this answer and go.
HttpAnswerReader::Progress HttpAnswerReader::succeed()
{
    m_state = State::Over;
    m_progress = Progress::Done;
    m_in.clear();
    // Each block goes as soon as it is copied: the body is held once and one block more.
    if (!m_pieces.isEmpty()) {
        m_body.reserve(qsizetype(m_bodySize));
        for (QByteArray &piece : m_pieces)
            m_body.append(std::exchange(piece, {}));
        m_pieces.clear();
    }
    return m_progress;
}

// Ends the answer with a reason and drops what was gathered, so no partial body is left to read.
// Status and headers stay as they were parsed.
HttpAnswerReader::Progress HttpAnswerReader::fail(Failure failure, const QString &why)
{
    m_state = State::Over;
    m_progress = Progress::Failed;
    m_failure = failure;
    m_error = why;
    m_in.clear();
    m_pieces.clear();
    m_body.clear();
    return m_progress;
}
