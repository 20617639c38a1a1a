/*
 * Recognises the controls by two ranges of UTF-16 code units and strips them, and looks for the
 * same ranges in raw UTF-8 without decoding it.
 */
#include "platform/text/BidiControls.h"

#include <algorithm>
#include <cstring>

bool BidiControls::isControl(char16_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool BidiControls::mayBeIn(QByteArrayView utf8)
{
    // Every control is E2 80 AA-AE or E2 81 A6-A9 in UTF-8; most texts hold no E2 at all.
    const char *p = utf8.data();
    const char *end = p + utf8.size();
    while (end - p >= 3) {
        // The search leaves out the last two bytes so that p[1] and p[2] stay inside the view: of
        // 5 remaining bytes only the first 3 are searched.
        p = static_cast<const char *>(std::memchr(p, '\xE2', size_t(end - p - 2)));
        if (!p)
            return false;
        const auto second = quint8(p[1]);
        const auto third = quint8(p[2]);
        if ((second == 0x80 && third >= 0xAA && third <= 0xAE) ||
            (second == 0x81 && third >= 0xA6 && third <= 0xA9))
            return true;
        ++p;
    }
    return false;
}

void BidiControls::dropFrom(QString &text)
{
    const auto has =
        std::any_of(text.cbegin(), text.cend(), [](QChar c) { return isControl(c.unicode()); });
    if (has)
        text.removeIf([](QChar c) { return isControl(c.unicode()); });
}

QString BidiControls::without(QString text)
{
    dropFrom(text);
    return text;
}
