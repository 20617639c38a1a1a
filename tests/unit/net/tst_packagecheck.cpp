/*
 * Feeds archives, sound and damaged, to ZipDirectory and to the two checks of ContentCheck. A
 * small package is built once, and most rows are a fresh copy of its bytes with one field
 * overwritten at an offset that ZipBuilder noted while building. Each row says whether the bytes
 * pass as an archive and whether they pass as an app package, and checks() asks all three readers
 * about the same open buffer.
 */
#include "ZipBuilder.h"
#include "platform/net/ContentCheck.h"
#include "platform/net/ZipDirectory.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// Three entries of different sizes, so that each row below can damage the first, the middle or the
// last one.
ZipBuilder package()
{
    ZipBuilder zip;
    zip.entries = {{"AndroidManifest.xml", QByteArray(300, 'm')},
                   {"classes.dex", QByteArray(2000, 'd')},
                   {"res/drawable/icon.png", QByteArray(500, 'p')}};
    return zip;
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated.
QByteArray noise(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator gen(17);
    for (char &c : bytes)
        c = char(gen.bounded(256));
    return bytes;
}

// Overwrites in place without changing the length, so the offsets noted by the builder stay true.
// The part has to fit before the end of the bytes.
void put(QByteArray &bytes, qsizetype at, const QByteArray &part)
{
    bytes.replace(at, part.size(), part);
}

} // namespace

// What passes for an update package: a whole ZIP archive, read through its directory down to
// each entry's local header, with the app's manifest at its top. Anything that only starts and
// ends like an archive is refused.
class TestPackageCheck : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void checks_data();
    void checks();
};

