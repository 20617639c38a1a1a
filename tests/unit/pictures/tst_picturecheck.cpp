/*
 * Checks PictureReader on fixture bytes held in a QBuffer, and the check callback of FileDownload
 * on files served by a small HTTP server on the loopback address. The reader tests are table
 * driven: a _data slot fills the rows and the slot of the same name runs once per row. In the
 * download tests, semaphores shared between the window's thread and the checking thread hold the
 * check at a known point. The outcome is then read from the download's signals and, for the
 * cancel, from the files in a temporary directory.
 */
#include "PictureFixtures.h"
#include "platform/image/PictureReader.h"
#include "platform/net/FileDownload.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

// What is a picture: read from its header within a pixel budget, decoded only as large as
// asked; and the check of a downloaded file, which runs off the window's thread.
class TestPictureCheck : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void budgetFromTheHeader_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("header");
        QTest::addColumn<bool>("picture");
        QTest::newRow("a JPEG") << PictureFixtures::jpeg(64, 48) << QSize(64, 48) << true;
        QTest::newRow("a PNG of 100 megapixels")
            << PictureFixtures::blackPng(12000, 9000) << QSize(12000, 9000) << true;
        // The fixture only claims this size: 30000 x 30000 is 900000000 pixels, so the header is
        // refused and its size stays a default QSize, which is -1 x -1 and not 0 x 0.
        QTest::newRow("a PNG that claims 30000 x 30000")
            << PictureFixtures::pngClaiming(30000, 30000) << QSize() << false;
        // 16384 x 16384 is 268435456 pixels and is still accepted by header() in the next row. One
        // more line of pixels makes 268451840, which is refused.
        QTest::newRow("one pixel past the budget")
            << PictureFixtures::pngClaiming(16384, 16385) << QSize() << false;
        // The two columns part ways here: the header gives a size, yet isPicture says no, so a
        // readable header alone is not enough.
        QTest::newRow("within the budget, but no picture inside")
            << PictureFixtures::pngClaiming(16384, 16384) << QSize(16384, 16384) << false;
        QTest::newRow("an HTML page") << QByteArray("<html>gone</html>") << QSize() << false;
        QTest::newRow("nothing") << QByteArray() << QSize() << false;
    }
    void budgetFromTheHeader()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, header);
        QFETCH(bool, picture);
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        // Both calls use one buffer with no seek between them, so reading the header must not
        // spoil the buffer for isPicture.
        QCOMPARE(PictureReader::header(buffer).size, header);
        QCOMPARE(PictureReader::isPicture(buffer), picture);
    }

    void decodesNoMoreThanAsked_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("part");
        QTest::addColumn<QSize>("bound");
        QTest::addColumn<QSize>("decoded");
        // The source is 800 x 600. The width sets the scale: 300 / 800 = 0.375, and 600 * 0.375 =
        // 225.
        QTest::newRow("JPEG scaled to the bound")
            << "jpeg" << QRect() << QSize(300, 300) << QSize(300, 225);
        // The bound applies to the part, not to the whole picture: 400 x 300 is halved to 200 x
        // 150.
        QTest::newRow("JPEG, a part of it")
            << "jpeg" << QRect(100, 100, 400, 300) << QSize(200, 200) << QSize(200, 150);
        // A bound of 400 x 400 would allow a factor of 10, but the bound is a limit and not a
        // target, so the part keeps its 40 x 30.
        QTest::newRow("JPEG, a part never enlarged")
            << "jpeg" << QRect(0, 0, 40, 30) << QSize(400, 400) << QSize(40, 30);
        QTest::newRow("PNG scaled to the bound")
            << "png" << QRect() << QSize(100, 1000) << QSize(100, 75);
        // A PNG is decoded whole to cut a part from it: over the budget for a large one.
        QTest::newRow("PNG, a part is refused")
            << "png" << QRect(100, 100, 400, 300) << QSize(200, 200) << QSize(0, 0);
    }
    void decodesNoMoreThanAsked()
    {
        QFETCH(QString, kind);
        QFETCH(QRect, part);
        QFETCH(QSize, bound);
        QFETCH(QSize, decoded);
        QByteArray bytes =
            kind == "jpeg" ? PictureFixtures::jpeg(800, 600) : PictureFixtures::blackPng(800, 600);
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QCOMPARE(PictureReader::header(buffer).decodesParts, kind == "jpeg");
        // A refused part shows as size 0 x 0, unlike the invalid QSize that header() gives for a
        // refused picture.
        QCOMPARE(PictureReader::decode(buffer, part, bound).size(), decoded);
    }

    // The check reads the whole file: on the window's thread a large picture would freeze
    // it. The check below goes on only once the window's thread has run a timer.
    void theCheckRunsOffTheWindowsThread()
    {
        QHttpServer server;
        server.route("/p.png", [] { return QHttpServerResponse("image/png", QByteArray("body")); });
        // Port 0 lets the system pick a free port, and listen returns the one it picked, or 0 on
        // failure.
        const quint16 port = server.listen(QHostAddress::LocalHost, 0);
        QVERIFY(port);
        QTemporaryDir dir;
        QSemaphore windowRan;
        QThread *checkedOn = nullptr;
        FileDownload download;
        download.setCheck([&](QIODevice &body) {
            checkedOn = QThread::currentThread();
            // On the window's thread this wait would block the timer that releases the semaphore,
            // time out after 10 seconds and fail the check. The wait for the saved signal is
            // longer, 15 seconds, so it outlasts that.
            return windowRan.tryAcquire(1, 10000) && body.readAll() == "body";
        });
        QSignalSpy saved(&download, &FileDownload::saved);
        QTimer tick;
        connect(&tick, &QTimer::timeout, &tick, [&] {
            if (checkedOn && windowRan.available() == 0)
                windowRan.release();
        });
        tick.start(10);
        download.start(QUrl(QStringLiteral("http://127.0.0.1:%1/p.png").arg(port)),
                       dir.filePath(QStringLiteral("p.png")));
        QVERIFY(saved.wait(15000));
        QVERIFY(checkedOn && checkedOn != QThread::currentThread());
    }

    // Cancelled while the worker checks: nothing is saved, nothing is left behind, and a new
    // download goes on as usual.
    void aCancelWhileCheckingSavesNothing()
    {
        QHttpServer server;
        server.route("/p.png", [] { return QHttpServerResponse("image/png", QByteArray("body")); });
        const quint16 port = server.listen(QHostAddress::LocalHost, 0);
        QTemporaryDir dir;
        // The check releases started once it has been entered, then waits on proceed until the
        // test lets it finish.
        QSemaphore started, proceed;
        FileDownload download;
        download.setCheck([&](QIODevice &) {
            started.release();
            return proceed.tryAcquire(1, 10000);
        });
        QSignalSpy saved(&download, &FileDownload::saved);
        QSignalSpy failed(&download, &FileDownload::failed);
        const QUrl url(QStringLiteral("http://127.0.0.1:%1/p.png").arg(port));
        download.start(url, dir.filePath(QStringLiteral("p.png")));
        // This wait keeps the event loop running, which the server and the download need to get as
        // far as the check.
        QTRY_VERIFY_WITH_TIMEOUT(started.available() > 0, 10000);
        download.cancel();
        // Released only after the cancel, so the check still ends with true. A passed check must
        // not save a file once the download is cancelled.
        proceed.release();
        QTest::qWait(100);
        QCOMPARE(saved.size(), 0);
        QCOMPARE(failed.size(), 0);
        // Hidden files are listed too, so a leftover whose name starts with a dot would also show.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        // The second download runs the same check, so its permit is put there in advance.
        proceed.release();
        download.start(url, dir.filePath(QStringLiteral("p.png")));
        QVERIFY(saved.wait(10000));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"p.png"});
    }
};

QTEST_GUILESS_MAIN(TestPictureCheck)
#include "tst_picturecheck.moc"
