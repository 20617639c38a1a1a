/*
 * Collects string literals with a small hand-written scanner that knows just enough C++ and
 * JavaScript to tell literals from comments and character constants. The folder walk picks the
 * language by file ending and gives each file a scanner of its own, so texts do not join across
 * files. Position, line number and the joining flag are the state that the scanner's steps share.
 */
#include "SourceTexts.h"

#include <QDirIterator>
#include <QFile>

namespace {
// Takes a backslash and the next character as a pair, so an escaped backslash followed by n stays
// a backslash and an n. A lone backslash at the end is kept.
QString unescape(const QString &raw)
{
    QString out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw.at(i) != u'\\' || i + 1 == raw.size()) {
            out.append(raw.at(i));
            continue;
        }
        const QChar next = raw.at(++i);
        out.append(next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next);
    }
    return out;
}

class Lexer
{
public:
    Lexer(const QString &code, SourceTexts::Language language, const QString &file)
        : m_code(code), m_language(language), m_file(file)
    {
    }

    // Comments are tested before quotes, so a quote inside a comment opens nothing. They leave
    // m_joinable alone: two C++ literals with just a comment between them still join.
    QList<SourceLiteral> run()
    {
        while (m_at < m_code.size()) {
            const QChar c = m_code.at(m_at);
            if (c == u'/' && peek(1) == u'/') {
                skipTo(QStringLiteral("\n"));
            } else if (c == u'/' && peek(1) == u'*') {
                skipTo(QStringLiteral("*/"));
            } else if (c == u'"' || (m_language == SourceTexts::JavaScript && c == u'`')) {
                string(c);
            } else if (c == u'\'') {
                quote();
            } else {
                // Anything but white space between two C++ literals keeps them apart.
                if (!c.isSpace())
                    m_joinable = false;
                advance();
            }
        }
        return m_out;
    }

private:
    // Past the end this gives a null character, so a final slash starts no comment.
    QChar peek(int ahead) const
    {
        return m_at + ahead < m_code.size() ? m_code.at(m_at + ahead) : QChar();
    }
    // The one place that moves m_at, so that m_line counts each newline passed, also inside
    // comments and literals.
    void advance(qsizetype n = 1)
    {
        for (qsizetype i = 0; i < n && m_at < m_code.size(); ++i, ++m_at)
            if (m_code.at(m_at) == u'\n')
                ++m_line;
    }
    void skipTo(const QString &end)
    {
        const qsizetype found = m_code.indexOf(end, m_at + 2);
        advance((found < 0 ? m_code.size() : found + end.size()) - m_at);
    }
    void add(const QString &text, int line)
    {
        if (m_language == SourceTexts::Cpp && m_joinable && !m_out.isEmpty()) {
            m_out.last().text += text;
        } else {
            m_out.append({m_file, line, text});
        }
        m_joinable = m_language == SourceTexts::Cpp;
    }
    void string(QChar quoteChar)
    {
        // Taken before moving on, so a literal over several lines reports where it starts.
        const int line = m_line;
        // A C++ raw string: R"delimiter( ... )delimiter".
        if (m_language == SourceTexts::Cpp && m_at > 0 && m_code.at(m_at - 1) == u'R') {
            const qsizetype open = m_code.indexOf(u'(', m_at);
            // For R"x(a"b)x" the end mark is )x" and the text is a"b, with no escapes undone.
            const QString end = u')' + m_code.mid(m_at + 1, open - m_at - 1) + u'"';
            const qsizetype close = m_code.indexOf(end, open);
            const qsizetype stop = close < 0 ? m_code.size() : close;
            add(m_code.mid(open + 1, stop - open - 1), line);
            advance(stop + end.size() - m_at);
            return;
        }
        advance();
        const qsizetype start = m_at;
        while (m_at < m_code.size() && m_code.at(m_at) != quoteChar) {
            // Steps over the backslash here and the escaped character below, so an escaped quote
            // does not end the literal.
            if (m_code.at(m_at) == u'\\')
                advance();
            advance();
        }
        add(unescape(m_code.mid(start, m_at - start)), line);
        advance();
    }
    void quote()
    {
        // A digit separator (1'000) in C++; else a character literal, or a JavaScript string.
        if (m_language == SourceTexts::Cpp && m_at > 0 && m_code.at(m_at - 1).isDigit()) {
            advance();
            return;
        }
        if (m_language == SourceTexts::JavaScript) {
            string(u'\'');
            return;
        }
        // Consumes the whole character constant, so that '"' does not open a string.
        advance();
        while (m_at < m_code.size() && m_code.at(m_at) != u'\'') {
            if (m_code.at(m_at) == u'\\')
                advance();
            advance();
        }
        advance();
        m_joinable = false;
    }

    const QString m_code;
    const SourceTexts::Language m_language;
    const QString m_file;
    qsizetype m_at = 0;
    int m_line = 1;
    // True from the end of a C++ literal until something other than white space or a comment
    // follows.
    bool m_joinable = false;
    QList<SourceLiteral> m_out;
};
} // namespace

namespace SourceTexts {

QList<SourceLiteral> literals(const QString &code, Language language, const QString &file)
{
    return Lexer(code, language, file).run();
}

QList<SourceLiteral> literalsUnder(const QString &folder)
{
    QList<SourceLiteral> out;
    QDirIterator it(folder,
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.qml")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A file that cannot be opened is left out without a word, and the result then lacks its
        // literals.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const Language language = path.endsWith(QLatin1String(".qml")) ? JavaScript : Cpp;
        out += literals(QString::fromUtf8(file.readAll()), language, path);
    }
    return out;
}

// One character in range is enough: U+4E2D falls in the second range, the full-width comma U+FF0C
// in the third. Plain ASCII and empty text give false.
bool hasChinese(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3000 && u <= 0x303f) || (u >= 0x3400 && u <= 0x9fff) ||
            (u >= 0xff00 && u <= 0xffef))
            return true;
    }
    return false;
}

} // namespace SourceTexts
