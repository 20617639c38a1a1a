#include "AppHarness.h"
#include "AppRunner.h"
#include "DemoSchoolService.h"
#include "PictureFixtures.h"
#include "TouchDriver.h"
#include "Tovalin.h"
#include "model/vo/MsgBlog.h"
#include "platform/collections/RecordListModel.h"
#include "platform/image/DecodedPicture.h"
#include "platform/navigation/TabbedViewNavigator.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/net/FileDownload.h"
#include "view/main/firstview/PreImageView.h"
#include "view/main/firstview/TovFirstView.h"
#include "view/main/firstview/components/MBlogListComponent.h"

#include <QDir>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <functional>

// The picture viewer in the real window, driven by a finger as on a phone: real touch events
// from a touchscreen, never mouse events. Two fingers zoom around the point between them,
// one drags, a tap saves the picture into the pictures folder, and the window goes on drawing
// while a large saved picture is checked.
class RoadPictures : public QObject
{
    Q_OBJECT

    AppHarness m_app;
    QPointingDevice *m_finger = TouchDriver::device();
    QPointer<PreImageView> m_viewer;
    QHttpServer m_pictures;
    quint16 m_picturesPort = 0;

    PreImageView *viewer() const
    {
        return qobject_cast<PreImageView *>(m_app.shell()->tabs()->activeView());
    }
    QString picturesFolder() const { return m_app.profile() + QStringLiteral("/Pictures/Tovalin"); }
    QQuickItem *inViewer(const QString &name) const
    {
        QObject *page = viewer() ? viewer()->page() : nullptr;
        std::function<QQuickItem *(QQuickItem *)> find = [&](QQuickItem *i) -> QQuickItem * {
            if (!i || i->objectName() == name)
                return i;
            for (QQuickItem *c : i->childItems())
                if (QQuickItem *hit = find(c))
                    return hit;
            return nullptr;
        };
        return find(qobject_cast<QQuickItem *>(page));
    }
    QPoint centreOf(QQuickItem *item) const
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    // One finger down and up again where the item is.
    void tap(QQuickItem *item)
    {
        const QPoint at = centreOf(item);
        QTest::touchEvent(m_app.window(), m_finger).press(0, at, m_app.window());
        QTest::qWait(30);
        QTest::touchEvent(m_app.window(), m_finger).release(0, at, m_app.window());
        QTest::qWait(30);
    }
    // Fingers moving from their starts to their ends in timed steps, as a hand moves.
    void gesture(const QList<QPoint> &from, const QList<QPoint> &to, int steps = 12)
    {
        QQuickWindow *w = m_app.window();
        auto press = QTest::touchEvent(w, m_finger);
        for (int f = 0; f < from.size(); ++f)
            press.press(f, from[f], w);
        press.commit();
        QTest::qWait(20);
        for (int s = 1; s <= steps; ++s) {
            auto move = QTest::touchEvent(w, m_finger);
            for (int f = 0; f < from.size(); ++f)
                move.move(f, from[f] + (to[f] - from[f]) * s / steps, w);
            move.commit();
            QTest::qWait(16);
        }
        auto release = QTest::touchEvent(w, m_finger);
        for (int f = 0; f < from.size(); ++f)
            release.release(f, to[f], w);
        release.commit();
        QTest::qWait(30);
    }
    // Where on the picture (as fractions of its size) the page's point p lies.
    QPointF onPicture(const QPointF &p) const
    {
        PreImageView *v = viewer();
        return QPointF((p.x() - v->imageX()) / v->imageWidth(),
                       (p.y() - v->imageY()) / v->imageHeight());
    }
    bool openViewerOn(const QString &url)
    {
        ViewNavigator *navigator = m_app.shell()->tabs()->selectedNavigator();
        navigator->pushView<PreImageView>(url);
        m_app.settle();
        return viewer() && QTest::qWaitFor([this] { return !viewer()->loading(); }, 15000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        qunsetenv("XDG_PICTURES_DIR");
        QVERIFY(m_app.start([](DemoSchoolService *demo) { demo->setOfferUpdate(false); }));
        QVERIFY(m_app.waitPastSplash());
        // A large picture that the demo school does not have.
        const QByteArray large = PictureFixtures::blackPng(8000, 6000);
        m_pictures.route("/large.png", [large] { return QHttpServerResponse("image/png", large); });
        m_picturesPort = m_pictures.listen(QHostAddress::LocalHost, 0);
        QVERIFY(m_picturesPort);
        QVERIFY(m_app.type(QStringLiteral("txt_user"), QStringLiteral("parent01")));
        QVERIFY(m_app.type(QStringLiteral("txt_psw"), QStringLiteral("123456")));
        QVERIFY(m_app.click(QStringLiteral("signInButton")));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.isShown(QStringLiteral("feedList")), 15000);
    }

