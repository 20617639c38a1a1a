#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <atomic>
#include <memory>

// An endpoint on 127.0.0.1 that answers every request with a head and then a body of zeros
// as fast as the client takes them, from a thread of its own so that it never waits on the
// client's thread. It counts the body bytes the client's side took off the connection (what
// the kernel accepted), so a test sees how far a client read before it let go.
class StreamingSchool
{
public:
    // ByteChunks: chunks of one byte each, the most a peer can make a chunked body cost.
    enum class Framing { Length, Chunked, UntilClose, ByteChunks };

    // bodyBytes: how much body is sent at most; announced: the Content-Length sent with
    // Framing::Length (the body may stop short of it: then the connection stays open).
    StreamingSchool(Framing framing, qint64 bodyBytes, qint64 announced = -1)
        : m_thread(QThread::create(
              [this, framing, bodyBytes, announced] { run(framing, bodyBytes, announced); }))
    {
        m_thread->start();
        while (m_port.load() == 0)
            QThread::msleep(1);
    }

    ~StreamingSchool()
    {
        m_stop = true;
        m_thread->wait();
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1/amf").arg(m_port.load()); }
    qint64 taken() const { return m_taken.load(); }
    bool closedByClient() const { return m_closedByClient.load(); }

private:
    void run(Framing framing, qint64 bodyBytes, qint64 announced)
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        m_port = server.serverPort();
        QTcpSocket *socket = nullptr;
        QByteArray request;
        bool answering = false;
        qint64 queued = 0; // body bytes handed to the socket
        const QByteArray chunk(64 * 1024, '\0');
        QByteArray byteChunks;
        for (int i = 0; i < 8 * 1024; ++i)
            byteChunks += QByteArrayView("1\r\n\0\r\n", 6);
        while (!m_stop) {
            if (!socket) {
                if (server.waitForNewConnection(20))
                    socket = server.nextPendingConnection();
                continue;
            }
            if (!answering) {
                socket->waitForReadyRead(20);
                request += socket->readAll();
                const qsizetype end = request.indexOf("\r\n\r\n");
                if (end < 0)
                    continue;
                QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/x-amf\r\n";
                if (framing == Framing::Length)
                    head += "Content-Length: " +
                            QByteArray::number(announced < 0 ? bodyBytes : announced) + "\r\n";
                else if (framing == Framing::Chunked || framing == Framing::ByteChunks)
                    head += "Transfer-Encoding: chunked\r\n";
                else
                    head += "Connection: close\r\n";
                socket->write(head + "\r\n");
                answering = true;
            }
            if (socket->state() != QAbstractSocket::ConnectedState) {
                m_closedByClient = true;
                break;
            }
            // Keep a little queued in user space; what the kernel took is what the client's
            // side of the connection could hold or read.
            while (queued < bodyBytes && socket->bytesToWrite() < 256 * 1024) {
                if (framing == Framing::ByteChunks) {
                    socket->write(byteChunks);
                    queued += byteChunks.size() / 6;
                    continue;
                }
                const qint64 n = std::min<qint64>(chunk.size(), bodyBytes - queued);
                if (framing == Framing::Chunked)
                    socket->write(QByteArray::number(n, 16) + "\r\n" + chunk.left(n) + "\r\n");
                else
                    socket->write(chunk.left(n));
                queued += n;
            }
            // Waiting on the socket is also how a close by the client shows here.
            if (socket->bytesToWrite() > 0)
                socket->waitForBytesWritten(20);
            else
                socket->waitForReadyRead(20);
            const qint64 pending = framing == Framing::ByteChunks ? socket->bytesToWrite() / 6
                                                                   : socket->bytesToWrite();
            m_taken = queued - std::min<qint64>(queued, pending);
            if (queued >= bodyBytes && socket->bytesToWrite() == 0 &&
                framing == Framing::UntilClose) {
                socket->disconnectFromHost();
            }
        }
        delete socket;
    }

    std::unique_ptr<QThread> m_thread;
    std::atomic<quint16> m_port{0};
    std::atomic<qint64> m_taken{0};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_closedByClient{false};
};
