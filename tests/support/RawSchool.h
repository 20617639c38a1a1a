#pragma once

#include <QHash>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <memory>

// An endpoint on 127.0.0.1 that speaks HTTP on a bare socket, so it can misbehave as no
// well-made server would: it reads each whole request, keeps its body, writes the raw bytes
// that answer() gives (nothing at all when they are empty), whole or in pieces, and closes
// the connection.
class RawSchool : public QObject
{
public:
    using Answer = std::function<QByteArray(const QByteArray &body)>;

    explicit RawSchool(Answer answerWith = {}) : answer(std::move(answerWith))
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { read(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QString url() const
    {
        return QStringLiteral("http://127.0.0.1:%1/amf").arg(m_server.serverPort());
    }
    bool isListening() const { return m_server.isListening(); }

    // An answer's head: the status line and the given header lines.
    static QByteArray head(const QByteArray &status, const QByteArrayList &headers)
    {
        QByteArray out = "HTTP/1.1 " + status + "\r\n";
        for (const QByteArray &h : headers)
            out += h + "\r\n";
        return out + "\r\n";
    }

    QList<QByteArray> heads;  // one per whole request received
    QList<QByteArray> bodies; // and its body
    Answer answer;
    qsizetype pieceSize = 0; // above 0: the answer goes out in pieces of this many bytes

private:
    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        qsizetype length = 0;
        for (const QByteArray &line : buffer.left(end).split('\n')) {
            const QByteArray l = line.trimmed().toLower();
            if (l.startsWith("content-length:"))
                length = l.mid(15).trimmed().toLongLong();
        }
        if (buffer.size() < end + 4 + length)
            return;
        const QByteArray body = buffer.mid(end + 4, length);
        heads.append(buffer.left(end + 4));
        m_buffers.remove(socket);
        bodies.append(body);
        const QByteArray out = answer ? answer(body) : QByteArray();
        if (pieceSize <= 0 || out.isEmpty()) {
            socket->write(out);
            socket->disconnectFromHost();
            return;
        }
        // Piece by piece, one per turn of the event loop, so the client reads it in parts.
        auto *timer = new QTimer(socket);
        auto at = std::make_shared<qsizetype>(0);
        connect(timer, &QTimer::timeout, socket, [this, socket, timer, out, at]() {
            socket->write(out.mid(*at, pieceSize));
            socket->flush();
            *at += pieceSize;
            if (*at >= out.size()) {
                timer->stop();
                socket->disconnectFromHost();
            }
        });
        timer->start(0);
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
