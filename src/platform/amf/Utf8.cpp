#include "platform/amf/Utf8.h"

#include <QtEndian>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TOV_UTF8_SSSE3 1
#endif

namespace amf {

namespace {

#ifdef TOV_UTF8_SSSE3
bool processorHasSsse3()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3");
}
const bool hasSsse3 = processorHasSsse3();

// Runs of three-byte forms eight at a time with the processor's byte shuffle: two blocks of
// sixteen bytes read at p and p + 12, twelve bytes (four forms) used of each. Stops at the
// first block that is not four such forms, or within 28 bytes of the end, and leaves the rest
// to the portable loops; nearer the end, one block at a time. Sets *malformed on an overlong
// form or a surrogate.
__attribute__((target("ssse3"))) const unsigned char *
threesBySsse3(const unsigned char *p, const unsigned char *end, char16_t **out, bool *malformed)
{
    alignas(16) static constexpr unsigned char Shape[16] = {0xF0, 0xC0, 0xC0, 0xF0, 0xC0, 0xC0,
                                                            0xF0, 0xC0, 0xC0, 0xF0, 0xC0, 0xC0};
    alignas(16) static constexpr unsigned char Form[16] = {0xE0, 0x80, 0x80, 0xE0, 0x80, 0x80,
                                                           0xE0, 0x80, 0x80, 0xE0, 0x80, 0x80};
    // Shuffles of one block into four 16-bit lanes (0x80: a zero byte): the two continuation
    // bytes as one word, and the lead byte alone; the first block fills lanes 0-3, the second
    // lanes 4-7.
    constexpr unsigned char Z = 0x80;
    alignas(16) static constexpr unsigned char TailsFirst[16] = {2, 1, 5, 4, 8, 7, 11, 10,
                                                                 Z, Z, Z, Z, Z, Z, Z, Z};
    alignas(16) static constexpr unsigned char TailsSecond[16] = {Z, Z, Z, Z, Z, Z, Z, Z,
                                                                  2, 1, 5, 4, 8, 7, 11, 10};
    alignas(16) static constexpr unsigned char LeadsFirst[16] = {0, Z, 3, Z, 6, Z, 9, Z,
                                                                 Z, Z, Z, Z, Z, Z, Z, Z};
    alignas(16) static constexpr unsigned char LeadsSecond[16] = {Z, Z, Z, Z, Z, Z, Z, Z,
                                                                  0, Z, 3, Z, 6, Z, 9, Z};
    auto load = [](const unsigned char *at) {
        return _mm_load_si128(reinterpret_cast<const __m128i *>(at));
    };
    const __m128i shape = load(Shape), form = load(Form);
    const __m128i tailsFirst = load(TailsFirst), tailsSecond = load(TailsSecond);
    const __m128i leadsFirst = load(LeadsFirst), leadsSecond = load(LeadsSecond);
    const __m128i low6 = _mm_set1_epi16(0x003F), high6 = _mm_set1_epi16(0x3F00);
    const __m128i top5 = _mm_set1_epi16(short(0xF800)), surrogates = _mm_set1_epi16(short(0xD800));
    char16_t *dst = *out;
    while (end - p >= 28) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 12));
        const int shapedA = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(a, shape), form));
        const int shapedB = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(b, shape), form));
        if ((shapedA & shapedB & 0x0FFF) != 0x0FFF)
            break;
        const __m128i tails =
            _mm_or_si128(_mm_shuffle_epi8(a, tailsFirst), _mm_shuffle_epi8(b, tailsSecond));
        const __m128i leads =
            _mm_or_si128(_mm_shuffle_epi8(a, leadsFirst), _mm_shuffle_epi8(b, leadsSecond));
        // (lead & 0x0F) << 12 | (first tail & 0x3F) << 6 | (second tail & 0x3F)
        const __m128i units = _mm_or_si128(
            _mm_or_si128(_mm_and_si128(tails, low6), _mm_srli_epi16(_mm_and_si128(tails, high6), 2)),
            _mm_slli_epi16(leads, 12));
        // Overlong (top five bits clear) or a surrogate (top five bits 11011) in any lane.
        const __m128i top = _mm_and_si128(units, top5);
        const __m128i wrong = _mm_or_si128(_mm_cmpeq_epi16(top, _mm_setzero_si128()),
                                           _mm_cmpeq_epi16(top, surrogates));
        if (Q_UNLIKELY(_mm_movemask_epi8(wrong))) {
            *malformed = true;
            break;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst), units);
        dst += 8;
        p += 24;
    }
    // Near the end of a run, four at a time from one block.
    while (!*malformed && end - p >= 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        if ((_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(a, shape), form)) & 0x0FFF) != 0x0FFF)
            break;
        const __m128i tails = _mm_shuffle_epi8(a, tailsFirst);
        const __m128i units =
            _mm_or_si128(_mm_or_si128(_mm_and_si128(tails, low6),
                                      _mm_srli_epi16(_mm_and_si128(tails, high6), 2)),
                         _mm_slli_epi16(_mm_shuffle_epi8(a, leadsFirst), 12));
        const __m128i top = _mm_and_si128(units, top5);
        const __m128i wrong = _mm_or_si128(_mm_cmpeq_epi16(top, _mm_setzero_si128()),
                                           _mm_cmpeq_epi16(top, surrogates));
        if (Q_UNLIKELY(_mm_movemask_epi8(wrong) & 0xFF)) {
            *malformed = true;
            break;
        }
        _mm_storel_epi64(reinterpret_cast<__m128i *>(dst), units);
        dst += 4;
        p += 12;
    }
    *out = dst;
    return p;
}
#endif

