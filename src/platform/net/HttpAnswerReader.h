#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>

// Reads one HTTP/1.x answer as it comes off a connection, with no connection of its own: past
// every interim answer (100 Continue, 102 Processing, 103 Early Hints, ...) to the final one,
// its head, and its body framed by its length, in chunks or by the connection's end. What it
// holds stays within the body's budget, the head's limit and one block.
class HttpAnswerReader
{
public:
    enum class Progress { More, Done, Failed };
    enum class Failure {
        None,
        TooLarge,  // the body announced or read passes the budget
        Malformed, // what came is no HTTP answer (status line, head or framing)
        Cut,       // the connection ended before the answer was whole
    };

    static constexpr qsizetype kMaxHeadBytes = 64 * 1024;
    static constexpr qsizetype kMaxLineBytes = 4096; // a chunk size or a trailer line

    explicit HttpAnswerReader(qint64 maxBodyBytes) : m_maxBody(maxBodyBytes) {}

    // The next bytes off the connection. Once Done or Failed, further bytes are not read.
    Progress feed(QByteArrayView bytes);
    // The connection has ended: a body that runs to the close is whole, anything else is cut.
    Progress closed();

    Progress progress() const { return m_progress; }
    Failure failure() const { return m_failure; }
    QString errorString() const { return m_error; }
    // Whether the final answer's head has been read (its status, reason and headers are set).
    bool hasHead() const { return m_status != 0; }
    int status() const { return m_status; }
    QByteArray reason() const { return m_reason; }
    const QList<QPair<QByteArray, QByteArray>> &headers() const { return m_headers; }
    // The value of the first header of that name (any case), null when there is none.
    QByteArray header(QByteArrayView name) const;
    // Once Done: the whole body.
    QByteArray body() const { return m_body; }

private:
    enum class State {
        Head,
        Body,
        ChunkSize,
        Chunk,
        ChunkEnd,
        Trailer,
        Over,
    };
    enum class Framing { Length, Chunked, UntilClose };

    Progress parse();
    bool parseHead(qsizetype headEnd);
    bool takeBody(qsizetype n);
    bool takeLine(QByteArray *line);
    Progress succeed();
    Progress fail(Failure failure, const QString &why);

    qint64 m_maxBody;
    State m_state = State::Head;
    Framing m_framing = Framing::Length;
    Progress m_progress = Progress::More;
    QByteArray m_in;        // read and not yet parsed
    qint64 m_remaining = 0; // of the body or the current chunk

    Failure m_failure = Failure::None;
    QString m_error;
    int m_status = 0;
    QByteArray m_reason;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    QByteArray m_body;
    QByteArrayList m_pieces; // of a body of unknown length, until it is whole
    qint64 m_bodySize = 0;
};
