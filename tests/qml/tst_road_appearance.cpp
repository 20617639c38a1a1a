/*
 * Puts a settings portal of its own on the session bus, starts the app against it and checks that
 * the window follows the portal's color scheme with readable texts on each page visited. All tests
 * share one portal and one running app, and they run in the order they are declared: each starts
 * on the page and in the sign-in state the one before left. checkPage does the main work, changing
 * the scheme, waiting for the model and the window, then measuring a grabbed image.
 */
#include "AppHarness.h"
#include "AppRunner.h"
#include "ContrastCheck.h"
#include "DemoSchoolService.h"
#include "Tovalin.h"
#include "model/Appearance.h"
#include "platform/device/ColorSchemePortal.h"
#include "platform/device/DesktopDeviceServices.h"
#include "platform/navigation/TabbedViewNavigator.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// The desktop's settings portal as a test sets it: one color-scheme value, read and changed.
class StandInPortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // A named connection makes the portal a bus client apart from the process's default session
    // connection, although both live in one process.
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                         QStringLiteral("portal"));
    // What Read answers. Set directly before start(); later changes go through change() so that a
    // signal goes out too.
    uint scheme = ColorSchemePortal::PreferLight;

    // The object is registered before the service name, so whoever sees the name appear finds the
    // object ready. False also when another process owns the name.
    bool start()
    {
        return bus.registerObject(ColorSchemePortal::kPath, this, QDBusConnection::ExportScriptableSlots)
               && bus.registerService(ColorSchemePortal::kService);
    }
    void change(uint value)
    {
        // Stored before the signal is sent, so a listener that asks Read in response gets the new
        // value. The signal goes out even when the value is the same.
        scheme = value;
        QDBusMessage signal = QDBusMessage::createSignal(
            ColorSchemePortal::kPath, ColorSchemePortal::kInterface, QStringLiteral("SettingChanged"));
        // QDBusVariant makes the argument a D-Bus variant instead of a bare unsigned integer. It
        // is wrapped once here, twice in Read.
        signal << ColorSchemePortal::kNamespace << ColorSchemePortal::kKey
               << QVariant::fromValue(QDBusVariant(scheme));
        bus.send(signal);
    }

public Q_SLOTS:
    // As the portal's first version answers: the value in a variant in a variant.
    Q_SCRIPTABLE QDBusVariant Read(const QString &ns, const QString &key)
    {
        // Other settings get a string in the same nesting, not a D-Bus error.
        if (ns != ColorSchemePortal::kNamespace || key != ColorSchemePortal::kKey)
            return QDBusVariant(QVariant::fromValue(QDBusVariant(QString())));
        return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme)));
    }
};

// Light and dark in the real window against the demo school: the system's preference read
// from the portal and followed as it changes, forced under 字体调整, and every page's texts
// legible in both.
class RoadAppearance : public QObject
{
    Q_OBJECT

    StandInPortal m_portal;
    // Declared after the portal and so destroyed before it: the portal outlives the app.
    AppHarness m_app;

    bool isDark() const
    {
        // Judged by the colour the window really has, apart from what Appearance reports: #121212
        // has a lightness of about 0.07 and is dark, white has 1.0.
        const QColor bg = m_app.window()->color();
        return bg.lightnessF() < 0.5;
    }
    // Switches the system to dark or light and back, checking the page's texts in each.
    void checkPage(const QString &page)
    {
        m_app.settle();
        // A toast left from an earlier step would be measured as part of this page.
        QTRY_VERIFY_WITH_TIMEOUT(m_app.toast().isEmpty(), 5000);
        // Dark comes last, so each checked page leaves the system preferring dark.
        for (uint scheme : {ColorSchemePortal::PreferLight, ColorSchemePortal::PreferDark}) {
            m_portal.change(scheme);
            const bool dark = scheme == ColorSchemePortal::PreferDark;
            QTRY_COMPARE(Appearance::instance()->dark(), dark);
            QTRY_COMPARE(isDark(), dark);
            QTest::qWait(250); // the controls' colour transitions
            const QString name = page + (dark ? QStringLiteral("-dark") : QStringLiteral("-light"));
            m_app.shot(QStringLiteral("appearance-") + name, 0);
            const QStringList faint =
                ContrastCheck::faintTexts(m_app.window(), m_app.window()->grabWindow());
            QVERIFY2(faint.isEmpty(), qPrintable(name + ": " + faint.join(u"; ")));
        }
    }
    void open(const QString &label, const QString &page)
    {
        QVERIFY(m_app.clickLabel(label));
        m_app.settle();
        QTest::qWait(300);
        checkPage(page);
    }
    void back()
    {
        m_app.key(Qt::Key_Escape);
        m_app.settle();
        QTest::qWait(300);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Without the private bus the portal's name would be claimed on the user's own session. A
        // skip here skips every test of the class.
        if (!qEnvironmentVariableIsSet("TOVALIN_PRIVATE_BUS"))
            QSKIP("needs the private session bus of tools/run-with-session-bus.sh");
        // Set before the app starts and without a signal, so the app can learn of it only by
        // reading.
        m_portal.scheme = ColorSchemePortal::PreferDark;
        QVERIFY(m_portal.start());
        QVERIFY(m_app.start([](DemoSchoolService *demo) { demo->setOfferUpdate(false); }));
        QVERIFY(m_app.waitPastSplash());
    }