void TestPackageCheck::checks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("archive");
    QTest::addColumn<bool>("appPackage");

    ZipBuilder zip = package();
    // The offsets in zip, such as directory and localHeaders, describe these bytes and are read
    // only after this call.
    const QByteArray whole = zip.build();
    QTest::newRow("a package") << whole << true << true;
    {
        ZipBuilder z = package();
        // The comment holds the signature of an end record, so a search from the back meets a
        // false one before the real one.
        z.comment = "PK\x05\x06 in the comment";
        z.gap = noise(4096); // where a signing block sits
        QTest::newRow("with a signing block and a comment") << z.build() << true << true;
    }
    {
        ZipBuilder z = package();
        z.zip64End = true;
        QTest::newRow("with a 64-bit end record") << z.build() << true << true;
    }
    {
        ZipBuilder z;
        // A whole archive, but a manifest inside a folder does not make it a package.
        z.entries = {{"classes.dex", "code"}, {"res/AndroidManifest.xml", "m"}};
        QTest::newRow("an archive without the manifest at its top") << z.build() << true << false;
    }
    {
        // The magic, a megabyte of noise and an end record of an empty archive, which points
        // either at the start or at itself.
        QByteArray end = ZipBuilder::u32(0x06054b50) + QByteArray(18, '\0');
        const QByteArray body = QByteArray("PK\x03\x04", 4) + noise(1 << 20);
        // The record's offset is 0, so an empty directory at the start would not reach the record
        // a megabyte later.
        QTest::newRow("magic, noise and an end record") << body + end << false << false;
        // Offset 16 of the end record holds the start of the directory. Pointing at the record
        // itself makes an empty directory that ends where it should: a valid archive with no
        // entries, and so no package.
        put(end, 16, ZipBuilder::u32(quint32(body.size())));
        QTest::newRow("magic, noise and an empty directory") << body + end << true << false;
    }
    QTest::newRow("nothing") << QByteArray() << false << false;
    QTest::newRow("cut short by a byte") << whole.chopped(1) << false << false;
    // Loses the directory and the end record, while the entries stay whole.
    QTest::newRow("cut before the directory") << whole.left(zip.directory) << false << false;

    // Taken anew from whole before each change, so each row has a single fault.
    QByteArray b = whole;
    // A local header has 30 fixed bytes before the name, so its signature goes too.
    put(b, zip.localHeaders.at(1), noise(30));
    QTest::newRow("an entry's local header is noise") << b << false << false;
    b = whole;
    // The name starts 30 bytes into the local header. The new one has the same 19 characters, so
    // only the comparison with the directory's name can tell.
    put(b, zip.localHeaders.at(0) + 30, "AndroidManifest.xmm");
    QTest::newRow("local header under another name") << b << false << false;
    b = whole;
    // Offset 8 of a local header is the compression method; the directory keeps the old one.
    put(b, zip.localHeaders.at(2) + 8, ZipBuilder::u16(8));
    QTest::newRow("local header with another method") << b << false << false;
    b = whole;
    // Offset 42 of a directory entry says where its local header starts. Seven bytes on, there is
    // no signature.
    put(b, zip.directoryEntries.at(1) + 42, ZipBuilder::u32(quint32(zip.localHeaders.at(1) + 7)));
    QTest::newRow("directory points between headers") << b << false << false;
    b = whole;
    put(b, zip.directoryEntries.at(2) + 42, ZipBuilder::u32(quint32(zip.directory + 4)));
    QTest::newRow("directory points into itself") << b << false << false;
    b = whole;
    // Offset 20 of a directory entry is the compressed size. Raised from 300 to 2400, the first
    // entry's data would reach over the second one's header.
    put(b, zip.directoryEntries.at(0) + 20, ZipBuilder::u32(2400));
    QTest::newRow("an entry's data overlaps the next") << b << false << false;
    b = whole;
    // The last entry has 500 bytes and the directory follows it, so a megabyte cannot fit.
    put(b, zip.directoryEntries.at(2) + 20, ZipBuilder::u32(1 << 20));
    QTest::newRow("an entry's data runs into the directory") << b << false << false;
    b = whole;
    // The record counts the entries twice, for this disk and in total. Both are changed, so they
    // agree with each other but not with the three entries present.
    put(b, zip.endRecord + 8, ZipBuilder::u16(4) + ZipBuilder::u16(4));
    QTest::newRow("end record counts more entries than there are") << b << false << false;
    b = whole;
    put(b, zip.endRecord + 8, ZipBuilder::u16(2) + ZipBuilder::u16(2));
    QTest::newRow("end record counts fewer entries than there are") << b << false << false;
    b = whole;
    // The directory's size stays as it was, so its end moves to 10 bytes before the end record.
    put(b, zip.endRecord + 16, ZipBuilder::u32(quint32(zip.directory - 10)));
    QTest::newRow("directory does not end at the end record") << b << false << false;
    b = whole;
    put(b, zip.endRecord + 4, ZipBuilder::u16(1));
    QTest::newRow("split over disks") << b << false << false;
    b = whole;
    // Offset 28 of a directory entry is the length of its name, here set to 65535.
    put(b, zip.directoryEntries.at(1) + 28, ZipBuilder::u16(0xFFFF));
    QTest::newRow("a name running past the directory") << b << false << false;
    b = whole;
    put(b, zip.endRecord + 20, ZipBuilder::u16(3));
    QTest::newRow("end record's comment longer than what follows") << b << false << false;
}

void TestPackageCheck::checks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, archive);
    QFETCH(bool, appPackage);
    QBuffer file(&bytes);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The three readers get the same device with no seek between them, so none may rely on where
    // the one before left it.
    const ZipDirectory zip = ZipDirectory::read(file);
    QVERIFY2(zip.ok() == archive, qPrintable(zip.error));
    QCOMPARE(ContentCheck::isZipArchive(file), archive);
    QCOMPARE(ContentCheck::isAndroidPackage(file), appPackage);
    // Every row that passes as a package is built from the same three entries.
    if (archive && appPackage)
        QCOMPARE(zip.entries.size(), 3);
}

QTEST_GUILESS_MAIN(TestPackageCheck)
#include "tst_packagecheck.moc"
