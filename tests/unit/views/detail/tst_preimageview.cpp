#include "../../background/ScriptedHttpServer.h"
#include "corla/control/CorlaEventDispatcher.h"
#include "events/AneEvent.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/net/DownloadGuard.h"
#include "platform/net/FileDownload.h"
#include "view/main/firstview/PreImageView.h"

#include <QBuffer>
#include <QDir>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QImage>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

class TestPreImageView : public QObject
{
    Q_OBJECT

    QStringList toasts;
    Listener toastListener{[this](Event &e) { toasts.append(e.data().toString()); }};

private Q_SLOTS:
    void initTestCase()
    {
        CorlaEventDispatcher::getInstance()->addEventListener(AneEvent::EVENT_ANE_TOAST_SHOW,
                                                              toastListener);
    }
    void init() { toasts.clear(); }

    void setUp()
    {
        ViewNavigator navigator;
        auto *v = navigator.pushView<PreImageView>(QStringLiteral("http://h/y/p1.jpg"));
        QCOMPARE(v->imgUrl(), QStringLiteral("http://h/y/p1.jpg"));
        QCOMPARE(v->title(), QStringLiteral("图片"));
        QVERIFY(!v->tabBarVisible());
        QVERIFY(v->actionBarOverlay());
        QCOMPARE(v->loadValue(), QStringLiteral("0%"));
        QVERIFY(v->loading());
        QCOMPARE(v->suggestedFileName(), QStringLiteral("p1.jpg"));
        QCOMPARE(v->navigationActions().size(), 1);
        QCOMPARE(v->actionContent().size(), 1);
    }

    void fit_data()
    {
        QTest::addColumn<QSizeF>("picture");
        QTest::addColumn<QRectF>("shown");
        QTest::newRow("wide, halved") << QSizeF(960, 480) << QRectF(0, 280, 480, 240);
        QTest::newRow("small, kept") << QSizeF(300, 200) << QRectF(90, 300, 300, 200);
        QTest::newRow("tall") << QSizeF(400, 1600) << QRectF(140, 0, 200, 800);
    }
    void fit()
    {
        QFETCH(QSizeF, picture);
        QFETCH(QRectF, shown);
        QCOMPARE(PreImageView::fit(picture, QSizeF(480, 800)), shown);
    }

    void progress_data()
    {
        QTest::addColumn<qint64>("loaded");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("fill");
        QTest::newRow("quarter") << qint64(100) << qint64(400) << "25%" << 0.25;
        QTest::newRow("cut, not rounded") << qint64(399) << qint64(400) << "99%" << 0.9975;
        QTest::newRow("all") << qint64(400) << qint64(400) << "100%" << 1.0;
    }
    void progress()
    {
        QFETCH(qint64, loaded);
        QFETCH(qint64, total);
        QFETCH(QString, text);
        QFETCH(double, fill);
        PreImageView v;
        v.progress(loaded, total);
        QCOMPARE(v.loadValue(), text);
        QCOMPARE(v.fillRatio(), fill);
        PreImageView r;
        r.progressRatio(double(loaded) / double(total));
        QCOMPARE(r.loadValue(), text);
    }

    void loadedHidesTheBarAndCentres()
    {
        PreImageView v;
        v.loaded(960, 480);
        QVERIFY(!v.loading());
        QCOMPARE(QRectF(v.imageX(), v.imageY(), v.imageWidth(), v.imageHeight()),
                 QRectF(0, 280, 480, 240));
    }

    void pinchInAtScaleOneStaysOne()
    {
        PreImageView v;
        v.loaded(960, 480);
        v.zoomBegan();
        QVERIFY(v.zooming());
        v.zoomUpdated(0.5, 0.7, 240, 400);
        QCOMPARE(v.scaleX(), 1.0);
        QCOMPARE(v.scaleY(), 1.0);
        QCOMPARE(QRectF(v.imageX(), v.imageY(), v.imageWidth(), v.imageHeight()),
                 QRectF(0, 280, 480, 240));
        v.zoomEnded();
        QVERIFY(!v.zooming());
    }

