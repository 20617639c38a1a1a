// Find in what is loaded: the cost of narrowing a long loaded feed by search words and by
// kind as a parent types, over the list's filter (the rows as QObject records).
#include "model/vo/MsgBlog.h"
#include "platform/collections/RecordListModel.h"
#include "view/main/firstview/components/PostFilterModel.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {
const QStringList kTexts{QStringLiteral("明天上午九点召开家长会，请各位家长准时参加。"),
                         QStringLiteral("今天的数学作业：练习册第3页到第5页，口算题卡第一组。"),
                         QStringLiteral("第一单元数学测验已批改完毕，全班平均分91分。"),
                         QStringLiteral("小明这周上课发言很积极，字也比上学期工整多了。")};

struct Feed
{
    RecordListModel rows;
    PostFilterModel shown;
    explicit Feed(int count)
    {
        QList<QObject *> posts;
        for (int i = 0; i < count; ++i) {
            auto *blog = new MsgBlog(&rows);
            blog->setId(i);
            blog->setSourceType(1 + i % 4);
            blog->setBlogText(kTexts.at(i % kTexts.size()) + QString::number(i));
            posts.append(blog);
        }
        rows.append(posts);
        shown.setSourceModel(&rows);
    }
};

// Typing a word one character at a time, then clearing it.
void BM_TypeASearch(benchmark::State &state)
{
    Feed feed(int(state.range(0)));
    const QString word = QStringLiteral("家长会");
    for (auto _ : state) {
        for (int n = 1; n <= word.size(); ++n)
            feed.shown.setSearchText(word.left(n));
        benchmark::DoNotOptimize(feed.shown.rowCount());
        feed.shown.setSearchText(QString());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * (word.size() + 1));
}
BENCHMARK(BM_TypeASearch)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_PickAKind(benchmark::State &state)
{
    Feed feed(int(state.range(0)));
    for (auto _ : state) {
        for (int kind = 1; kind <= 4; ++kind)
            feed.shown.setKind(kind);
        feed.shown.setKind(0);
        benchmark::DoNotOptimize(feed.shown.rowCount());
    }
}
BENCHMARK(BM_PickAKind)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
