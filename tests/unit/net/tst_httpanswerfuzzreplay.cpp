#include "HttpAnswerFuzzTarget.h"

#include <QDir>
#include <QFile>
#include <QTest>

// The HTTP answer's fuzz target run over its seeds and the inputs it found that once failed,
// each cut into pieces of several sizes: the checks inside it abort, the sanitizer build
// catches the rest.
class TestHttpAnswerFuzzReplay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runsClean_data()
    {
        QTest::addColumn<QByteArray>("answer");
        const QDir found(QStringLiteral(TOVALIN_HTTP_FUZZ_INPUTS));
        const QStringList files = found.entryList(QDir::Files);
        QVERIFY(!files.isEmpty());
        for (const QString &file : files) {
            QFile f(found.filePath(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray input = f.readAll();
            QTest::newRow(qPrintable(file)) << input;
        }
    }
    void runsClean()
    {
        QFETCH(QByteArray, answer);
        runHttpAnswerFuzzInput(answer);
        // The same answer in other pieces: a byte, a few, a line's worth, all at once.
        for (const quint8 piece : {0, 1, 2, 6, 63, 255}) {
            QByteArray again = answer;
            if (again.isEmpty())
                again.append(char(piece));
            else
                again[0] = char(piece);
            runHttpAnswerFuzzInput(again);
        }
    }
};

QTEST_GUILESS_MAIN(TestHttpAnswerFuzzReplay)
#include "tst_httpanswerfuzzreplay.moc"
