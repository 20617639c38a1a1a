/*
 * Checks SystemPackages::owns() against a small package database built on disk, so the machine's
 * own database plays no part. A row gives the name and text of one list file, a file to ask about
 * and the expected answer; the test lays out a temporary folder, writes the list and asks. The
 * folder is made anew for each row, so no row depends on another. A separate test covers a list
 * above the size limit.
 */
#include "platform/device/SystemPackages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Whether the package manager installed a file, read from a package database of the test's
// own in the layout of Debian's.
class TestSystemPackages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ownsTheFilesItsListNames_data();
    void ownsTheFilesItsListNames();
    void anOversizedListIsNotRead();
};

namespace {
// True only if the file opened and took the full byte count. The file is closed on return, so the
// code under test reads complete contents, and an existing file is overwritten.
bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
} // namespace

void TestSystemPackages::ownsTheFilesItsListNames_data()
{
    // ROOT stands for the test's folder, in which usr/bin/tovalin and others/tovalin exist.
    QTest::addColumn<QString>("listName");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("owned");
    // With a root of /tmp/t the fourth line becomes /tmp/t/usr/bin/tovalin, the entry that the
    // matching rows rely on.
    const QString usual = "/.\nROOT/usr\nROOT/usr/bin\nROOT/usr/bin/tovalin\nROOT/usr/share/doc\n";
    QTest::newRow("listed") << "tovalin.list" << usual << "usr/bin/tovalin" << true;
    QTest::newRow("listed for one architecture")
        << "tovalin:arm64.list" << usual << "usr/bin/tovalin" << true;
    // bin-link points to usr/bin, so the path asked about differs in text from the listed one
    // while naming the same file.
    QTest::newRow("started through a link")
        << "tovalin.list" << usual << "bin-link/tovalin" << true;
    QTest::newRow("listed through a link") << "tovalin.list"
                                           << "ROOT/bin-link/tovalin\n"
                                           << "usr/bin/tovalin" << true;
    QTest::newRow("without a last newline") << "tovalin.list"
                                            << "ROOT/usr/bin/tovalin"
                                            << "usr/bin/tovalin" << true;
    // The copy has the same name and the same bytes as the listed file, so only its place can tell
    // them apart.
    QTest::newRow("a copy elsewhere") << "tovalin.list" << usual << "others/tovalin" << false;
    QTest::newRow("another package's file")
        << "tovalin-tools.list" << usual << "usr/bin/tovalin" << false;
    // Both this list name and the one before it begin with "tovalin"; a plain prefix match on the
    // package name would wrongly accept them.
    QTest::newRow("a package of a longer name")
        << "tovalinx.list" << usual << "usr/bin/tovalin" << false;
    QTest::newRow("no list") << ""
                             << ""
                             << "usr/bin/tovalin" << false;
    QTest::newRow("an empty list") << "tovalin.list"
                                   << ""
                                   << "usr/bin/tovalin" << false;
    QTest::newRow("a relative line") << "tovalin.list"
                                     << "usr/bin/tovalin\n"
                                     << "usr/bin/tovalin" << false;
    QTest::newRow("a file that is not there") << "tovalin.list" << usual << "usr/bin/gone" << false;
}

void TestSystemPackages::ownsTheFilesItsListNames()
{
    QFETCH(QString, listName);
    QFETCH(QString, list);
    QFETCH(QString, file);
    QFETCH(bool, owned);
    QTemporaryDir root;
    QDir dir(root.path());
    QVERIFY(dir.mkpath("usr/bin") && dir.mkpath("others") && dir.mkpath("info"));
    QVERIFY(write(dir.filePath("usr/bin/tovalin"), "app"));
    QVERIFY(write(dir.filePath("others/tovalin"), "app"));
    QVERIFY(QFile::link(dir.filePath("usr/bin"), dir.filePath("bin-link")));
    if (!listName.isEmpty()) {
        QString text = list;
        QVERIFY(
            write(dir.filePath("info/" + listName), text.replace("ROOT", root.path()).toUtf8()));
    }
    QCOMPARE(SystemPackages::owns("tovalin", dir.filePath(file), dir.filePath("info")), owned);
}

void TestSystemPackages::anOversizedListIsNotRead()
{
    QTemporaryDir root;
    QDir dir(root.path());
    QVERIFY(dir.mkpath("info"));
    QVERIFY(write(dir.filePath("tovalin"), "app"));
    const QByteArray line = dir.filePath("tovalin").toUtf8() + '\n';
    // The padding alone fills the limit, so the line in front pushes the list over it. That line
    // would match, so a reader that merely cut the list short would still find it and fail the
    // next check.
    QByteArray big(SystemPackages::kMaxListBytes, '\n');
    QVERIFY(write(dir.filePath("info/tovalin.list"), line + big));
    QVERIFY(!SystemPackages::owns("tovalin", dir.filePath("tovalin"), dir.filePath("info")));
    // The same line without the padding is accepted, which shows that the size alone caused the
    // refusal.
    QVERIFY(write(dir.filePath("info/tovalin.list"), line));
    QVERIFY(SystemPackages::owns("tovalin", dir.filePath("tovalin"), dir.filePath("info")));
}

QTEST_GUILESS_MAIN(TestSystemPackages)
#include "tst_systempackages.moc"
