// Full-size pictures in the viewer beside a plain Qt Quick Image, as the viewer showed them
// before: the time from asking for the picture to the first frame that shows it, and the
// process's peak resident memory, for photos (JPEG) and screenshots (PNG) of 12, 48 and 108
// megapixels, served over loopback; and, zoomed to the picture's own size, the time until the
// part in view is sharp and the peak memory then. Each case runs in a process of its own, so
// that its peak is its own. Run: build/bin/picture_bench (under xvfb-run -a for the GPU's renderer,
// or offscreen for the software one).
#include "PictureFixtures.h"
#include "platform/image/DecodedPicture.h"
#include "platform/navigation/ViewNavigator.h"
#include "view/main/firstview/PreImageView.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <functional>

void qml_register_types_Tovalin_Core();
void qml_register_types_Tovalin_Ui();

namespace {

long statusKib(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLong();
    return -1;
}

// A photo-like JPEG: gradients and fine detail, so that it is as large as a camera's.
QByteArray photo(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, width, height);
    g.setColorAt(0, QColor(30, 80, 140));
    g.setColorAt(0.5, QColor(200, 170, 90));
    g.setColorAt(1, QColor(40, 120, 60));
    p.fillRect(image.rect(), g);
    p.setPen(QColor(255, 255, 255, 90));
    for (int x = 0; x < width; x += 7)
        p.drawLine(x, 0, width - x, height);
    p.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return buffer.data();
}

