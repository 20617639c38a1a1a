/*
 * Holds the English translation file against the app's sources. The first step parses a refreshed
 * copy of the file into m_messages, and the tests on translations, leftovers and unmarked texts
 * read that list without changing it. The unmarked check goes the other way round: it starts from
 * the string literals that SourceTexts finds in the sources and looks each Chinese one up among
 * the messages. As that lookup is no better than the lexer behind it, the last test feeds the
 * lexer small snippets with known results.
 */
#include "SourceTexts.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

struct Message
{
    // Text of the name element read last before the message; together with source it labels the
    // message in test output.
    QString context;
    QString source;
    QString type; // of the translation: "", "unfinished", "vanished" or "obsolete"
    // Decides how the translation is read and how many forms it must have.
    bool numerus = false;
    // One text for a plain message, and one for each child element of the translation for a
    // numerus message.
    QStringList forms;
};
// Test data columns store their values through the meta-type system, so Message has to be known to
// it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Message)

namespace {
// Texts of the app's sources that stay in Chinese in every language, each with its reason.
const QHash<QString, QString> kKeptAsWritten{
    // The SMS that the school's code service sends to the parent's phone.
    {QStringLiteral("您请求重新设置密码，校验码："), QStringLiteral("SMS text")},
    {QStringLiteral("[工作人员不会向您索取，请勿泄露]"), QStringLiteral("SMS text")},
    // The name of the build's school until its service gives its own.
    {QStringLiteral("Sorvik学校"), QStringLiteral("a school's name")},
};

// Walks the XML once from front to back. The error string is written only on failure, so the
// caller passes an empty one and tests it afterwards. After a parse error the messages read up to
// that point are still returned.
QList<Message> readTs(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QList<Message> out;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            // The context holds for the messages that follow, until the next name element replaces
            // it.
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            Message m{context,
                      {},
                      {},
                      xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes"),
                      {}};
            // Ends at the closing tag of the message, as readNextStartElement returns false there,
            // so the outer loop goes on behind it.
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source")) {
                    m.source = xml.readElementText();
                } else if (xml.name() == QLatin1String("translation")) {
                    // The type has to be taken before the text: reading the text moves the reader
                    // to the end tag, which has no attributes.
                    m.type = xml.attributes().value(QLatin1String("type")).toString();
                    if (m.numerus) {
                        while (xml.readNextStartElement())
                            m.forms.append(xml.readElementText());
                    } else {
                        m.forms.append(xml.readElementText());
                    }
                } else {
                    // Without the skip, an unknown element's own end tag would end the loop, and
                    // what follows it in the message would be lost.
                    xml.skipCurrentElement();
                }
            }
            out.append(m);
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return out;
}

// Gives the markers of a text as a sorted list to compare source and translation by. "%2 of %1"
// and "%1: %2" both give 1, 2, so a translation may reorder them, while one dropped or used twice
// makes the lists differ.
QStringList placeholders(const QString &text)
{
    // The optional L stays outside the capture, so %L1 and %1 count as the same marker.
    static const QRegularExpression marker(QStringLiteral("%L?(\\d{1,2}|n)"));
    QStringList found;
    for (const QRegularExpressionMatch &m : marker.globalMatch(text))
        found.append(m.captured(1));
    found.sort();
    return found;
}
} // namespace

// Every text of the app has a finished English translation, and none is left out of the
// translation file: lupdate reads the sources anew into a copy of the file, as the target
// update_translations does.
class TestTranslations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QTest runs this before the other slots, and a failure here keeps them from running on an
    // empty list.
    void initTestCase();
    void everyTextIsTranslated_data();
    void everyTextIsTranslated();
    void noTranslationIsLeftOver();
    void everyChineseTextIsMarked();
    void lexerReadsLiteralsAsACompilerDoes_data();
    void lexerReadsLiteralsAsACompilerDoes();

private:
    // Removed with its contents when the test object goes; the translation file of the source tree
    // is only read.
    QTemporaryDir m_dir;
    QList<Message> m_messages;
};

void TestTranslations::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString copy = m_dir.filePath(QStringLiteral("tovalin_en.ts"));
    QVERIFY(QFile::copy(QStringLiteral(TOV_TS_FILE), copy));
    // QFile::copy takes the permissions along, so a copy from a read-only source tree could not be
    // written by lupdate.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    const QString root = QStringLiteral(TOV_SOURCE_DIR);
    QProcess lupdate;
    // Errors and normal output come through one channel, so the readAll below shows both on
    // failure.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(TOV_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("-I"), root + QStringLiteral("/src"),
                   root + QStringLiteral("/src"), root + QStringLiteral("/qml"),
                   QStringLiteral("-ts"), copy});
    // False also when lupdate could not be started at all.
    QVERIFY(lupdate.waitForFinished(60000));
    // The exit code means something only after a normal exit, so the status is asked first.
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
             lupdate.readAll().constData());
    QString error;
    m_messages = readTs(copy, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // With no messages the later tests would have nothing to find fault with and would pass.
    QVERIFY(!m_messages.isEmpty());
}

