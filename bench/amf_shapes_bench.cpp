// The cost of decoding per input byte for replies built to make a decoder copy: many records
// that refer to one big list, messages that refer to one big header map, and records without
// members, each also cut to end in an error. Reports the bytes in, the heap the decode held
// at most (and that over the bytes in), and the time per input byte. Goal: memory and time
// linear in the input with a small factor; a reply that would pass the budget is refused.

#include "AmfShapes.h"
#include "HeapMeter.h"
#include "model/vo/MsgBlog.h"
#include "model/vo/MsgBlogExternal.h"
#include "platform/amf/AmfCodec.h"
#include "platform/amf/ClassRegistry.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>

namespace {

amf::ClassRegistry &registry()
{
    static amf::ClassRegistry r = [] {
        amf::ClassRegistry reg;
        reg.registerClass<MsgBlog>();
        reg.registerClass<MsgBlogExternal>();
        return reg;
    }();
    return r;
}

enum Form { Envelope, Amf3, Amf3ThenAddresses };

// What the feed does with a page's posts: three address lists each.
void fillAddresses(const QVariant &value)
{
    for (const QVariant &v : value.toList()) {
        if (auto *post = qobject_cast<MsgBlog *>(v.value<QObject *>())) {
            const QString prefix = QStringLiteral("http://127.0.0.1:8080/data");
            post->setURLs(post->setUrls(prefix, QStringLiteral("")));
            post->setURLs128(post->setUrls(prefix, QStringLiteral("_128")));
            post->setURLs320(post->setUrls(prefix, QStringLiteral("_320")));
        }
    }
}

void decodeShape(benchmark::State &state, Form form, const std::function<QByteArray()> &make)
{
    const QByteArray bytes = make();
    amf::DecodeOptions options;
    options.registry = &registry();
    double ns = 0;
    std::ptrdiff_t peak = 0;
    bool ok = true;
    QString error;
    for (auto _ : state) {
        QObject owner; // the pending call's role: the records end with it
        options.owner = &owner;
        heapmeter::resetPeak();
        const auto start = std::chrono::steady_clock::now();
        if (form == Envelope) {
            const amf::DecodedEnvelope d = amf::AmfCodec::decodeEnvelope(bytes, options);
            ok = d.ok();
            error = d.error;
        } else {
            const amf::DecodedValue d = amf::AmfCodec::decodeAmf3(bytes, options);
            ok = d.ok();
            error = d.error;
            if (form == Amf3ThenAddresses)
                fillAddresses(d.value);
        }
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                  .count();
        peak = std::max(peak, heapmeter::peak());
    }
    state.counters["bytes_in"] = double(bytes.size());
    state.counters["peak_heap"] = double(peak);
    state.counters["heap_x_in"] = double(peak) / double(bytes.size());
    state.counters["ns_per_byte"] = ns / double(state.iterations()) / double(bytes.size());
    state.counters["decoded"] = ok ? 1 : 0;
    state.SetLabel(ok ? "decoded" : error.left(90).toStdString());
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

using namespace amfshapes;
const QString Blog = QStringLiteral("MsgBlog");
const QString Urls = QStringLiteral("URLs");

} // namespace

// For comparison: a findAll reply of 1000 posts as the school's server sends them.
BENCHMARK_CAPTURE(decodeShape, typical_reply_1000_posts, Envelope, [] {
    return findAllReply(1000, registry());
})->Unit(benchmark::kMillisecond);
// A findAll page of 10000 posts sharing one list of 20000 picture names: 80 KB.
BENCHMARK_CAPTURE(decodeShape, shared_names_reply_80k, Envelope, [] {
    return sharedListReply(Blog, Urls, 10000, 20000);
})->Unit(benchmark::kMillisecond);
// The same as a bare AMF 3 value of 5000 posts and 10000 names: 40 KB.
BENCHMARK_CAPTURE(decodeShape, shared_names_value_40k, Amf3, [] {
    return sharedListReply(Blog, Urls, 5000, 10000, false);
})->Unit(benchmark::kMillisecond);
// 8000 posts and 16000 names, the last byte broken: 64 KB that end in an error.
BENCHMARK_CAPTURE(decodeShape, shared_names_reply_64k_error, Envelope, [] {
    return endingInError(sharedListReply(Blog, Urls, 8000, 16000));
})->Unit(benchmark::kMillisecond);
// 2000 messages sharing one header map of 4000 members: 40 KB.
BENCHMARK_CAPTURE(decodeShape, shared_headers_value_40k, Amf3, [] {
    return sharedHeadersValue(2000, 4000);
})->Unit(benchmark::kMillisecond);
// 20000 posts of two bytes each: 40 KB.
BENCHMARK_CAPTURE(decodeShape, empty_records_value_40k, Amf3, [] {
    return emptyRecordsValue(Blog, 20000);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeShape, empty_records_value_40k_error, Amf3, [] {
    return endingInError(emptyRecordsValue(Blog, 20000));
})->Unit(benchmark::kMillisecond);

// 2000 posts that share one send time, 1000 picture names and 1000 outside pictures, and
// the feed's three address lists of each: 29 KB.
BENCHMARK_CAPTURE(decodeShape, shared_pictures_then_addresses_29k, Amf3ThenAddresses, [] {
    return sharedPicturesValue(2000, 1000, 1000);
})->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    amf::registerMetaTypes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