    void zoomKeepsThePointUnderTheFingers()
    {
        PreImageView v;
        v.loaded(960, 480);
        v.zoomBegan();
        const QPointF p(100, 300);
        v.zoomUpdated(2, 2, p.x(), p.y());
        QCOMPARE(v.scaleX(), 2.0);
        // The picture's point under p, as a fraction of its size.
        const auto fraction = [&] {
            return QPointF((p.x() - v.imageX()) / v.imageWidth(),
                           (p.y() - v.imageY()) / v.imageHeight());
        };
        const QPointF before = fraction();
        v.zoomUpdated(1.4, 1.6, p.x(), p.y()); // mean 1.5
        QCOMPARE(v.scaleX(), 3.0);
        QCOMPARE(v.scaleY(), 3.0);
        QCOMPARE(v.imageWidth(), 1440.0);
        QCOMPARE(fraction(), before);
        // Pinching back out never goes under the fitted size.
        v.zoomUpdated(0.1, 0.1, p.x(), p.y());
        QCOMPARE(v.scaleX(), 1.0);
        QCOMPARE(v.imageWidth(), 480.0);
        QVERIFY(!v.isCentred());
    }

    void ctrlWheelZoomsAndDragMoves()
    {
        PreImageView v;
        v.loaded(300, 200);
        v.wheelZoom(120, 240, 400);
        QCOMPARE(v.scaleX(), 1.2);
        QVERIFY(!v.zooming());
        v.wheelZoom(-240, 240, 400);
        QCOMPARE(v.scaleX(), 1.0);
        const double x = v.imageX(), y = v.imageY();
        v.dragStarted(10, 10);
        v.dragMoved(30, 5);
        v.dragMoved(40, -5);
        v.dragEnded();
        v.dragMoved(400, 400);
        QCOMPARE(v.imageX(), x + 30);
        QCOMPARE(v.imageY(), y - 15);
    }

    void keysStepAroundTheCentreAndZeroFits()
    {
        PreImageView v;
        v.loaded(960, 480);
        const QPointF centre(240, 400);
        const auto fraction = [&] {
            return QPointF((centre.x() - v.imageX()) / v.imageWidth(),
                           (centre.y() - v.imageY()) / v.imageHeight());
        };
        const QPointF before = fraction();
        v.zoomIn();
        QCOMPARE(v.scaleX(), 1.2);
        QCOMPARE(fraction(), before);
        QVERIFY(!v.zooming());
        v.zoomOut();
        v.zoomOut(); // never under the fitted size
        QCOMPARE(v.scaleX(), 1.0);
        v.zoomIn();
        v.dragStarted(0, 0);
        v.dragMoved(70, -30);
        v.dragEnded();
        v.zoomToFit();
        QCOMPARE(v.scaleX(), 1.0);
        QCOMPARE(QRectF(v.imageX(), v.imageY(), v.imageWidth(), v.imageHeight()),
                 QRectF(0, 280, 480, 240));
        QVERIFY(v.isCentred());
    }

    void doubleClickTogglesFitAndActualSize_data()
    {
        QTest::addColumn<QSizeF>("picture");
        QTest::addColumn<double>("actual"); // the scale of the picture's own size
        QTest::newRow("wide, fitted at half") << QSizeF(960, 480) << 2.0;
        QTest::newRow("small, fitted at its size") << QSizeF(300, 200) << 1.0;
    }
    void doubleClickTogglesFitAndActualSize()
    {
        QFETCH(QSizeF, picture);
        QFETCH(double, actual);
        PreImageView v;
        v.loaded(picture.width(), picture.height());
        const QRectF fitted(v.imageX(), v.imageY(), v.imageWidth(), v.imageHeight());
        const QPointF p(100, 300);
        // A click before the double click has released the centring.
        v.dragStarted(p.x(), p.y());
        v.dragEnded();
        v.toggleActualSize(p.x(), p.y());
        QCOMPARE(v.scaleX(), actual);
        QCOMPARE(v.imageWidth(), fitted.width() * actual);
        if (actual > 1) // the point under the pointer stays
            QCOMPARE(v.imageX(), p.x() - (p.x() - fitted.x()) * actual);
        v.dragStarted(0, 0);
        v.dragMoved(15, 15);
        v.dragEnded();
        v.toggleActualSize(p.x(), p.y());
        // Zoomed, or at its own size and moved, it goes back to the fitted picture.
        QCOMPARE(QRectF(v.imageX(), v.imageY(), v.imageWidth(), v.imageHeight()), fitted);
        QVERIFY(v.isCentred());
    }

