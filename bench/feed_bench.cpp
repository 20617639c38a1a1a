// The feed list under load: a page of ten posts from decoded reply to rows in the model,
// the memory that a thousand loaded posts hold, and what showing all their pictures adds.
#include "FakeChannel.h"
#include "control/TovController.h"
#include "model/AppConfig.h"
#include "model/vo/MsgBlog.h"
#include "platform/net/GuardedNetworkAccess.h"
#include "service/Services.h"
#include "view/main/firstview/components/MBlogListComponent.h"
#include "vo/UserSharedVO.h"

#include <QBuffer>
#include <QDateTime>
#include <QGuiApplication>
#include <QHttpServer>
#include <QHttpServerResponder>
#include <QImage>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QVariantMap>
#include <benchmark/benchmark.h>
#include <functional>
#include <malloc.h>
#include <memory>
#include <unistd.h>

void qml_register_types_Tovalin_Core();
void qml_register_types_Tovalin_Ui();

namespace {

struct Road
{
    Services services{RemotingSettings(), AppConfig::getInstance()};
    FakeChannel channel;
    TovController controller;
    UserSharedVO user;
    Road()
    {
        channel.attach(&services);
        user.setStudentId(QStringLiteral("S1001"));
        user.setClassId(QStringLiteral("C301"));
        user.setEnterYear(QStringLiteral("2021"));
        user.setSchoolHttpUrl(QStringLiteral("http://127.0.0.1:8080/data"));
    }

