// Decoding a "findAll" reply into records and encoding a request, against a plain memcpy of
// the same bytes, with the heap blocks each takes. Goals: at least 160 MB/s into records
// (three times the 54 MB/s this decoder once had), 1000 posts costing about 100 times
// 10 posts (no quadratic step), and the saveComment request in well under its former 15 us.
// amf_side_by_side.sh runs this benchmark on an earlier revision's codec next to this one.

#include "AmfShapes.h"
#include "HeapMeter.h"
#include "model/vo/MsgBlog.h"
#include "model/vo/MsgBlogExternal.h"
#include "model/vo/MsgComment.h"
#include "platform/amf/AmfCodec.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/ProtocolNames.h"

#include <QCoreApplication>
#include <QFile>
#include <QUuid>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

amf::ClassRegistry &registry()
{
    static amf::ClassRegistry r = [] {
        amf::ClassRegistry reg;
        reg.registerClass<MsgBlog>();
        reg.registerClass<MsgBlogExternal>();
        reg.registerClass<MsgComment>();
        return reg;
    }();
    return r;
}

// Nanoseconds per byte of a memcpy of the same size, for the ratio.
double memcpyNsPerByte(const QByteArray &bytes)
{
    std::unique_ptr<char[]> target(new char[bytes.size()]);
    const int reps = int(std::max<qsizetype>(100, 50000000 / bytes.size()));
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) {
        std::memcpy(target.get(), bytes.constData(), bytes.size());
        benchmark::DoNotOptimize(target.get());
        benchmark::ClobberMemory();
    }
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    return ns / reps / double(bytes.size());
}

void decodeFindAll(benchmark::State &state)
{
    const int posts = int(state.range(0));
    const QByteArray bytes = amfshapes::findAllReply(posts, registry());
    amf::DecodeOptions options;
    options.registry = &registry();
    options.dropBidiControls = true; // as the remoting client decodes
    double ns = 0;
    for (auto _ : state) {
        QObject owner; // the token's role; the records die with it, inside the measurement
        options.owner = &owner;
        const auto start = std::chrono::steady_clock::now();
        const amf::DecodedEnvelope d = amf::AmfCodec::decodeEnvelope(bytes, options);
        benchmark::DoNotOptimize(d.envelope.bodies.constData());
        if (!d.ok())
            state.SkipWithError(qPrintable(d.error));
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                  .count();
    }
    // Heap blocks the decode takes (records, their texts and lists, the decoder's tables),
    // counted in one more decode outside the timing.
    long long allocations = 0;
    {
        QObject owner;
        options.owner = &owner;
        heapmeter::setCounting(true);
        const long long before = heapmeter::allocations();
        const amf::DecodedEnvelope d = amf::AmfCodec::decodeEnvelope(bytes, options);
        allocations = heapmeter::allocations() - before;
        heapmeter::setCounting(false);
        benchmark::DoNotOptimize(d.envelope.bodies.constData());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
    state.SetItemsProcessed(int64_t(state.iterations()) * posts);
    state.counters["reply_bytes"] = double(bytes.size());
    // Decode alone (without deleting the records) against memcpy of the same bytes.
    const double decodeNsPerByte = ns / double(state.iterations()) / double(bytes.size());
    state.counters["decode_us"] = ns / double(state.iterations()) / 1e3;
    state.counters["decode_MBps"] = 1e3 / decodeNsPerByte;
    state.counters["x_memcpy"] = decodeNsPerByte / memcpyNsPerByte(bytes);
    state.counters["allocs_per_post"] = double(allocations) / posts;
}

void encodeRequest(benchmark::State &state)
{
    // saveComment: one record argument, the request the app sends most after the queries.
    MsgComment comment;
    comment.setBlogId(100042);
    comment.setUserId(QStringLiteral("P30001"));
    comment.setCommentText(amfshapes::noticeText(3));
    comment.setSendTime(QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC));
    comment.setUserName(QStringLiteral("李家长"));
    amf::AmfMessage call;
    call.kind = amf::AmfMessage::Remoting;
    call.destination = QStringLiteral("msgBlogServiceRemote");
    call.operation = QStringLiteral("saveComment");
    call.messageId = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    call.headers = {{amf::names::EndpointHeader, amf::null()},
                    {amf::names::ClientIdHeader, call.messageId}};
    call.body = QVariantList{QVariant::fromValue(&comment)};
    amf::AmfEnvelope env;
    env.bodies.append(
        {amf::names::RequestTarget, QStringLiteral("/7"), QVariantList{QVariant::fromValue(call)}});
    amf::EncodeOptions options;
    options.registry = &registry();
    options.listsAsCollections = true;
    qsizetype size = 0;
    double ns = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const amf::EncodedBytes e = amf::AmfCodec::encodeEnvelope(env, options);
        benchmark::DoNotOptimize(e.bytes.constData());
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                  .count();
        size = e.bytes.size();
    }
    heapmeter::setCounting(true);
    const long long before = heapmeter::allocations();
    benchmark::DoNotOptimize(amf::AmfCodec::encodeEnvelope(env, options).bytes.constData());
    const long long allocations = heapmeter::allocations() - before;
    heapmeter::setCounting(false);
    state.counters["encode_us"] = ns / double(state.iterations()) / 1e3;
    state.counters["allocs"] = double(allocations);
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
    state.counters["request_bytes"] = double(size);
    const double encodeNsPerByte = ns / double(state.iterations()) / double(size);
    state.counters["x_memcpy"] =
        encodeNsPerByte / memcpyNsPerByte(amf::AmfCodec::encodeEnvelope(env, options).bytes);
}

void memcpyReply(benchmark::State &state)
{
    const QByteArray bytes = amfshapes::findAllReply(int(state.range(0)), registry());
    std::unique_ptr<char[]> target(new char[bytes.size()]);
    for (auto _ : state) {
        std::memcpy(target.get(), bytes.constData(), bytes.size());
        benchmark::DoNotOptimize(target.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

} // namespace

BENCHMARK(decodeFindAll)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(memcpyReply)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(encodeRequest)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    amf::registerMetaTypes();
    // --write-reply=FILE: the 1000-post reply the decode is timed on, for another decoder to
    // read (decoders_side_by_side.sh).
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (!arg.startsWith("--write-reply="))
            continue;
        QFile file(QString::fromLocal8Bit(arg.mid(int(qstrlen("--write-reply=")))));
        const QByteArray bytes = amfshapes::findAllReply(1000, registry());
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
            !file.flush()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
        return 0;
    }
    heapmeter::setCounting(false); // only where a benchmark counts blocks
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
