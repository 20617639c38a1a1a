/*
 * Checks how the window's mode and size are chosen, how a phone session is recognised and how a
 * size given as text is read. The static functions take the screen size and session names as
 * arguments, so their rows need no particular desktop. isPhoneSession() gives the kind of flag
 * that choose() takes, and parseSize() the kind of requested size. Only the last test applies a
 * placement to a real QWindow.
 */
#include "platform/window/WindowPlacement.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtTest>

// Where the window opens on a desktop, on a phone and when a size is asked for.
class TestWindowPlacement : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void choose_data();
    void choose();
    void phoneSession_data();
    void phoneSession();
    void parseSize_data();
    void parseSize();
    void applyLetsTheWindowShrinkToTheSmallestPage();
};

// An invalid QSize() means that no size was asked for, or that no screen is known. The rows fix
// the precedence: a requested size wins over everything, then a phone session or a phone-sized
// screen fills the screen, and otherwise the default of 480 x 800 applies.
void TestWindowPlacement::choose_data()
{
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("available");
    QTest::addColumn<bool>("phoneSession");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("size");
    const int windowed = WindowPlacement::Windowed;
    const int fill = WindowPlacement::FillScreen;
    QTest::newRow("desktop") << QSize() << QSize(1920, 1050) << false << windowed << QSize(480, 800);
    QTest::newRow("no screen known") << QSize() << QSize() << false << windowed << QSize(480, 800);
    // Only the side that doesn't fit is reduced: the height drops from 800 to 740 and the width
    // stays 480.
    QTest::newRow("laptop lower than the window")
        << QSize() << QSize(1366, 740) << false << windowed << QSize(480, 740);
    // The session flag is false here, so the small screen alone is enough to fill it.
    QTest::newRow("phone screen") << QSize() << QSize(360, 720) << false << fill << QSize(360, 720);
    // Turned sideways, the screen is wider than the default window but only 360 high, and it still
    // counts as a phone.
    QTest::newRow("phone screen in landscape")
        << QSize() << QSize(720, 360) << false << fill << QSize(720, 360);
    // The reverse case: the default window would fit easily on this screen, so the flag alone
    // decides.
    QTest::newRow("phone shell on a large screen")
        << QSize() << QSize(1080, 2160) << true << fill << QSize(1080, 2160);
    QTest::newRow("asked for on a phone") << QSize(640, 360) << QSize(360, 720) << true << windowed
                                          << QSize(640, 360);
    // A requested size is kept even beyond an 800 x 600 screen, unlike the default, which is cut
    // to fit.
    QTest::newRow("asked for larger than the screen")
        << QSize(1280, 800) << QSize(800, 600) << false << windowed << QSize(1280, 800);
}

void TestWindowPlacement::choose()
{
    QFETCH(QSize, requested);
    QFETCH(QSize, available);
    QFETCH(bool, phoneSession);
    QFETCH(int, mode);
    QFETCH(QSize, size);
    const WindowPlacement placement = WindowPlacement::choose(requested, available, phoneSession);
    // The mode travels through the data table as an int, so the enum is converted before
    // comparing.
    QCOMPARE(int(placement.mode), mode);
    QCOMPARE(placement.size, size);
}

void TestWindowPlacement::phoneSession_data()
{
    QTest::addColumn<QByteArray>("currentDesktop");
    QTest::addColumn<QByteArray>("plasmaPlatform");
    QTest::addColumn<bool>("phone");
    // The desktop name is a colon-separated list, and a match may stand at any place in it and in
    // any case.
    QTest::newRow("phone shell") << QByteArray("Phosh:GNOME") << QByteArray() << true;
    QTest::newRow("phone shell, lower case") << QByteArray("GNOME:phosh") << QByteArray() << true;
    // The desktop name is KDE in this row and the next, so the platform value has to tell the
    // handset from the desktop.
    QTest::newRow("plasma on a handset") << QByteArray("KDE") << QByteArray("phone:handset") << true;
    QTest::newRow("plasma on a desktop") << QByteArray("KDE") << QByteArray("desktop") << false;
    QTest::newRow("gnome") << QByteArray("ubuntu:GNOME") << QByteArray() << false;
    // Entries are compared whole; a search for part of a name would wrongly accept this one.
    QTest::newRow("a name that only contains it") << QByteArray("Phoshish") << QByteArray() << false;
    QTest::newRow("nothing set") << QByteArray() << QByteArray() << false;
}

void TestWindowPlacement::phoneSession()
{
    QFETCH(QByteArray, currentDesktop);
    QFETCH(QByteArray, plasmaPlatform);
    QFETCH(bool, phone);
    QCOMPARE(WindowPlacement::isPhoneSession(currentDesktop, plasmaPlatform), phone);
}

void TestWindowPlacement::parseSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    // An invalid QSize() in the second column marks a text that must be refused.
    QTest::newRow("phone") << "360x640" << QSize(360, 640);
    QTest::newRow("landscape") << "640x360" << QSize(640, 360);
    QTest::newRow("large") << "1280x800" << QSize(1280, 800);
    // Each side must be at least 360. Here 359 fails on the width, and in the next row on the
    // height.
    QTest::newRow("narrower than the smallest page") << "359x640" << QSize();
    QTest::newRow("lower than the smallest page") << "640x359" << QSize();
    QTest::newRow("too large") << "10001x800" << QSize();
    // The format is strict: a lower-case x, two sides and no surrounding blanks, which aren't
    // trimmed.
    QTest::newRow("upper-case X") << "360X640" << QSize();
    QTest::newRow("blanks") << " 360x640" << QSize();
    QTest::newRow("one side") << "360" << QSize();
    QTest::newRow("negative") << "-360x640" << QSize();
    QTest::newRow("empty") << "" << QSize();
}

void TestWindowPlacement::parseSize()
{
    QFETCH(QString, text);
    QFETCH(QSize, size);
    QString error;
    const std::optional<QSize> parsed = WindowPlacement::parseSize(text, &error);
    // A refused text gives no value, which value_or() turns into the invalid size used in the
    // table.
    QCOMPARE(parsed.value_or(QSize()), size);
    // Ties the message to the result: it is set exactly when the text is refused, including for an
    // empty text.
    QCOMPARE(error.isEmpty(), size.isValid());
}

void TestWindowPlacement::applyLetsTheWindowShrinkToTheSmallestPage()
{
    QWindow window;
    WindowPlacement{WindowPlacement::Windowed, QSize(480, 800)}.apply(&window);
    // apply() also shows the window; the test makes no call of its own to do so.
    QVERIFY(window.isVisible());
    QCOMPARE(window.size(), QSize(480, 800));
    // The same lower limit that parseSize() enforces, so any size it accepts can be applied.
    QCOMPARE(window.minimumSize(), QSize(360, 360));
    // The desktop's window is no longer fixed: it takes other sizes.
    // (Qt's largest window size, 2^24 - 1 each way.)
    QCOMPARE(window.maximumSize(), QSize((1 << 24) - 1, (1 << 24) - 1));
    // A window system may carry out a resize later, so the comparison is retried until it holds or
    // times out.
    window.resize(1280, 800);
    QTRY_COMPARE(window.size(), QSize(1280, 800));
}

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