// One row for each message still in use; the vanished and obsolete ones belong to
// noTranslationIsLeftOver.
void TestTranslations::everyTextIsTranslated_data()
{
    QTest::addColumn<Message>("message");
    for (const Message &m : std::as_const(m_messages))
        if (m.type != QLatin1String("vanished") && m.type != QLatin1String("obsolete"))
            QTest::newRow(qPrintable(m.context + QStringLiteral(": ") + m.source)) << m;
}

void TestTranslations::everyTextIsTranslated()
{
    QFETCH(Message, message);
    // A finished translation has no type attribute, which readTs turns into an empty string.
    QVERIFY2(message.type.isEmpty(),
             "not translated yet: write its English in i18n/tovalin_en.ts (after "
             "cmake --build build --target update_translations)");
    QVERIFY(!message.forms.isEmpty());
    // English has a singular and a plural.
    QCOMPARE(message.forms.size(), message.numerus ? 2 : 1);
    for (const QString &form : std::as_const(message.forms)) {
        QVERIFY2(!form.trimmed().isEmpty(), "empty translation");
        QVERIFY2(!SourceTexts::hasChinese(form), qPrintable(form));
        // Holds for each form by itself: if the source has %n, the English singular needs it too,
        // so "one post" in place of "%n post" fails.
        QCOMPARE(placeholders(form), placeholders(message.source));
    }
}

// Messages that lupdate no longer finds in the sources stay in the copy under one of these two
// types. They are gathered first, so one failure names them all.
void TestTranslations::noTranslationIsLeftOver()
{
    QStringList left;
    for (const Message &m : std::as_const(m_messages))
        if (m.type == QLatin1String("vanished") || m.type == QLatin1String("obsolete"))
            left.append(m.context + QStringLiteral(": ") + m.source);
    QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("no longer in the sources (run the target "
                                                       "update_translations): ") +
                                        left.join(QStringLiteral("; "))));
}

// Compares by text alone, not by context: a literal marked in one place counts as marked wherever
// the same text stands.
void TestTranslations::everyChineseTextIsMarked()
{
    QSet<QString> marked;
    for (const Message &m : std::as_const(m_messages))
        marked.insert(m.source);
    QStringList unmarked;
    const QString root = QStringLiteral(TOV_SOURCE_DIR);
    const QList<SourceLiteral> all = SourceTexts::literalsUnder(root + QStringLiteral("/src")) +
                                     SourceTexts::literalsUnder(root + QStringLiteral("/qml"));
    // A wrong path or a lexer that finds nothing would leave the list of unmarked texts empty and
    // pass unnoticed.
    QVERIFY(all.size() > 100);
    // The text is filled in last, so a %1 inside it is not taken for a place of a later arg. The
    // mid drops the root and its slash from the path.
    for (const SourceLiteral &literal : all)
        if (SourceTexts::hasChinese(literal.text) && !marked.contains(literal.text) &&
            !kKeptAsWritten.contains(literal.text))
            unmarked.append(QStringLiteral("%1:%2: %3")
                                .arg(literal.file.mid(root.size() + 1))
                                .arg(literal.line)
                                .arg(literal.text));
    QVERIFY2(unmarked.isEmpty(),
             qPrintable(QStringLiteral("texts not marked for translation (tr, qsTr, "
                                       "QT_TRANSLATE_NOOP):\n") +
                        unmarked.join(u'\n')));
}

void TestTranslations::lexerReadsLiteralsAsACompilerDoes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("javaScript");
    QTest::addColumn<QStringList>("expected");
    // Adjacent literals join even across a line break, while the comma keeps 丙 and 丁 apart.
    QTest::newRow("C++ literals one after another")
        << "tr(\"甲\"\n   \"乙\"); f(\"丙\", \"丁\");" << false << QStringList{"甲乙", "丙", "丁"};
    QTest::newRow("comments") << "// \"甲\"\n/* \"乙\" */ x(\"丙\"); // 丁" << false
                              << QStringList{"丙"};
    QTest::newRow("a URL in a literal is no comment")
        << "tr(\"以 http:// 开头\"); // \"注\"" << false << QStringList{"以 http:// 开头"};
    // Neither the quote in '"' may open a string nor the digit separator in 1'000 a character.
    QTest::newRow("escapes and characters")
        << "c = '\"'; s = \"说\\\"好\\\"\"; n = 1'000;" << false << QStringList{"说\"好\""};
    // The raw string ends only at )x", so the quote after 甲 belongs to its text, and the plain
    // literal behind it joins on.
    QTest::newRow("raw string") << "R\"x(甲\")x\" \"乙\"" << false << QStringList{"甲\"乙"};
    // The three kinds of quotes each give a text of their own, as a plus sign, unlike mere space,
    // does not join them.
    QTest::newRow("QML quotes") << "text: '甲' + \"乙\" + `丙`\n// \"丁\"" << true
                                << QStringList{"甲", "乙", "丙"};
}

void TestTranslations::lexerReadsLiteralsAsACompilerDoes()
{
    QFETCH(QString, code);
    QFETCH(bool, javaScript);
    QFETCH(QStringList, expected);
    QStringList texts;
    for (const SourceLiteral &literal :
         SourceTexts::literals(code, javaScript ? SourceTexts::JavaScript : SourceTexts::Cpp))
        texts.append(literal.text);
    QCOMPARE(texts, expected);
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
