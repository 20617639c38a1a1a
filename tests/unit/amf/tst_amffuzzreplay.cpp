#include "AmfFuzzSeeds.h"
#include "AmfFuzzTarget.h"
#include "platform/amf/AmfCodec.h"

#include <QDir>
#include <QFile>
#include <QTest>

// The fuzz target run once over its seeds and over the inputs it found that once failed:
// the checks inside it abort, the sanitizer build catches the rest.
class TestAmfFuzzReplay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runsClean_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("reply");
        for (const auto &[name, bytes] : amfFuzzSeeds()) {
            const bool reply =
                name.contains(QLatin1String("reply")) && !name.contains(QLatin1String("error"));
            QTest::newRow(qPrintable(name)) << bytes << reply;
        }
        const QDir found(QStringLiteral(TOVALIN_FUZZ_REGRESSIONS));
        for (const QString &file : found.entryList(QDir::Files)) {
            QFile f(found.filePath(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QTest::newRow(qPrintable(QStringLiteral("found ") + file)) << f.readAll() << false;
        }
    }
    void runsClean()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, reply);
        // A seed that stopped being a reply would no longer lead the fuzzer anywhere.
        if (reply) {
            const amf::DecodedEnvelope d = amf::AmfCodec::decodeEnvelope(bytes);
            QVERIFY2(d.ok(), qPrintable(d.error));
        }
        runAmfFuzzInput(bytes);
    }
};

QTEST_GUILESS_MAIN(TestAmfFuzzReplay)
#include "tst_amffuzzreplay.moc"