// One case in this process, the picture served by the parent: prints "ms peakKiB riseKiB"
// or "fails: why".
int runCase(const QString &way, const QString &url)
{
    volatile auto keepCore = &qml_register_types_Tovalin_Core;
    volatile auto keepUi = &qml_register_types_Tovalin_Ui;
    Q_UNUSED(keepCore)
    Q_UNUSED(keepUi)

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    // Here the page's bindings run once before the stack hands it its view: quiet, since that
    // says nothing of the time or the memory.
    engine.setOutputWarningsToStandardError(false);
    ViewNavigator navigator;
    PreImageView *view = nullptr;
    QQuickItem *image = nullptr;
    const bool viewer = way != QLatin1String("Image");
    if (viewer) {
        // Pushed on a stack, as the app's navigators push their pages.
        engine.loadData(R"(
import QtQuick
import QtQuick.Controls
Window { width: 480; height: 800; visible: true; color: "black"
    StackView { id: stack; anchors.fill: parent }
    function show(v) {
        stack.push("qrc:/Tovalin/Ui/PreImageView.qml", { view: v }, StackView.Immediate)
    }
})");
    } else {
        engine.loadData(R"(
import QtQuick
Window { width: 480; height: 800; visible: true; color: "black"
    property alias image: image
    Image { id: image; anchors.fill: parent; fillMode: Image.PreserveAspectFit
            asynchronous: true; cache: false }
})");
    }
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window || !QTest::qWaitForWindowExposed(window))
        return 3;
    QTest::qWait(300);
    const long baseline = statusKib("VmRSS:");
    bool shown = false, painted = false;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (shown)
            painted = true;
    });
    QElapsedTimer clock;
    clock.start();
    if (viewer) {
        view = navigator.pushView<PreImageView>(url);
        // Shown once the page's picture item draws the decoded picture.
        const auto pictureShown = [&] {
            bool found = false;
            std::function<void(QQuickItem *)> walk = [&](QQuickItem *i) {
                if (i->objectName() == QLatin1String("wholePicture") && i->isVisible() &&
                    i->width() > 0 && view->picture()->isReady())
                    found = true;
                for (QQuickItem *c : i->childItems())
                    walk(c);
            };
            walk(window->contentItem());
            return found;
        };
        QObject::connect(view, &PreImageView::loadingChanged, window, [&, pictureShown] {
            window->update();
            QTimer::singleShot(0, window, [&, pictureShown] {
                shown = pictureShown();
                window->update();
            });
        });
        if (!QMetaObject::invokeMethod(window, "show",
                                       Q_ARG(QVariant, QVariant::fromValue<QObject *>(view))))
            return 4;
    } else {
        image = window->property("image").value<QQuickItem *>();
        QObject::connect(image, SIGNAL(statusChanged(QQuickImageBase::Status)), window,
                         SLOT(update()));
        image->setProperty("source", QUrl(url));
    }
    const bool done = QTest::qWaitFor(
        [&] {
            if (image) {
                const int status = image->property("status").toInt();
                shown = status == 1;
                if (status == 3)
                    return true;
            } else if (view->failed()) {
                return true;
            }
            return painted;
        },
        120000);
    qint64 ms = clock.elapsed();
    if (done && painted && way == QLatin1String("zoomed")) {
        // At its own size around the centre: the part in view is decoded again, bounded.
        clock.restart();
        view->toggleActualSize(240, 400);
        if (!QTest::qWaitFor([&] { return view->detail()->isReady(); }, 60000)) {
            std::printf("fails: no sharper part after %lld ms\n", clock.elapsed());
            return 0;
        }
        ms = clock.elapsed();
    }
    QTest::qWait(200);
    const long peak = statusKib("VmHWM:");
    if (!done)
        std::printf("fails: nothing after %lld ms\n", ms);
    else if (!painted)
        std::printf("fails: %s after %lld ms\n",
                    image ? "Image.Error (Qt refused the decode)" : "the viewer says it cannot",
                    ms);
    else
        std::printf("%lld %ld %ld\n", ms, peak, peak - baseline);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--case")) {
        return runCase(args.at(2), args.at(3));
    }

    // The pictures come from this process, so that a case's memory is the client's alone.
    QByteArray served;
    QHttpServer server;
    server.route("/picture", [&served] { return QHttpServerResponse("image/jpeg", served); });
    const quint16 port = server.listen(QHostAddress::LocalHost, 0);
    const QString url = QStringLiteral("http://127.0.0.1:%1/picture").arg(port);
    const QList<QSize> sizes{{4000, 3000}, {8000, 6000}, {12000, 9000}};
    QTextStream out(stdout);
    out << "picture (served over loopback)   way     first paint   peak RSS   rise over the "
           "window\n"
           "                                 (zoomed: from 100 % asked to the sharp part)\n";
    for (const QString &kind : {QStringLiteral("JPEG"), QStringLiteral("PNG")}) {
        for (const QSize &size : sizes) {
            served = kind == QLatin1String("JPEG")
                         ? photo(size.width(), size.height())
                         : PictureFixtures::blackPng(size.width(), size.height());
            const qint64 fileBytes = served.size();
            for (const QString &way :
                 {QStringLiteral("viewer"), QStringLiteral("zoomed"), QStringLiteral("Image")}) {
                QProcess child;
                child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
                QEventLoop wait;
                QObject::connect(&child, &QProcess::finished, &wait, &QEventLoop::quit);
                QTimer::singleShot(180000, &wait, &QEventLoop::quit);
                child.start(QCoreApplication::applicationFilePath(),
                            {QStringLiteral("--case"), way, url});
                wait.exec();
                const QString line = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
                const QStringList f = line.split(u' ');
                QString row = QStringLiteral("%1 %2x%3 (%4 MB)")
                                  .arg(kind, -4)
                                  .arg(size.width())
                                  .arg(size.height())
                                  .arg(double(fileBytes) / 1e6, 0, 'f', 1);
                row = row.leftJustified(33) + way.leftJustified(8);
                if (f.size() == 3 && !line.startsWith(u"fails"))
                    row += QStringLiteral("%1 ms").arg(f[0]).rightJustified(11) +
                           QStringLiteral("%1 MB").arg(f[1].toLong() / 1024).rightJustified(11) +
                           QStringLiteral("%1 MB").arg(f[2].toLong() / 1024).rightJustified(12);
                else
                    row +=
                        QStringLiteral("  ") + (line.isEmpty() ? QStringLiteral("crashed") : line);
                out << row << "\n";
                out.flush();
            }
        }
    }
    return 0;
}
