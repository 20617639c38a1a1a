#include "view/main/firstview/PreImageView.h"

#include "events/AneEvent.h"
#include "platform/navigation/ViewNavigator.h"
#include "view/util/IconUtil.h"

#include "platform/net/ContentCheck.h"
#include "platform/net/FileDownload.h"
#include "platform/net/GuardedNetworkAccess.h"

#include <QtMath>

PreImageView::PreImageView(QObject *parent) : View(parent)
{
    setTitle(QStringLiteral("图片"));
    setTabBarVisible(false);
    setActionBarOverlay(true);
    addBackAction(QStringLiteral("返回"), IconUtil::instance()->pick(QStringLiteral("return"), IconUtil::densityClass()));
    addAction(QStringLiteral("保存"), QUrl(QStringLiteral("qrc:/icons/saveIcon.svg")),
              [this] { saveTapped(); });
}

void PreImageView::onData(const QVariant &data)
{
    const QString url = data.toString();
    if (url.isEmpty())
        return;
    m_imgUrl = url;
    Q_EMIT imgUrlChanged();
}

QString PreImageView::suggestedFileName() const
{
    const QString name = QUrl(m_imgUrl).fileName();
    return name.isEmpty() ? QStringLiteral("picture.jpg") : name;
}

QRectF PreImageView::fit(const QSizeF &picture, const QSizeF &view)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return QRectF(view.width() / 2, view.height() / 2, 0, 0);
    const double s =
        std::min({1.0, view.height() / picture.height(), view.width() / picture.width()});
    const QSizeF size = picture * s;
    return QRectF(QPointF((view.width() - size.width()) / 2, (view.height() - size.height()) / 2),
                  size);
}

void PreImageView::progress(qint64 loaded, qint64 total)
{
    if (total <= 0 || loaded < 0)
        return;
    loaded = std::min(loaded, total);
    setLoadValue(QString::number(loaded * 100 / total) + QLatin1Char('%'));
    setFillRatio(double(loaded) / double(total));
}

void PreImageView::progressRatio(double ratio)
{
    // Millionths, so that the cut to a whole percent is not spoilt by rounding.
    progress(qRound64(std::clamp(ratio, 0.0, 1.0) * 1e6), 1000000);
}

void PreImageView::loaded(double pictureWidth, double pictureHeight)
{
    setLoading(false);
    m_picture = QSizeF(pictureWidth, pictureHeight);
    const QRectF r = fit(m_picture, QSizeF(viewWidth(), viewHeight()));
    m_fitted = r.size();
    setScaleX(1);
    setScaleY(1);
    if (m_centred) {
        setImageX(r.x());
        setImageY(r.y());
    }
    place();
}

void PreImageView::place()
{
    setImageWidth(m_fitted.width() * scaleX());
    setImageHeight(m_fitted.height() * scaleY());
}

void PreImageView::zoomBegan()
{
    setZooming(true);
    m_centred = false;
}

void PreImageView::zoomUpdated(double factorX, double factorY, double centreX, double centreY)
{
    const double f = (factorX + factorY) / 2;
    const double oldW = imageWidth(), oldH = imageHeight();
    if (scaleX() < 1 || scaleY() < 1) {
        setScaleX(1);
        setScaleY(1);
    } else {
        setScaleX(std::max(1.0, scaleX() * f));
        setScaleY(std::max(1.0, scaleY() * f));
    }
    place();
    // Keep the picture's point under the centre where it was.
    if (oldW > 0)
        setImageX(centreX - (centreX - imageX()) * imageWidth() / oldW);
    if (oldH > 0)
        setImageY(centreY - (centreY - imageY()) * imageHeight() / oldH);
}

void PreImageView::zoomEnded()
{
    setZooming(false);
}

void PreImageView::zoomBy(double factor, double x, double y)
{
    // As one short pinch: the same rules, the point (x, y) stays where it is.
    zoomBegan();
    zoomUpdated(factor, factor, x, y);
    zoomEnded();
}

void PreImageView::wheelZoom(double angleDelta, double x, double y)
{
    // One notch (120) zooms by a fifth, as a small pinch would.
    zoomBy(qPow(1.2, angleDelta / 120.0), x, y);
}

void PreImageView::zoomIn()
{
    zoomBy(1.2, viewWidth() / 2, viewHeight() / 2);
}

void PreImageView::zoomOut()
{
    zoomBy(1 / 1.2, viewWidth() / 2, viewHeight() / 2);
}

void PreImageView::zoomToFit()
{
    if (loading())
        return;
    setScaleX(1);
    setScaleY(1);
    place();
    setImageX((viewWidth() - imageWidth()) / 2);
    setImageY((viewHeight() - imageHeight()) / 2);
    m_centred = true;
}

void PreImageView::toggleActualSize(double x, double y)
{
    if (loading() || m_fitted.width() <= 0)
        return;
    // The fitted picture is never enlarged: its own size is a scale of 1 or more.
    const double actual = m_picture.width() / m_fitted.width();
    if (scaleX() == 1 && scaleY() == 1 && actual > 1)
        zoomBy(actual, x, y);
    else
        zoomToFit();
}

void PreImageView::dragStarted(double x, double y)
{
    m_centred = false;
    m_dragging = true;
    m_dragFrom = QPointF(x, y);
}

void PreImageView::dragMoved(double x, double y)
{
    if (!m_dragging || zooming())
        return;
    setImageX(imageX() + x - m_dragFrom.x());
    setImageY(imageY() + y - m_dragFrom.y());
    m_dragFrom = QPointF(x, y);
}

void PreImageView::dragEnded()
{
    m_dragging = false;
}

void PreImageView::saveTapped()
{
    if (!m_imgUrl.isEmpty())
        Q_EMIT saveFileRequested();
}

void PreImageView::saveTo(const QUrl &file)
{
    const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
    if (path.isEmpty() || m_imgUrl.isEmpty())
        return;
    // One download per save; it goes with the view, and a failed one says nothing.
    auto *download = new FileDownload(this);
    download->setMaxBytes(GuardedNetworkAccessManager::kMaxBytes);
    download->setCheck([](QIODevice &body) { return ContentCheck::isPicture(body); });
    connect(download, &FileDownload::saved, this, [this, download](const QString &written) {
        download->deleteLater();
        AneEvent::toast(QStringLiteral("图片保存成功！"));
        Q_EMIT saved(written);
    });
    connect(download, &FileDownload::failed, download, &QObject::deleteLater);
    download->start(QUrl(m_imgUrl), path);
}