    void theSystemsPreferenceIsReadAtStart()
    {
        // The portal said dark before the window was made.
        QTRY_VERIFY(Appearance::instance()->dark());
        QTRY_VERIFY(isDark());
    }

    void theSignInPagesReadInBoth()
    {
        checkPage(QStringLiteral("sign-in"));
        open(QStringLiteral("忘记密码？"), QStringLiteral("forgotten-password"));
        back();
    }

    void theReadingPagesReadInBoth()
    {
        QVERIFY(m_app.type(QStringLiteral("txt_user"), QStringLiteral("parent03")));
        QVERIFY(m_app.type(QStringLiteral("txt_psw"), QStringLiteral("111111")));
        QVERIFY(m_app.click(QStringLiteral("signInButton")));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.isShown(QStringLiteral("feedList")), 15000);
        QTest::qWait(1500); // the thumbnails come in
        checkPage(QStringLiteral("feed"));
        QVERIFY(m_app.click(QStringLiteral("postRow0")));
        QTRY_VERIFY(m_app.isShown(QStringLiteral("postElement")));
        QTest::qWait(800);
        checkPage(QStringLiteral("detail"));
        QVERIFY(m_app.click(QStringLiteral("commentButton")));
        m_app.settle();
        checkPage(QStringLiteral("comment"));
        // Twice, from the comment to the post and then to the feed, where the tabs can be reached.
        back();
        back();
        open(QStringLiteral("收藏"), QStringLiteral("favourites"));
        open(QStringLiteral("广场"), QStringLiteral("plaza"));
    }

    void theSettingsPagesReadInBoth()
    {
        open(QStringLiteral("更多"), QStringLiteral("more"));
        for (const char *row : {"账户信息", "消息设置", "意见反馈", "关于"}) {
            open(QString::fromUtf8(row), QString::fromUtf8(row));
            back();
        }
        // Opened last and not left: the next test clicks the appearance buttons on this page.
        open(QStringLiteral("字体调整"), QStringLiteral("font-size"));
    }

    void aChoiceOfTheParentOverridesTheSystem()
    {
        m_portal.change(ColorSchemePortal::PreferLight);
        QTRY_VERIFY(!isDark());
        QVERIFY(m_app.click(QStringLiteral("appearance2"))); // 深色
        QTRY_VERIFY(isDark());
        // The system is light already; the repeated signal alone must not undo the parent's
        // choice.
        m_portal.change(ColorSchemePortal::PreferLight);
        // A fixed wait, because the check is that nothing changes; a polling one would pass at
        // once.
        QTest::qWait(300);
        QVERIFY2(isDark(), "a forced dark stays dark whatever the system says");
        QVERIFY(m_app.click(QStringLiteral("appearance1"))); // 浅色
        QTRY_VERIFY(!isDark());
        m_portal.change(ColorSchemePortal::PreferDark);
        QTest::qWait(300);
        QVERIFY(!isDark());
        // Following the system again must take up the dark announced while light was forced, with
        // no new signal.
        QVERIFY(m_app.click(QStringLiteral("appearance0"))); // 跟随系统
        QTRY_VERIFY(isDark());
        // The choice is kept for the next start.
        QVERIFY(QFile::exists(m_app.profile() + QStringLiteral("/profile/Tovalin.look")));
    }

    void aToastReadsInBoth()
    {
        for (uint scheme : {ColorSchemePortal::PreferLight, ColorSchemePortal::PreferDark}) {
            m_portal.change(scheme);
            QTRY_COMPARE(isDark(), scheme == ColorSchemePortal::PreferDark);
            m_app.runner()->device()->showToast(QStringLiteral("意见反馈发送成功！"));
            QTRY_VERIFY(!m_app.toast().isEmpty());
            QTest::qWait(300);
            const QStringList faint =
                ContrastCheck::faintTexts(m_app.window(), m_app.window()->grabWindow());
            QVERIFY2(faint.isEmpty(), qPrintable(faint.join(u"; ")));
            // The toast has to be gone before the next scheme, or the second round could measure
            // the old one.
            QTRY_VERIFY_WITH_TIMEOUT(m_app.toast().isEmpty(), 6000);
        }
    }
};

QTEST_MAIN(RoadAppearance)
#include "tst_road_appearance.moc"
