#pragma once

#include "platform/Record.h"
#include "platform/navigation/View.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// One full-size picture fitted to the screen, zoomed with two fingers (on the desktop with
// the wheel, the keys or a double click), dragged, and saved to a file the user picks.
class PreImageView : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its navigator")
    Q_PROPERTY(QString imgUrl READ imgUrl NOTIFY imgUrlChanged)
    Q_PROPERTY(QString suggestedFileName READ suggestedFileName NOTIFY imgUrlChanged)
    TOV_READONLY(QString, loadValue, setLoadValue, QStringLiteral("0%"))
    TOV_READONLY(double, fillRatio, setFillRatio, 0)
    TOV_READONLY(bool, loading, setLoading, true)
    TOV_READONLY(bool, zooming, setZooming, false)
    // The picture's place on the page: fitted size times the scale, at (imageX, imageY).
    TOV_READONLY(double, imageX, setImageX, 0)
    TOV_READONLY(double, imageY, setImageY, 0)
    TOV_READONLY(double, imageWidth, setImageWidth, 0)
    TOV_READONLY(double, imageHeight, setImageHeight, 0)
    TOV_READONLY(double, scaleX, setScaleX, 1)
    TOV_READONLY(double, scaleY, setScaleY, 1)
    // The page's size, set by the page.
    TOV_FIELD(double, viewWidth, setViewWidth, 480)
    TOV_FIELD(double, viewHeight, setViewHeight, 800)

public:
    explicit PreImageView(QObject *parent = nullptr);

    // The picture's rectangle in the view: never enlarged, centred.
    static QRectF fit(const QSizeF &picture, const QSizeF &view);

    QString imgUrl() const { return m_imgUrl; }
    QString suggestedFileName() const;
    bool isCentred() const { return m_centred; }

    Q_INVOKABLE void progress(qint64 loaded, qint64 total);
    // The page's picture reports progress as a ratio.
    Q_INVOKABLE void progressRatio(double ratio);
    Q_INVOKABLE void loaded(double pictureWidth, double pictureHeight);

    Q_INVOKABLE void zoomBegan();
    Q_INVOKABLE void zoomUpdated(double factorX, double factorY, double centreX, double centreY);
    Q_INVOKABLE void zoomEnded();
    Q_INVOKABLE void wheelZoom(double angleDelta, double x, double y);
    // The keys: a step in or out around the page's centre, and back to the fitted picture.
    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();
    Q_INVOKABLE void zoomToFit();
    // A double click: at the fitted scale the picture goes to its own size (100%) around the
    // point; zoomed, or already at its own size, it goes back to the fitted, centred picture.
    Q_INVOKABLE void toggleActualSize(double x, double y);
    Q_INVOKABLE void dragStarted(double x, double y);
    Q_INVOKABLE void dragMoved(double x, double y);
    Q_INVOKABLE void dragEnded();

    Q_INVOKABLE void saveTapped();
    // The user picked where to store the picture.
    Q_INVOKABLE void saveTo(const QUrl &file);

Q_SIGNALS:
    void imgUrlChanged();
    // The page asks the user for a file.
    void saveFileRequested();
    void saved(const QString &path);

protected:
    void onData(const QVariant &data) override;

private:
    void place();
    void zoomBy(double factor, double x, double y);

    QString m_imgUrl;
    QSizeF m_picture;
    QSizeF m_fitted;
    bool m_centred = true;
    QPointF m_dragFrom;
    bool m_dragging = false;
};