QString fromUtf8With(QByteArrayView utf8, bool vectors)
{
    const qsizetype n = utf8.size();
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const unsigned char *const end = p + n;
    // QString::fromUtf8 drops a leading byte order mark and tells null from empty input;
    // leave both to it.
    if (n == 0 || (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF))
        return QString::fromUtf8(utf8);
    // Never more UTF-16 units than bytes; the same room QString::fromUtf8 takes.
    QString out(n, Qt::Uninitialized);
    char16_t *const begin = reinterpret_cast<char16_t *>(out.data());
    char16_t *dst = begin;
    const unsigned char *const last3 = n >= 3 ? end - 2 : p; // p < last3: three bytes left
    while (p < end) {
#ifdef TOV_UTF8_SSSE3
        if (vectors && end - p >= 16 && (*p & 0xF0) == 0xE0) {
            bool malformed = false;
            p = threesBySsse3(p, end, &dst, &malformed);
            if (Q_UNLIKELY(malformed))
                return QString::fromUtf8(utf8);
        }
#else
        Q_UNUSED(vectors);
#endif
        // Runs of three-byte forms (most Chinese text) in a tight loop: lead byte 1110xxxx,
        // two continuation bytes 10xxxxxx, neither overlong nor a surrogate.
        // Four at a time: twelve bytes read as two words, the four code units made and
        // checked side by side in the four 16-bit lanes of one word.
        while (end - p >= 12) {
            quint64 w;
            quint32 x;
            std::memcpy(&w, p, 8);
            std::memcpy(&x, p + 8, 4);
            w = qFromLittleEndian(w);
            x = qFromLittleEndian(x);
            if ((w & 0xC0F0C0C0F0C0C0F0ULL) != 0x80E08080E08080E0ULL ||
                (x & 0xC0C0F0C0u) != 0x8080E080u)
                break;
            const quint64 c0 = ((w & 0x0F) << 12) | ((w >> 2) & 0x0FC0) | ((w >> 16) & 0x3F);
            const quint64 c1 = ((w >> 12) & 0xF000) | ((w >> 26) & 0x0FC0) | ((w >> 40) & 0x3F);
            const quint64 c2 = ((w >> 36) & 0xF000) | ((w >> 50) & 0x0FC0) | (x & 0x3F);
            const quint64 c3 = ((x << 4) & 0xF000) | ((x >> 10) & 0x0FC0) | ((x >> 24) & 0x3F);
            const quint64 units = c0 | (c1 << 16) | (c2 << 32) | (c3 << 48);
            // Overlong (top five bits clear) or a surrogate (top five bits 11011) in any lane.
            constexpr quint64 Ones = 0x0001000100010001ULL, Highs = 0x8000800080008000ULL;
            const quint64 top = units & 0xF800F800F800F800ULL;
            const quint64 surrogate = top ^ 0xD800D800D800D800ULL;
            if (Q_UNLIKELY((((top - Ones) & ~top) | ((surrogate - Ones) & ~surrogate)) & Highs))
                return QString::fromUtf8(utf8);
            const quint64 le = qToLittleEndian(units);
            std::memcpy(dst, &le, 8);
            dst += 4;
            p += 12;
        }
        // Two at a time: eight bytes read, the first six checked as two such forms.
        while (end - p >= 8) {
            quint64 w;
            std::memcpy(&w, p, 8);
            w = qFromLittleEndian(w);
            if ((w & 0x0000C0C0F0C0C0F0ULL) != 0x00008080E08080E0ULL)
                break;
            const unsigned a = unsigned(((w & 0x0F) << 12) | ((w >> 2) & 0x0FC0) | ((w >> 16) & 0x3F));
            const unsigned b =
                unsigned(((w >> 12) & 0xF000) | ((w >> 26) & 0x0FC0) | ((w >> 40) & 0x3F));
            if (Q_UNLIKELY(a < 0x800 || (a & 0xF800) == 0xD800 || b < 0x800 ||
                           (b & 0xF800) == 0xD800))
                return QString::fromUtf8(utf8);
            dst[0] = char16_t(a);
            dst[1] = char16_t(b);
            dst += 2;
            p += 6;
        }
        while (p < last3 && (p[0] & 0xF0) == 0xE0) {
            const unsigned c1 = p[1] ^ 0x80u, c2 = p[2] ^ 0x80u;
            if (Q_UNLIKELY((c1 | c2) & 0xC0))
                return QString::fromUtf8(utf8);
            const unsigned c = ((p[0] & 0x0Fu) << 12) | (c1 << 6) | c2;
            if (Q_UNLIKELY(c < 0x800 || (c & 0xF800) == 0xD800))
                return QString::fromUtf8(utf8);
            *dst++ = char16_t(c);
            p += 3;
        }
        // Runs of ASCII, sixteen bytes at a time where the processor has the vector
        // instructions every x86-64 one has, then eight at a time while they last.
#ifdef __SSE2__
        while (end - p >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            if (_mm_movemask_epi8(bytes))
                break;
            const __m128i zero = _mm_setzero_si128();
            _mm_storeu_si128(reinterpret_cast<__m128i *>(dst), _mm_unpacklo_epi8(bytes, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + 8), _mm_unpackhi_epi8(bytes, zero));
            dst += 16;
            p += 16;
        }
#endif
        while (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ULL)
                break;
            for (int i = 0; i < 8; ++i)
                dst[i] = p[i];
            dst += 8;
            p += 8;
        }
        while (p < end && *p < 0x80)
            *dst++ = char16_t(*p++);
        if (p == end)
            break;
        const unsigned b = *p;
        if ((b & 0xF0) == 0xE0) {
            if (end - p < 3)
                return QString::fromUtf8(utf8);
            continue; // the loop above reads it or finds it malformed
        }
        if (b >= 0xC2 && b <= 0xDF && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
            *dst++ = char16_t(((b & 0x1F) << 6) | (p[1] & 0x3Fu));
            p += 2;
            continue;
        }
        return QString::fromUtf8(utf8);
    }
    out.truncate(dst - begin);
    return out;
}

} // namespace

QString fromUtf8(QByteArrayView utf8)
{
#ifdef TOV_UTF8_SSSE3
    return fromUtf8With(utf8, hasSsse3);
#else
    return fromUtf8With(utf8, false);
#endif
}

QString fromUtf8Portable(QByteArrayView utf8)
{
    return fromUtf8With(utf8, false);
}

qsizetype utf8Length(QStringView text)
{
    qsizetype n = text.size();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            continue;
        if (Q_UNLIKELY(u >= 0xD800 && u <= 0xDFFF))
            return -1;
        n += u < 0x800 ? 1 : 2;
    }
    return n;
}

void writeUtf8(QStringView text, char *out)
{
    auto *dst = reinterpret_cast<unsigned char *>(out);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            *dst++ = static_cast<unsigned char>(u);
        } else if (u < 0x800) {
            *dst++ = static_cast<unsigned char>(0xC0 | (u >> 6));
            *dst++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
        } else {
            *dst++ = static_cast<unsigned char>(0xE0 | (u >> 12));
            *dst++ = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
            *dst++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
        }
    }
}

} // namespace amf
