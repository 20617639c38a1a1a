#pragma once

#include "platform/Record.h"
#include "platform/navigation/View.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class DecodedPicture;
class FileDownload;
class PictureLoader;

// One full-size picture fitted to the screen, zoomed with two fingers (on the desktop with
// the wheel, the keys or a double click), dragged, and saved into the pictures folder. The
// picture is decoded for the screen only, and again for the part in view when zoomed in, so
// that a photo of any size opens.
class PreImageView : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its navigator")
    Q_PROPERTY(QString imgUrl READ imgUrl NOTIFY imgUrlChanged FINAL)
    // The whole picture as decoded for the screen, and a sharper part of it while zoomed in.
    Q_PROPERTY(DecodedPicture *picture READ picture CONSTANT FINAL)
    Q_PROPERTY(DecodedPicture *detail READ detail CONSTANT FINAL)
    TOV_READONLY(QString, loadValue, setLoadValue, QStringLiteral("0%"))
    TOV_READONLY(double, fillRatio, setFillRatio, 0)
    TOV_READONLY(bool, loading, setLoading, true)
    // The picture came but cannot be shown; the page says so in place of the progress bar.
    TOV_READONLY(bool, failed, setFailed, false)
    TOV_READONLY(QString, failureText, setFailureText)
    TOV_READONLY(bool, zooming, setZooming, false)
    // The picture's place on the page: fitted size times the scale, at (imageX, imageY).
    TOV_READONLY(double, imageX, setImageX, 0)
    TOV_READONLY(double, imageY, setImageY, 0)
    TOV_READONLY(double, imageWidth, setImageWidth, 0)
    TOV_READONLY(double, imageHeight, setImageHeight, 0)
    TOV_READONLY(double, scaleX, setScaleX, 1)
    TOV_READONLY(double, scaleY, setScaleY, 1)
    // The page's size and the screen's device pixel ratio, set by the page.
    TOV_FIELD(double, viewWidth, setViewWidth, 480)
    TOV_FIELD(double, viewHeight, setViewHeight, 800)
    TOV_FIELD(double, devicePixelRatio, setDevicePixelRatio, 1)

public:
    static QString kCannotShow() { return tr("图片无法显示"); }

    explicit PreImageView(QObject *parent = nullptr);
    ~PreImageView() override;

    // The picture's rectangle in the view: never enlarged, centred.
    static QRectF fit(const QSizeF &picture, const QSizeF &view);
    // Where saved pictures go: a Tovalin folder in the user's pictures folder.
    static QString picturesFolder();

    QString imgUrl() const { return m_imgUrl; }
    // The saved file's name: the picture's own, made safe as a file name.
    QString suggestedFileName() const;
    bool isCentred() const { return m_centred; }
    DecodedPicture *picture() const;
    DecodedPicture *detail() const;
    PictureLoader *loader() const { return m_loader; }

    void progress(qint64 loaded, qint64 total);
    // The picture's own size is known and it is decoded for the screen: fit and centre it.
    void loaded(double pictureWidth, double pictureHeight);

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

    // Downloads the picture into picturesFolder() under its own name, never over another file.
    Q_INVOKABLE void saveTapped();

Q_SIGNALS:
    void imgUrlChanged();
    void saved(const QString &path);

protected:
    void onData(const QVariant &data) override;
    void onCreated() override;

private:
    void place();
    void zoomBy(double factor, double x, double y);
    void onScreenChanged();
    // Asks for a sharper decode of the part in view, when zoomed in further than the screen's
    // decode is sharp.
    void updateDetail();
    QSize screenPixels() const;

    QString m_imgUrl;
    QSizeF m_picture;
    QSizeF m_fitted;
    bool m_centred = true;
    QPointF m_dragFrom;
    bool m_dragging = false;
    PictureLoader *m_loader;
    FileDownload *m_save = nullptr;
};