    void aTapOnAPictureOpensIt()
    {
        auto *feed = qobject_cast<TovFirstView *>(m_app.shell()->tabs()->activeView());
        QVERIFY(feed);
        RecordListModel *rows = feed->list()->msgBlogAC();
        QTRY_VERIFY_WITH_TIMEOUT(rows->count() > 0, 10000);
        int row = -1;
        for (int i = 0; i < rows->count() && row < 0; ++i) {
            const QStringList pictures = rows->at<MsgBlog>(i)->URLs320();
            if (!pictures.isEmpty() && !pictures.constFirst().contains(u"/ext/"))
                row = i;
        }
        QVERIFY2(row >= 0 && row < 3, "one of the first posts has a picture of the school's own");
        m_app.settle();
        QTRY_VERIFY(m_app.isShown(QStringLiteral("postRow%1").arg(row)));
        tap(m_app.find(QStringLiteral("postRow%1").arg(row)));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.isShown(QStringLiteral("picture0")), 10000);
        m_app.settle();
        QQuickItem *picture = m_app.find(QStringLiteral("picture0"));
        QVERIFY(m_app.scrollDetailTo(picture));
        QTest::qWait(100);
        tap(picture);
        QTRY_VERIFY_WITH_TIMEOUT(viewer(), 5000);
        m_app.settle();
        QTRY_VERIFY_WITH_TIMEOUT(!viewer()->loading(), 10000);
        QVERIFY(viewer()->picture()->isReady());
        QVERIFY(inViewer(QStringLiteral("wholePicture"))->isVisible());
        m_viewer = viewer();
        m_app.shot(QStringLiteral("pictures-01-viewer"));
    }

    // Every control of the viewer takes a finger: at least 40 x 40 logical pixels, the size
    // under a fingertip that the common touch guidelines start from.
    void touchTargetsTakeAFinger()
    {
        QVERIFY(m_viewer);
        for (const QString &label : {QStringLiteral("返回"), QStringLiteral("保存")}) {
            QQuickItem *b = m_app.findLabel(label);
            QVERIFY2(b, qPrintable(label));
            QVERIFY2(
                b->width() >= 40 && b->height() >= 40,
                qPrintable(
                    QStringLiteral("%1: %2 x %3").arg(label).arg(b->width()).arg(b->height())));
        }
    }

    void twoFingersZoomAroundThePointBetweenThem_data()
    {
        QTest::addColumn<int>("spread"); // how far each finger moves away from the other
        QTest::addColumn<bool>("larger");
        QTest::newRow("pinched together at the fitted size") << -40 << false;
        QTest::newRow("spread apart") << 80 << true;
    }
    void twoFingersZoomAroundThePointBetweenThem()
    {
        QFETCH(int, spread);
        QFETCH(bool, larger);
        PreImageView *v = viewer();
        QVERIFY(v && v == m_viewer);
        v->zoomToFit();
        const double fitted = v->imageWidth();
        // Between the fingers: a point on the picture, off its centre.
        const QPointF centre(v->imageX() + v->imageWidth() * 0.35,
                             v->imageY() + v->imageHeight() * 0.6);
        const QPointF before = onPicture(centre);
        const QPoint c = centre.toPoint();
        bool zoomedMeanwhile = false;
        QMetaObject::Connection watch = connect(v, &PreImageView::zoomingChanged, this,
                                                [&] { zoomedMeanwhile |= v->zooming(); });
        gesture({c - QPoint(60, 0), c + QPoint(60, 0)},
                {c - QPoint(60 + spread, 0), c + QPoint(60 + spread, 0)});
        disconnect(watch);
        QVERIFY(zoomedMeanwhile);
        QVERIFY(!v->zooming());
        if (!larger) {
            QCOMPARE(v->scaleX(), 1.0);
            QCOMPARE(v->imageWidth(), fitted);
            return;
        }
        // The fingers went from 120 to 280 apart: the picture follows them.
        QVERIFY2(v->scaleX() > 1.8 && v->scaleX() < 2.6, qPrintable(QString::number(v->scaleX())));
        QCOMPARE(v->scaleX(), v->scaleY());
        const QPointF after = onPicture(centre);
        QVERIFY(std::abs(after.x() - before.x()) < 0.01 && std::abs(after.y() - before.y()) < 0.01);
        // Let go, the part in view is decoded again, sharper.
        QTRY_VERIFY_WITH_TIMEOUT(v->detail()->isReady(), 10000);
        QVERIFY(inViewer(QStringLiteral("detailPicture"))->isVisible());
        m_app.shot(QStringLiteral("pictures-02-zoomed"));
    }

    void oneFingerDragsThePicture()
    {
        PreImageView *v = viewer();
        QVERIFY(v);
        const double x = v->imageX(), y = v->imageY();
        const QPoint from(200, 450);
        gesture({from}, {from + QPoint(70, -45)});
        QCOMPARE(v->imageX(), x + 70);
        QCOMPARE(v->imageY(), y - 45);
        QVERIFY(!v->isCentred());
        QCOMPARE(v->scaleX() > 1, true);
    }

    void aTapOnSaveWritesThePictureIntoThePicturesFolder()
    {
        PreImageView *v = viewer();
        QVERIFY(v);
        // The picture as the school serves it, byte for byte.
        QNetworkAccessManager network;
        QNetworkReply *reply = network.get(QNetworkRequest(QUrl(v->imgUrl())));
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
        const QByteArray original = reply->readAll();
        reply->deleteLater();
        QVERIFY(!original.isEmpty());

        m_app.clearToasts();
        QSignalSpy saved(v, &PreImageView::saved);
        QQuickItem *save = m_app.findLabel(QStringLiteral("保存"));
        QVERIFY(save);
        tap(save);
        QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 1, 10000);
        const QString path = saved.at(0).at(0).toString();
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(picturesFolder()).absoluteFilePath());
        QCOMPARE(QFileInfo(path).fileName(), v->suggestedFileName());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), original);
        QTRY_VERIFY_WITH_TIMEOUT(m_app.toastsSeen().contains(QStringLiteral("图片保存成功！")),
                                 5000);
        // The viewer stays as it was.
        QCOMPARE(viewer(), v);
    }

    // Checking a large saved picture (an 8000 x 6000 PNG decodes for most of a second) runs
    // beside the window: it draws frame after frame until the file is in place.
    void theWindowKeepsDrawingWhileASavedPictureIsChecked()
    {
        m_app.key(Qt::Key_Escape);
        m_app.settle();
        QVERIFY(openViewerOn(QStringLiteral("http://127.0.0.1:%1/large.png").arg(m_picturesPort)));
        PreImageView *v = viewer();
        QCOMPARE(v->picture()->pixelSize(), QSize(480, 360));
        QQuickWindow *w = m_app.window();
        // The window draws all the time, as under an animation.
        int frames = 0;
        bool bodyComplete = false;
        int framesWhileChecking = -1;
        const QMetaObject::Connection drawing = connect(w, &QQuickWindow::frameSwapped, this, [&] {
            ++frames;
            w->update();
        });
        w->update();
        QSignalSpy saved(v, &PreImageView::saved);
        v->saveTapped();
        auto *download = v->findChild<FileDownload *>();
        QVERIFY(download);
        int framesAtBody = 0;
        connect(download, &FileDownload::progress, this, [&](qint64 received, qint64 total) {
            if (total > 0 && received == total) {
                bodyComplete = true;
                framesAtBody = frames;
            }
        });
        connect(download, &FileDownload::saved, this, [&] {
            if (bodyComplete)
                framesWhileChecking = frames - framesAtBody;
        });
        QVERIFY(saved.wait(20000));
        disconnect(drawing);
        QVERIFY(bodyComplete);
        QVERIFY2(framesWhileChecking >= 3, qPrintable(QString::number(framesWhileChecking)));
        QVERIFY(QFile::exists(QDir(picturesFolder()).filePath(QStringLiteral("large.png"))));
    }
};

QTEST_MAIN(RoadPictures)
#include "tst_road_pictures.moc"
