/*
 * Checks how a portal value becomes a colour scheme, and how the shared Appearance object turns a
 * saved mode and the system's preference into one dark flag. That object outlives each test, so
 * init puts it back to a known state before every row. The choice is stored in Tovalin.look in a
 * temporary folder, which the tests reload to stand for a new start or overwrite with bad
 * contents.
 */
#include "model/Appearance.h"
#include "platform/device/ColorSchemePortal.h"

#include <QDBusVariant>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Light or dark: what the portal's values mean, and how the parent's choice and the
// system's preference make the window's look, kept across starts.
class TestAppearance : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void init()
    {
        // Removed before load, so that no choice saved by an earlier row is read back.
        QFile::remove(m_dir.filePath(QStringLiteral("Tovalin.look")));
        Appearance::instance()->load(m_dir.path());
        Appearance::instance()->setSystemDark(false);
    }

    void portalValues_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("scheme");
        // Each call adds one D-Bus variant layer around the value.
        const auto wrap = [](const QVariant &v) { return QVariant::fromValue(QDBusVariant(v)); };
        QTest::newRow("dark") << QVariant(1u) << int(ColorSchemePortal::PreferDark);
        QTest::newRow("light") << QVariant(2u) << int(ColorSchemePortal::PreferLight);
        QTest::newRow("no preference") << QVariant(0u) << int(ColorSchemePortal::NoPreference);
        QTest::newRow("dark, as Read wraps it") << wrap(wrap(QVariant(1u)))
                                                << int(ColorSchemePortal::PreferDark);
        QTest::newRow("a value from a later version") << QVariant(7u)
                                                      << int(ColorSchemePortal::NoPreference);
        // QVariant could convert this text to the number 1, yet it must not count as dark.
        QTest::newRow("a text") << wrap(QStringLiteral("1")) << int(ColorSchemePortal::NoPreference);
        QTest::newRow("nothing") << QVariant() << int(ColorSchemePortal::NoPreference);
        // The innermost value is 1, but under five layers it is expected to count as no
        // preference, where two layers are still unwrapped.
        QTest::newRow("wrapped too deep") << wrap(wrap(wrap(wrap(wrap(QVariant(1u))))))
                                          << int(ColorSchemePortal::NoPreference);
    }
    void portalValues()
    {
        QFETCH(QVariant, value);
        QFETCH(int, scheme);
        QCOMPARE(int(ColorSchemePortal::fromValue(value)), scheme);
    }

    void choiceAndSystemMakeTheLook_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("systemDark");
        QTest::addColumn<bool>("dark");
        QTest::newRow("following a light system") << 0 << false << false;
        QTest::newRow("following a dark system") << 0 << true << true;
        QTest::newRow("light on a dark system") << 1 << true << false;
        QTest::newRow("dark on a light system") << 2 << false << true;
        QTest::newRow("an unknown choice follows the system") << 9 << true << true;
    }
    void choiceAndSystemMakeTheLook()
    {
        QFETCH(int, mode);
        QFETCH(bool, systemDark);
        QFETCH(bool, dark);
        Appearance *a = Appearance::instance();
        a->setSystemDark(systemDark);
        // Read after the system's preference is set and before the mode changes, so the spy counts
        // only what setMode causes. On a dark system, mode 1 turns true into false and one signal
        // is due; mode 0 leaves it true and none is.
        const bool before = a->dark();
        QSignalSpy changed(a, &Appearance::darkChanged);
        QVERIFY(a->setMode(mode));
        QCOMPARE(a->dark(), dark);
        QCOMPARE(changed.size(), before != dark ? 1 : 0);
        // Kept for the next start, which reads the same choice.
        a->setMode(0);
        // For modes 1 and 2 the step through 0 makes this a real change of value and not a repeat.
        a->setMode(mode);
        a->load(m_dir.path());
        // An unknown mode such as 9 must come back as 0.
        QCOMPARE(a->mode(), mode >= 0 && mode <= 2 ? mode : 0);
        QCOMPARE(a->dark(), dark);
    }

    void anUnreadableChoiceFollowsTheSystem_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("not JSON") << QByteArray("dark");
        QTest::newRow("unknown word") << QByteArray(R"({"mode":"sepia"})");
        // Valid JSON that names a known mode, so only its length of over 4096 bytes is a reason to
        // refuse it.
        QTest::newRow("too long") << QByteArray(R"({"mode":"dark","pad":")") + QByteArray(4096, ' ') + "\"}";
    }
    void anUnreadableChoiceFollowsTheSystem()
    {
        QFETCH(QByteArray, contents);
        QFile f(m_dir.filePath(QStringLiteral("Tovalin.look")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
        f.close();
        Appearance *a = Appearance::instance();
        a->setSystemDark(true);
        a->load(m_dir.path());
        // This check tells the too-long row apart: had its "dark" been accepted, dark() would be
        // true as well.
        QCOMPARE(a->mode(), int(Appearance::FollowSystem));
        QVERIFY(a->dark());
    }
};

QTEST_GUILESS_MAIN(TestAppearance)
#include "tst_appearance.moc"