    void saveWritesTheFileBeforeItsToast()
    {
        const QByteArray picture = png();
        QHttpServer server;
        server.route("/y/p1.png", [&] { return QHttpServerResponse("image/png", picture); });
        const quint16 port = server.listen(QHostAddress::LocalHost, 0);
        QVERIFY(port);
        QTemporaryDir dir;
        const QString path = dir.filePath("p1.png");
        writeFile(path, "an earlier file of that name");

        ViewNavigator navigator;
        auto *v = navigator.pushView<PreImageView>(
            QStringLiteral("http://127.0.0.1:%1/y/p1.png").arg(port));
        QSignalSpy ask(v, &PreImageView::saveFileRequested);
        qobject_cast<ViewAction *>(v->actionContent().value(0))->trigger();
        QCOMPARE(ask.size(), 1);
        QString writtenAtToast;
        Listener check([&](Event &) {
            QFile f(path);
            writtenAtToast = f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().toHex())
                                                         : QStringLiteral("none");
        });
        CorlaEventDispatcher::getInstance()->addEventListener(AneEvent::EVENT_ANE_TOAST_SHOW,
                                                              check);
        QSignalSpy saved(v, &PreImageView::saved);
        v->saveTo(QUrl::fromLocalFile(path));
        QVERIFY(saved.wait(5000));
        QCOMPARE(toasts, QStringList{"图片保存成功！"});
        QCOMPARE(writtenAtToast, QString::fromLatin1(picture.toHex()));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"p1.png"});
        CorlaEventDispatcher::getInstance()->removeEventListener(AneEvent::EVENT_ANE_TOAST_SHOW,
                                                                 check);
    }

    void failedSaveSaysNothingAndKeepsTheFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "404";
        QTest::newRow("an HTML page with status 200") << "html";
        QTest::newRow("cut short of its length") << "cut";
        QTest::newRow("redirected to another host") << "other-host";
        QTest::newRow("stalled") << "stall";
        QTest::newRow("no such folder") << "folder";
    }
    void failedSaveSaysNothingAndKeepsTheFile()
    {
        QFETCH(QString, kind);
        ScriptedHttpServer server;
        // Another host: the same machine under another loopback address.
        QHttpServer other;
        int otherRequests = 0;
        const QByteArray picture = png();
        other.route("/p1.png", [&] {
            ++otherRequests;
            return QHttpServerResponse("image/png", picture);
        });
        const quint16 otherPort = other.listen(QHostAddress(QStringLiteral("127.0.0.2")), 0);
        if (kind == "stall")
            DownloadGuard::setStallPeriod(300);
        QTemporaryDir dir;
        const QString path =
            kind == "folder" ? dir.filePath("no/such/folder/p1.png") : dir.filePath("p1.png");
        if (kind != "folder")
            writeFile(path, "kept");

        ViewNavigator navigator;
        auto *v = navigator.pushView<PreImageView>(server.url("/y/p1.png"));
        v->saveTo(QUrl::fromLocalFile(path));
        auto *download = v->findChild<FileDownload *>();
        QVERIFY(download);
        QSignalSpy failed(download, &FileDownload::failed);
        const QByteArray page = "<html>not found</html>";
        if (kind != "folder") {
            QTRY_COMPARE(server.requestCount(), 1);
            if (kind == "404")
                server.write(0, ScriptedHttpServer::head(404, page.size()) + page);
            else if (kind == "html")
                server.write(0, ScriptedHttpServer::head(200, page.size()) + page);
            else if (kind == "cut" || kind == "stall")
                server.write(0, ScriptedHttpServer::head(200, picture.size()) + picture.left(20));
            else if (kind == "other-host")
                server.write(0, ScriptedHttpServer::head(
                                    302, 0,
                                    QStringLiteral("Location: http://127.0.0.2:%1/p1.png\r\n")
                                        .arg(otherPort)
                                        .toLatin1()));
            if (kind == "cut") {
                QTest::qWait(50);
                server.close(0);
            }
        }
        QTRY_COMPARE(failed.size(), 1);
        DownloadGuard::setStallPeriod(0);
        QTest::qWait(50);
        QVERIFY(toasts.isEmpty());
        QCOMPARE(otherRequests, 0);
        if (kind != "folder") {
            QFile kept(path);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), QByteArray("kept"));
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"p1.png"});
        }
    }

private:
    static QByteArray png()
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return buffer.data();
    }
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }
};

QTEST_GUILESS_MAIN(TestPreImageView)
#include "tst_preimageview.moc"
