#pragma once

#include <QByteArray>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QUrl>
#include <optional>

class DecodedPicture;
class UrlStream;

// The platform's picture display for one full-size picture: fetches it into memory with
// progress, then decodes it on a worker thread, never more than asked. The whole picture is
// decoded once to fit the screen (in device pixels); where the reader zooms in further than
// that is sharp, a detail is decoded again at the resolution the zoom needs, bounded: only the
// part on screen for formats that decode parts alone (JPEG), the whole picture at a bounded
// size for the others.
class PictureLoader : public QObject
{
    Q_OBJECT
public:
    enum Failure {
        NetworkError, // the transfer broke or was refused, or an answer other than 200
        NotAPicture   // complete, but no picture it can show: unreadable, or too many pixels
    };
    Q_ENUM(Failure)

    // The largest detail decoded: 16 megapixels, 64 MiB, whatever the zoom.
    static constexpr qint64 kMaxDetailPixels = 4096LL * 4096;

    explicit PictureLoader(QObject *parent = nullptr);
    ~PictureLoader() override;

    void setMaxBytes(qint64 bytes);
    // Starts loading url; the whole picture is decoded to fit within screen (device pixels).
    void load(const QUrl &url, const QSize &screen);
    bool isLoaded() const { return !m_size.isEmpty(); }

    // The picture's own size, once loaded.
    QSize pictureSize() const { return m_size; }
    DecodedPicture *whole() const { return m_whole; }
    DecodedPicture *detail() const { return m_detail; }

    // The part of the picture on screen (in its own pixels), drawn over resolution device
    // pixels. A detail is decoded when the whole picture is not sharp enough there; an empty
    // part, or one the whole picture draws sharply, drops the detail.
    void showPart(const QRectF &part, const QSize &resolution);
    // The screen grew: the whole picture is decoded again when it no longer fills it sharply.
    void setScreen(const QSize &screen);

Q_SIGNALS:
    void progress(qint64 received, qint64 total);
    void loaded();
    void failed(PictureLoader::Failure why);

private:
    struct Request
    {
        QRect part; // in the picture's pixels; null for all of it
        QSize bound;
    };

    void onComplete();
    void fail(Failure why);
    void decodeWhole(const QSize &screen);
    void startDetail(const Request &request);
    double wholeDensity() const;

    UrlStream *m_stream;
    DecodedPicture *m_whole;
    DecodedPicture *m_detail;
    QByteArray m_bytes;
    QSize m_size;
    QSize m_screen;
    qint64 m_maxBytes = 0;
    bool m_decodesParts = false;
    bool m_ok = true;
    int m_status = 0;
    int m_generation = 0;
    bool m_detailRunning = false;
    std::optional<Request> m_pendingDetail;
    int m_detailGeneration = 0;
};
