/*
 * Runs the built executable on the offscreen platform in its screenshot mode and judges it by its
 * exit code, its messages and the saved picture. Each run gets a temporary profile that also holds
 * the picture, so nothing carries over between runs. The message pattern put in the environment is
 * what lets qmlWarnings take the printed lines apart again, so the two must change together. One
 * test looks at what the default window shows, the other at the picture's size for given window
 * sizes and scales, including sizes the app has to refuse.
 */
#include "QmlWarnings.h"

#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The QML warnings among the lines the app printed with kPattern.
constexpr char kPattern[] = "%{type}|%{category}|%{file}|%{message}";
// Splits each line back into type, category, file and message, then rebuilds the log context that
// QmlWarnings judges. A message with a | in it gives more than four parts, which does no harm
// because only the first three are used and the whole line is reported. Lines with fewer parts,
// such as the later lines of a message with line breaks, are skipped.
QStringList qmlWarnings(const QByteArray &printed)
{
    QStringList found;
    for (const QByteArray &line : printed.split('\n')) {
        const QList<QByteArray> parts = line.split('|');
        if (parts.size() < 4)
            continue;
        const QtMsgType type = parts[0] == "warning"  ? QtWarningMsg
                               : parts[0] == "critical" ? QtCriticalMsg
                               : parts[0] == "fatal"    ? QtFatalMsg
                                                        : QtInfoMsg;
        // The context stores bare pointers into parts, so parts must outlive its use. The pattern
        // prints no line number or function, hence 0 and null.
        const QMessageLogContext context(parts[2].constData(), 0, nullptr, parts[1].constData());
        if (QmlWarnings::isQmlWarning(type, context))
            found.append(QString::fromUtf8(line));
    }
    return found;
}
} // namespace

// Starts the real app offscreen with a fresh profile and checks the picture of its window, and
// that it printed no QML warning on the way.
class TestWindowSmoke : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void windowDrawsTheTabsAfterTheSplash();
    void screenshotHasTheAskedSize_data();
    void screenshotHasTheAskedSize();
};

void TestWindowSmoke::windowDrawsTheTabsAfterTheSplash()
{
    const QString app = qEnvironmentVariable("TOVALIN_BUILD_DIR") + QStringLiteral("/bin/tovalin");
    QVERIFY2(QFile::exists(app), qPrintable(app));
    QTemporaryDir profile;
    const QString shot = profile.filePath(QStringLiteral("window.png"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QString::fromLatin1(kPattern));
    p.setProcessEnvironment(env);
    // Nothing listens on port 9: the silent update check fails quietly into a toast.
    p.start(app, {QStringLiteral("--profile"), profile.path(), QStringLiteral("--screenshot"), shot,
                  QStringLiteral("--school-port"), QStringLiteral("9")});
    // Also false when the executable could not be started, so the exit code below belongs to a
    // real run.
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QStringList warnings = qmlWarnings(p.readAllStandardError());
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    const QImage image(shot);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(480, 800));
    // Every seventh pixel each way is enough: 69 columns by 115 rows, 7935 samples of a 480x800
    // picture. A window filled with one colour would give a single entry.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y));
    QVERIFY2(colours.size() > 8, "the window is blank");
    // Past the splash: the tab bar's light background shows at the bottom.
    const QColor bottom = image.pixelColor(image.width() / 2, image.height() - 5);
    QVERIFY(bottom.lightness() > 200);
}

void TestWindowSmoke::screenshotHasTheAskedSize_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QSize>("pixels");
    QTest::newRow("phone") << "360x640" << "1" << 0 << QSize(360, 640);
    QTest::newRow("landscape") << "640x360" << "1" << 0 << QSize(640, 360);
    // The size is in logical pixels and the picture in device pixels, so 360x720 at scale 2 is
    // saved as 720x1440.
    QTest::newRow("phone at ratio 2") << "360x720" << "2" << 0 << QSize(720, 1440);
    // The refused rows carry an empty QSize that is never compared, because the test returns
    // before the size check.
    QTest::newRow("below the smallest") << "320x480" << "1" << 1 << QSize();
    QTest::newRow("not a size") << "360-640" << "1" << 1 << QSize();
}

void TestWindowSmoke::screenshotHasTheAskedSize()
{
    QFETCH(QString, size);
    QFETCH(QString, scale);
    QFETCH(int, exitCode);
    QFETCH(QSize, pixels);
    const QString app = qEnvironmentVariable("TOVALIN_BUILD_DIR") + QStringLiteral("/bin/tovalin");
    QTemporaryDir profile;
    const QString shot = profile.filePath(QStringLiteral("window.png"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QString::fromLatin1(kPattern));
    p.setProcessEnvironment(env);
    p.start(app, {QStringLiteral("--profile"), profile.path(), QStringLiteral("--screenshot"), shot,
                  QStringLiteral("--screenshot-delay"), QStringLiteral("200"),
                  QStringLiteral("--window-size"), size, QStringLiteral("--school-port"),
                  QStringLiteral("9")});
    QVERIFY(p.waitForFinished(60000));
    const QByteArray printed = p.readAllStandardError();
    QCOMPARE(p.exitCode(), exitCode);
    // A refusal has to name the option at fault and leave no picture behind.
    if (exitCode != 0) {
        QVERIFY2(printed.contains("--window-size"), printed.constData());
        QVERIFY(!QFile::exists(shot));
        return;
    }
    const QStringList warnings = qmlWarnings(printed);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    // A missing or unreadable picture loads as a null image of size 0x0, so it fails here too.
    QCOMPARE(QImage(shot).size(), pixels);
}

QTEST_GUILESS_MAIN(TestWindowSmoke)
#include "tst_window_smoke.moc"
