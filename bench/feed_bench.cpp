// The feed list under load: a page of ten posts from decoded reply to rows in the model,
// and the memory that a thousand loaded posts hold.
#include "FakeChannel.h"
#include "control/TovController.h"
#include "model/AppConfig.h"
#include "model/vo/MsgBlog.h"
#include "service/Services.h"
#include "view/main/firstview/components/MBlogListComponent.h"
#include "vo/UserSharedVO.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QVariantMap>
#include <benchmark/benchmark.h>
#include <unistd.h>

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

    // Ten posts of three pictures each, one of them outside the post folders, as a decoded
    // reply to the last call holds them.
    QVariantMap page(int first)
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
            b->setImgNames(QStringLiteral("p0123a.png,p0123b.jpg,p0123c.jpg"));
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
