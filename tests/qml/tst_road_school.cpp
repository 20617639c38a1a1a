/*
 * Takes the app from a default school address where nothing listens to a signed-in session at the
 * demo school. The test slots run in the order they are declared and share one m_app, so each
 * begins on the page the one before it left. The first proves that sign-in fails, the second
 * replaces the school's address, and the third signs in without typing a name or password, relying
 * on what was entered earlier. Pages are recognised by the class of the active view, elements by
 * object name or action text.
 */
#include "AppHarness.h"
#include "DemoSchoolService.h"
#include "Tovalin.h"
#include "model/AppConfig.h"
#include "platform/navigation/TabbedViewNavigator.h"
#include "platform/remoting/ClientFault.h"
#include "view/login/LoginView.h"
#include "view/login/SchoolSettingView.h"
#include "view/main/firstview/TovFirstView.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QtTest>

namespace {
// Milliseconds. An upper bound, not a pause: the QTRY macros go on as soon as their condition
// holds.
constexpr int kWait = 8000;
} // namespace

// An installed app whose school is not the build's default, in the real window: the sign-in
// says at once that the school cannot be reached, the parent enters the school's address with
// the keyboard alone, and signs in there.
class RoadSchool : public QObject
{
    Q_OBJECT

    AppHarness m_app;

    QQuickWindow *window() const { return m_app.window(); }
    QQuickItem *focused() const { return window()->activeFocusItem(); }
    View *activeView() const { return m_app.shell()->tabs()->activeView(); }
    // qobject_cast gives null for a null view as well as for another class, so this is false while
    // no view is active.
    template<class T> bool shows() const { return qobject_cast<T *>(activeView()) != nullptr; }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The short wait after the key runs the event loop, so that a focus change is in place
        // before focused() is read.
        QTest::keyClick(window(), key, modifiers);
        QTest::qWait(20);
    }
    static QString actionText(QQuickItem *item)
    {
        // A null item, or one without a viewAction, ends as an empty string, so the caller may
        // pass whatever has the focus.
        QObject *action = item ? item->property("viewAction").value<QObject *>() : nullptr;
        return action ? action->property("text").toString() : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Port 0 lets the system pick a free port. Once the probe is closed nothing listens there,
        // so a connection is refused instead of hanging until a timeout.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 dead = probe.serverPort();
        probe.close();
        m_app.setDefaultSchoolPort(dead);
        QVERIFY(m_app.start([](DemoSchoolService *demo) { demo->setOfferUpdate(false); }));
        QVERIFY(m_app.waitPastSplash());
        QTRY_VERIFY_WITH_TIMEOUT(shows<LoginView>(), kWait);
        m_app.settle();
    }

    void unreachableSchoolIsSaidAtOnce()
    {
        QQuickItem *notice = m_app.find(QStringLiteral("schoolNotice"));
        QVERIFY(notice && m_app.isShown(QStringLiteral("schoolNotice")));
        QCOMPARE(notice->property("text").toString(), LoginView::kNotEncrypted());
        QVERIFY(m_app.type(QStringLiteral("txt_user"), QStringLiteral("parent01")));
        QVERIFY(m_app.type(QStringLiteral("txt_psw"), QStringLiteral("123456")));
        QVERIFY(m_app.click(QStringLiteral("signInButton")));
        const QString unreachable =
            remoting::ClientFault::make(remoting::ClientFault::NoConnection, QString()).faultString;
        QTRY_VERIFY_WITH_TIMEOUT(m_app.toastsSeen().contains(unreachable), kWait);
        auto *view = qobject_cast<LoginView *>(activeView());
        QVERIFY(view && !view->loginBIC());
        m_app.shot(QStringLiteral("school-01-unreachable"));
    }

    void schoolAddressWithTheKeyboard()
    {
        // The school switch is on the action bar, in the focus chain.
        for (int i = 0; i < 16 && actionText(focused()) != QStringLiteral("切换学校"); ++i)
            press(Qt::Key_Tab);
        // The loop gives up after 16 Tabs, so a switch that cannot be reached by keyboard fails
        // here.
        QCOMPARE(actionText(focused()), QStringLiteral("切换学校"));
        press(Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(shows<SchoolSettingView>(), kWait);
        m_app.settle();
        QTRY_COMPARE(focused() ? focused()->objectName() : QString(),
                     QStringLiteral("txt_address"));
        m_app.shot(QStringLiteral("school-02-address"));

        // Not a web address: said so, and the page stays.
        m_app.clearToasts();
        // The toasts were cleared just before, so the match below belongs to this entry.
        QVERIFY(m_app.type(QStringLiteral("txt_address"), QStringLiteral("school.example.cn")));
        press(Qt::Key_Return);
        QTRY_VERIFY(m_app.toastsSeen().contains(SchoolSettingView::kNoScheme()));
        QVERIFY(shows<SchoolSettingView>());

        // The demo school's address: checked against the school, kept, and back to sign in.
        const QString root = m_app.demo()->baseUrl();
        QVERIFY(m_app.type(QStringLiteral("txt_address"), root));
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(shows<LoginView>(), kWait);
        QTRY_VERIFY(m_app.toastsSeen().contains(SchoolSettingView::kSaved()));
        // The configuration and the user record each hold the service address; both must be the
        // typed root followed by REMOTE_PATH.
        QCOMPARE(AppConfig::getInstance()->remotePrefix(), root + AppConfig::REMOTE_PATH);
        QCOMPARE(m_app.shell()->userSharedVO()->schoolRemoteUrl(), root + AppConfig::REMOTE_PATH);
        m_app.settle();
    }

    void signInAtTheEnteredSchool()
    {
        QVERIFY(m_app.click(QStringLiteral("signInButton")));
        // Arriving here shows that the entered address is in use, as the default port has no
        // listener.
        QTRY_VERIFY_WITH_TIMEOUT(shows<TovFirstView>(), kWait);
        m_app.settle();
        m_app.shot(QStringLiteral("school-03-feed"));
    }
};

QTEST_MAIN(RoadSchool)
#include "tst_road_school.moc"
