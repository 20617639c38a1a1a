// What a reply far over the remoting client's 8 MiB budget costs the process: peak resident
// memory above the start of the call, and how much of the reply the client took off the
// connection before it let go, for each way a server may frame the body. The server runs in
// a process of its own (this program with --serve), so that only the client is measured.
#include "StreamingSchool.h"
#include "platform/remoting/RemoteObject.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>

namespace {

constexpr qint64 MiB = 1024 * 1024;

qint64 statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Starts a new peak at what is resident now.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The server's side: prints its port, streams until the client lets go, prints what it took.
int serve(StreamingSchool::Framing framing)
{
    StreamingSchool school(framing, 500 * MiB);
    std::printf("%s\n", qPrintable(school.url()));
    std::fflush(stdout);
    while (!school.closedByClient())
        QThread::msleep(5);
    std::printf("%lld\n", school.taken());
    return 0;
}

void hugeReply(benchmark::State &state)
{
    double peakGrowth = 0, taken = 0;
    for (auto _ : state) {
        QProcess server;
        server.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--serve"), QString::number(state.range(0))});
        if (!server.waitForReadyRead(10000)) {
            state.SkipWithError("the server did not start");
            return;
        }
        const QString url = QString::fromLatin1(server.readLine().trimmed());
        remoting::RemoteObject service(QStringLiteral("msgBlogServiceRemote"),
                                       [&]() { return url; });
        malloc_trim(0); // what earlier runs freed goes back, so "before" is what is held
        const qint64 before = statusKiB("VmRSS:");
        resetPeak();
        QSignalSpy fault(service.call(QStringLiteral("findAll")), &remoting::AsyncToken::fault);
        if (!fault.wait(60000))
            state.SkipWithError("no fault");
        peakGrowth = double(statusKiB("VmHWM:") - before) / 1024.0;
        server.waitForFinished(10000);
        taken = server.readAll().trimmed().toDouble() / double(MiB);
    }
    state.counters["peak_rss_growth_MiB"] = peakGrowth;
    state.counters["taken_off_the_connection_MiB"] = taken;
    state.counters["budget_MiB"] = 8;
}

} // namespace

BENCHMARK(hugeReply)
    ->ArgName("framing")
    ->Arg(int(StreamingSchool::Framing::Length))
    ->Arg(int(StreamingSchool::Framing::Chunked))
    ->Arg(int(StreamingSchool::Framing::UntilClose))
    ->Arg(int(StreamingSchool::Framing::ByteChunks))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--serve") == 0)
        return serve(StreamingSchool::Framing(QByteArray(argv[2]).toInt()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
