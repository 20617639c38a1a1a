#pragma once

#include <QByteArray>
#include <QIODevice>

namespace remoting {

// A request body that can be read only once. When a connection closes before the reply,
// Qt's HTTP channel sends the same request again by itself, after resetting its upload
// device; this device refuses the reset, so the channel reports the broken connection
// (ContentReSendError) instead and a call reaches the server at most once. The reply
// manager reads it unbuffered only with DoNotBufferUploadDataAttribute and a Content-Length.
class SendOnceBody : public QIODevice
{
public:
    explicit SendOnceBody(const QByteArray &bytes, QObject *parent = nullptr);

    bool isSequential() const override { return true; }
    bool reset() override { return false; } // quietly: QIODevice's own warns when sequential
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qsizetype m_at = 0;
};

} // namespace remoting