    // Ten posts of three pictures each, as a decoded reply to the last call holds them; with
    // ownPictures every post names pictures of its own.
    QVariantMap page(int first, bool ownPictures = false)
    {
        QVariantList content;
        const int call = channel.count() - 1;
        for (int i = 0; i < 10; ++i) {
            auto *b = channel.makeRecord<MsgBlog>(call);
            b->setId(first + i);
            b->setUserName(QStringLiteral("张丽华"));
            b->setBlogText(QStringLiteral(
                "期末考试成绩已发到各位家长手中，请和孩子一起总结这学期的收获与不足。"));
            b->setSendTime(QDateTime(QDate(2026, 1, 23), QTime(15, 0)));
            b->setImgNames(ownPictures ? QStringLiteral("p%1a.jpg,p%1b.jpg,p%1c.jpg").arg(first + i)
                                       : QStringLiteral("p0123a.png,p0123b.jpg,p0123c.jpg"));
            b->setCommentNum(i);
            content.append(QVariant::fromValue<QObject *>(b));
        }
        return {{"content", content},
                {"totalCount", 1000},
                {"refreshTime", QDateTime(QDate(2026, 1, 24), QTime(9, 0))}};
    }
};

long residentBytes()
{
    FILE *f = std::fopen("/proc/self/statm", "r");
    long size = 0, resident = 0;
    if (f) {
        if (std::fscanf(f, "%ld %ld", &size, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

// Resident memory with a thousand posts loaded, against the same list empty. Runs first,
// before other runs leave freed heap for it to reuse.
void BM_FeedThousandPostsMemory(benchmark::State &state)
{
    for (auto _ : state) {
        Road road;
        auto *list = new MBlogListComponent;
        list->creationComplete();
        list->InitData(&road.user);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const long before = residentBytes();
        for (int p = 0; p < 100; ++p) {
            if (p > 0)
                list->loadMore();
            road.channel.answer(road.channel.count() - 1, road.page(p * 10));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const long after = residentBytes();
        state.counters["posts"] = list->msgBlogAC()->count();
        state.counters["rss_delta_MB"] = double(after - before) / (1024.0 * 1024.0);
        delete list;
    }
}
BENCHMARK(BM_FeedThousandPostsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// One page per iteration, appended to a list that grows to a hundred pages.
void BM_FeedPageAppend(benchmark::State &state)
{
    Road road;
    auto *list = new MBlogListComponent;
    list->creationComplete();
    list->InitData(&road.user);
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (pages == 100) {
            delete list;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            list = new MBlogListComponent;
            list->creationComplete();
            list->InitData(&road.user);
            pages = 0;
        } else if (pages > 0) {
            list->loadMore();
        }
        const QVariantMap reply = road.page(pages * 10);
        state.ResumeTiming();
        road.channel.answer(road.channel.count() - 1, reply);
        benchmark::DoNotOptimize(list->msgBlogAC()->count());
        ++pages;
    }
    delete list;
}
BENCHMARK(BM_FeedPageAppend)->Iterations(100)->Repetitions(5)->Unit(benchmark::kMicrosecond);

// A picture host on loopback: every post picture it is asked for, at the size its name's
// suffix gives (full size 960 x 720), as a JPEG. The bytes repeat; the addresses do not.
class PictureHost
{
public:
    PictureHost()
    {
        for (int width : {128, 320, 960}) {
            QImage image(width, width * 3 / 4, QImage::Format_RGB32);
            QPainter p(&image);
            p.fillRect(image.rect(), QColor::fromHsv(width % 360, 120, 230));
            p.setPen(Qt::white);
            p.drawEllipse(image.rect().adjusted(8, 8, -8, -8));
            p.end();
            QBuffer buffer(&m_jpeg[width]);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "JPEG", 85);
        }
        m_server.setMissingHandler(
            [this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
                const QString path = request.url().path();
                const int width = path.endsWith(QLatin1String("_128.jpg"))   ? 128
                                  : path.endsWith(QLatin1String("_320.jpg")) ? 320
                                                                             : 960;
                responder.write(m_jpeg.value(width), "image/jpeg");
            });
        m_port = m_server.listen(QHostAddress::LocalHost, 0);
    }
    QString prefix() const { return QStringLiteral("http://127.0.0.1:%1/data").arg(m_port); }
    bool ok() const { return m_port != 0; }

private:
    QHttpServer m_server;
    QHash<int, QByteArray> m_jpeg;
    quint16 m_port = 0;
};

// What the program holds allocated (in use, not the freed heap malloc keeps), all arenas.
size_t liveHeapBytes()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// The heaps glibc's malloc keeps: the main arena and one per thread that needed its own.
int mallocArenas()
{
    char *text = nullptr;
    size_t size = 0;
    FILE *out = open_memstream(&text, &size);
    if (!out)
        return -1;
    malloc_info(0, out);
    std::fclose(out);
    const int arenas = QByteArray(text, qsizetype(size)).count("<heap nr=");
    std::free(text);
    return arenas;
}

void walkShown(QQuickItem *item, const std::function<void(QQuickItem *)> &visit)
{
    if (!item || !item->isVisible())
        return;
    visit(item);
    for (QQuickItem *child : item->childItems())
        walkShown(child, visit);
}

// Waits until no picture of the shown rows is still loading.
bool picturesLoaded(QQuickItem *list)
{
    return QTest::qWaitFor(
        [list] {
            bool loading = false;
            walkShown(list, [&loading](QQuickItem *item) {
                if (item->inherits("QQuickImage") && item->property("status").toInt() == 2)
                    loading = true;
            });
            return !loading;
        },
        5000);
}

// The feed's list in its window with a thousand posts of three pictures each, every post its
// own, flung through from the first to the last, then shown screen by screen, each screen's
// thumbnails loaded. Reports, per post, what the flings add to the memory of the list shown
// at its top, what it holds above that once every screen has been shown, and what a second
// pass adds (the picture cache and the delegates are bounded, so next to nothing). Beside the
// flings' growth: how much of it is live heap, how many arenas malloc keeps, and what a trim
// at rest gives back (run it under MALLOC_ARENA_MAX=1 to see what capping the arenas does).
// Run it alone for a clean figure: --benchmark_filter=Thumbnails.
void BM_FeedThumbnailsMemory(benchmark::State &state)
{
    for (auto _ : state) {
        PictureHost host;
        if (!host.ok()) {
            state.SkipWithError("no loopback port for the pictures");
            return;
        }
        Road road;
        road.user.setSchoolHttpUrl(host.prefix());
        auto list = std::make_unique<MBlogListComponent>();
        list->creationComplete();
        list->InitData(&road.user);
        for (int p = 0; p < 100; ++p) {
            if (p > 0)
                list->loadMore();
            road.channel.answer(road.channel.count() - 1, road.page(p * 10, true));
        }
        GuardedNetworkAccessManagerFactory network; // the app's rules for pictures
        QQmlApplicationEngine engine;
        engine.setNetworkAccessManagerFactory(&network);
        engine.addImportPath(QStringLiteral("qrc:/"));
        engine.setInitialProperties(
            {{QStringLiteral("feed"), QVariant::fromValue<QObject *>(list.get())}});
        engine.loadData(R"(
import QtQuick
import Tovalin.Ui
Window {
    required property var feed
    width: 480; height: 800; visible: true
    MBlogListComponent { objectName: "feed"; anchors.fill: parent; list: feed }
}
)");
        auto *window = engine.rootObjects().isEmpty()
                           ? nullptr
                           : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        QQuickItem *view = nullptr;
        if (window)
            walkShown(window->contentItem(), [&view](QQuickItem *item) {
                if (item->objectName() == QLatin1String("postList"))
                    view = item;
            });
        if (!view || !QTest::qWaitForWindowExposed(window) || !picturesLoaded(view)) {
            state.SkipWithError("the feed's window did not come up");
            return;
        }
        // Every screen from the top to the end, each with its thumbnails loaded; the number of
        // screens, or -1 when a screen's pictures did not load.
        auto flipThrough = [view] {
            view->setProperty("contentY", view->property("originY"));
            int screens = 0;
            while (!view->property("atYEnd").toBool() && screens < 5000) {
                view->setProperty("contentY",
                                  view->property("contentY").toDouble() + view->height());
                QTest::qWait(1);
                if (!picturesLoaded(view))
                    return -1;
                ++screens;
            }
            QTest::qWait(500);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return screens;
        };
        // Flings from the top to the end, as a thumb gives them, each left to stop and its
        // screen's pictures to load; the number of flings, or -1 when the end was not reached.
        auto flingThrough = [view] {
            view->setProperty("contentY", view->property("originY"));
            view->setProperty("maximumFlickVelocity", 8000);
            int flings = 0;
            while (!view->property("atYEnd").toBool() && flings < 2000) {
                QMetaObject::invokeMethod(view, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, -8000));
                if (!QTest::qWaitFor([view] { return !view->property("moving").toBool(); },
                                     20000) ||
                    !picturesLoaded(view))
                    return -1;
                ++flings;
            }
            QTest::qWait(500);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return view->property("atYEnd").toBool() ? flings : -1;
        };
        QTest::qWait(500);
        // Heap that earlier runs freed would hide growth: give it back first.
        malloc_trim(0);
        const long before = residentBytes();
        const size_t heapBefore = liveHeapBytes();
        const int flings = flingThrough();
        const long afterFlings = residentBytes();
        const size_t heapAfterFlings = liveHeapBytes();
        const int arenas = mallocArenas();
        malloc_trim(0); // what the freed heap of the flings gives back at rest
        const long afterFlingsTrimmed = residentBytes();
        const int screens = flipThrough();
        const long after = residentBytes();
        // Once more: what stays bounded adds nothing the second time.
        const int again = flipThrough();
        const long afterAgain = residentBytes();
        if (flings < 0 || screens < 0 || again < 0) {
            state.SkipWithError("a screen's pictures did not load");
            return;
        }
        const int posts = list->msgBlogAC()->count();
        state.counters["posts"] = posts;
        state.counters["flings"] = flings;
        state.counters["screens"] = screens;
        state.counters["rss_list_shown_MB"] = double(before) / (1024.0 * 1024.0);
        state.counters["fling_KiB_per_post"] = double(afterFlings - before) / 1024.0 / posts;
        state.counters["fling_trimmed_KiB_per_post"] =
            double(afterFlingsTrimmed - before) / 1024.0 / posts;
        state.counters["malloc_arenas"] = arenas;
        state.counters["fling_live_heap_KiB_per_post"] =
            (double(heapAfterFlings) - double(heapBefore)) / 1024.0 / posts;
        state.counters["thumbs_KiB_per_post"] = double(after - before) / 1024.0 / posts;
        state.counters["again_KiB_per_post"] = double(afterAgain - after) / 1024.0 / posts;
    }
}
BENCHMARK(BM_FeedThumbnailsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    volatile auto keepCore = &qml_register_types_Tovalin_Core;
    volatile auto keepUi = &qml_register_types_Tovalin_Ui;
    Q_UNUSED(keepCore)
    Q_UNUSED(keepUi)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE"))
        qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
