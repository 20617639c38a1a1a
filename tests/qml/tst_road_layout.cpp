/*
 * Drives one running app through a table of pages, and for each page opens it, measures it at
 * every listed window size and puts the window and any pop-up back. The rows share that app and
 * its state: they must run in table order, because the early ones need the signed-out screens and
 * the sign-in busy pop-up is what signs in for all that follow. Waits are polls with a time limit
 * rather than fixed sleeps. Layout problems are gathered across the sizes and reported together,
 * after the page has been closed.
 */
#include "AppHarness.h"
#include "DemoSchoolService.h"
#include "LayoutAudit.h"
#include "Tovalin.h"
#include "model/vo/MsgBlog.h"
#include "platform/navigation/TabbedViewNavigator.h"
#include "platform/navigation/ViewMenu.h"
#include "platform/navigation/ViewNavigator.h"
#include "view/login/LoginView.h"
#include "view/main/firstview/TovFirstView.h"
#include "view/main/firstview/TovInfoView.h"
#include "view/main/more/info/InfoSettingView.h"
#include "view/util/components/AlertPopupView.h"
#include "view/util/components/AppUpdateView.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {
// Milliseconds. The waits poll and end as soon as their condition holds, so a passing step seldom
// takes this long, while a page that keeps a layout problem spends all of it at each size.
constexpr int kWait = 10000;
// A finger's pad covers about 7 mm, some 40 logical pixels at the 160 dpi the pages are
// designed for; Material draws its controls at 48, which this leaves room under.
constexpr qreal kSmallestTouchTarget = 40;
} // namespace

// Every page of the app, in the real window against the demo school, at phone and desktop
// sizes in both orientations: no visible control or text lies outside the window or over
// another, no text is cut, and every touch target is at least 40 x 40. The sizes come from
// TOVALIN_LAYOUT_SIZES; the device pixel ratio from QT_SCALE_FACTOR.
class RoadLayout : public QObject
{
    Q_OBJECT

    AppHarness m_app;
    // Filled once by initTestCase and then only read. The order here is the order in which each
    // page is resized.
    QList<QSize> m_sizes;

    // Null both when no navigator is selected and when the page on top is of another type, so the
    // same call reaches a page and, inside a wait, tells whether it has come up or gone.
    template<class T> T *active() const
    {
        ViewNavigator *nav = m_app.shell()->tabs()->selectedNavigator();
        return nav ? qobject_cast<T *>(nav->activeView()) : nullptr;
    }
    // For pages told apart by viewName() or driven through a method's name, where no header of
    // their own type is included.
    View *activeView() const
    {
        ViewNavigator *nav = m_app.shell()->tabs()->selectedNavigator();
        return nav ? nav->activeView() : nullptr;
    }
    void back() { m_app.key(Qt::Key_Escape); m_app.settle(); }
    // Every tab back at its root, the given one shown: where each signed-in road starts.
    void toRoots(int tab)
    {
        TabbedViewNavigator *tabs = m_app.shell()->tabs();
        // All tabs are unwound, not just the one asked for, since an earlier row may have left
        // pages pushed on another. Stopping at length 1 keeps each tab's root.
        for (int i = 0; i < tabs->count(); ++i)
            while (tabs->navigatorAt(i)->length() > 1)
                tabs->navigatorAt(i)->popView();
        tabs->setSelectedIndex(tab);
        m_app.settle();
    }
    void openDetail();
    void openReminders();
    void open(const QString &page);
    void close(const QString &page);
    void judge(const QString &page, QStringList &found);

private Q_SLOTS:
    void initTestCase();
    void everyPageFitsEverySize_data();
    void everyPageFitsEverySize();
};

void RoadLayout::initTestCase()
{
    // The default applies only when the variable is unset; a set but empty one gives a single
    // empty entry, which fails the check on two sides. "360x640" splits into "360" and "640" and
    // becomes QSize(360, 640). A failure here keeps Qt Test from running any of the pages.
    for (const QString &text : qEnvironmentVariable("TOVALIN_LAYOUT_SIZES",
                                                     QStringLiteral("360x640,640x360,1280x800,480x800"))
                                   .split(QLatin1Char(','))) {
        const QStringList sides = text.split(QLatin1Char('x'));
        QCOMPARE(sides.size(), 2);
        m_sizes.append(QSize(sides[0].toInt(), sides[1].toInt()));
    }
    // The update pop-up of the start is one of the pages.
    QVERIFY(m_app.start());
    QVERIFY(m_app.waitPastSplash());
    qInfo("device pixel ratio %.1f", m_app.window()->devicePixelRatio());
}

void RoadLayout::everyPageFitsEverySize_data()
{
    // The page's name is both the row's label and the key that open() and close() compare. A new
    // row needs a matching branch in open(): without one nothing is opened, and whatever is on
    // screen gets measured under the new name.
    QTest::addColumn<QString>("page");
    // In the order a person meets them: signed out first; the busy pop-up signs in.
    for (const char *page :
         {"update pop-up", "sign-in", "view menu", "exit confirmation", "forgotten password",
          "about", "school address", "sign-in busy pop-up", "feed", "post detail", "comment panel up",
          "operations pop-up", "comment composer", "picture viewer", "favourites", "plaza",
          "more", "account", "change of password", "reminder settings", "quiet period",
          "remind contents", "interval", "font size", "feedback", "about from more"})
        QTest::newRow(page) << QString::fromLatin1(page);
}

// Brings up one page and returns once it can be seen. A failed check leaves only this function, so
// the caller has to ask whether the test has failed.
void RoadLayout::open(const QString &page)
{
    Tovalin *shell = m_app.shell();
    if (page == QLatin1String("update pop-up")) {
        // The pop-up is tested for null first because the wait may begin before it has been made.
        QTRY_VERIFY_WITH_TIMEOUT(shell->appUpdateView() && shell->appUpdateView()->isOpen(), kWait);
    } else if (page == QLatin1String("sign-in")) {
        QTRY_VERIFY_WITH_TIMEOUT(m_app.isShown(QStringLiteral("txt_user")), kWait);
    } else if (page == QLatin1String("view menu")) {
        m_app.key(Qt::Key_F10);
        QTRY_VERIFY_WITH_TIMEOUT(shell->viewMenu()->isOpen(), kWait);
    } else if (page == QLatin1String("exit confirmation")) {
        // Escape on the signed-out root has no page to leave, and brings up the exit question
        // instead.
        back();
        QTRY_VERIFY_WITH_TIMEOUT(shell->apView() && shell->apView()->isOpen(), kWait);
    } else if (page == QLatin1String("forgotten password")) {
        QVERIFY(m_app.click(QStringLiteral("forgotButton")));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.isShown(QStringLiteral("resetButton")), kWait);
    } else if (page == QLatin1String("about")) {
        QVERIFY(QMetaObject::invokeMethod(active<LoginView>(), "showAbout"));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.isShown(QStringLiteral("versionText")), kWait);
    } else if (page == QLatin1String("school address")) {
        QVERIFY(QMetaObject::invokeMethod(active<LoginView>(), "showSchool"));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.isShown(QStringLiteral("txt_address")), kWait);
    } else if (page == QLatin1String("sign-in busy pop-up")) {
        // parent03 has favourites to show later.
        m_app.demo()->delayOperation(QStringLiteral("Login"), 1500);
        QVERIFY(m_app.type(QStringLiteral("txt_user"), QStringLiteral("parent03")));
        QVERIFY(m_app.type(QStringLiteral("txt_psw"), QStringLiteral("111111")));
        QVERIFY(m_app.click(QStringLiteral("signInButton")));
        // The demo school's delayed answer to Login holds the busy pop-up on screen long enough
        // for this wait to catch it.
        QTRY_VERIFY_WITH_TIMEOUT(m_app.isShown(QStringLiteral("statusInfo")), kWait);
    } else if (page == QLatin1String("feed")) {
        // Proof that the sign-in of the row before went through; the posts arrive after the view
        // itself, hence the second wait.
        QTRY_VERIFY_WITH_TIMEOUT(active<TovFirstView>(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(m_app.isShown(QStringLiteral("postRow0")), kWait);
    } else if (page == QLatin1String("post detail")) {
        openDetail();
    } else if (page == QLatin1String("comment panel up")) {
        openDetail();
        // clickBar() toggles the panel: "up" here, and "down" when close() calls it again.
        active<TovInfoView>()->clickBar();
        QTRY_COMPARE_WITH_TIMEOUT(active<TovInfoView>()->curMoveStatus(), QStringLiteral("up"), kWait);
    } else if (page == QLatin1String("operations pop-up")) {
        openDetail();
        active<TovInfoView>()->showAlertContainer();
        QTRY_VERIFY_WITH_TIMEOUT(m_app.isShown(QStringLiteral("titleInfo")), kWait);
    } else if (page == QLatin1String("comment composer")) {
        openDetail();
        active<TovInfoView>()->comment();
        QTRY_VERIFY_WITH_TIMEOUT(m_app.isShown(QStringLiteral("txtArea")), kWait);
    } else if (page == QLatin1String("picture viewer")) {
        openDetail();
        TovInfoView *detail = active<TovInfoView>();
        // openDetail() picks its post by URLs(), a different list from this one, so this one is
        // checked before its first entry is taken.
        QVERIFY(!detail->msgBlog()->URLs320().isEmpty());
        detail->pictureTapped(detail->msgBlog()->URLs320().constFirst());
        QTRY_VERIFY_WITH_TIMEOUT(m_app.isShown(QStringLiteral("pictureArea")), kWait);
    } else if (page == QLatin1String("favourites")) {
        toRoots(0);
        // Tabs and menu entries are found by the text they show, so a change of wording in the app
        // has to be followed here.
        QVERIFY(m_app.clickLabel(QStringLiteral("收藏")));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.isShown(QStringLiteral("postRow0")), kWait);
    } else if (page == QLatin1String("plaza")) {
        toRoots(0);
        QVERIFY(m_app.clickLabel(QStringLiteral("广场")));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.isShown(QStringLiteral("plazaPicture")), kWait);
    } else if (page == QLatin1String("more")) {
        toRoots(0);
        QVERIFY(m_app.clickLabel(QStringLiteral("更多")));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.findLabel(QStringLiteral("账户信息")), kWait);
    } else if (page == QLatin1String("account")) {
        // Tab 3 is the one the "more" row reaches by its label; the settings pages below start
        // from its root.
        toRoots(3);
        QVERIFY(m_app.clickLabel(QStringLiteral("账户信息")));
        QTRY_COMPARE_WITH_TIMEOUT(activeView()->viewName(), QStringLiteral("UserSettingView"), kWait);
    } else if (page == QLatin1String("change of password")) {
        toRoots(3);
        QVERIFY(m_app.clickLabel(QStringLiteral("账户信息")));
        QTRY_COMPARE_WITH_TIMEOUT(activeView()->viewName(), QStringLiteral("UserSettingView"), kWait);
        QVERIFY(QMetaObject::invokeMethod(activeView(), "changePassword"));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.isShown(QStringLiteral("oldPwTI")), kWait);
    } else if (page == QLatin1String("reminder settings")) {
        openReminders();
    } else if (page == QLatin1String("quiet period") || page == QLatin1String("remind contents")
               || page == QLatin1String("interval")) {
        // Position in the reminder list: 0 for the quiet period, 1 for the remind contents, 2 for
        // the interval.
        const int row = page == QLatin1String("quiet period") ? 0 : page == QLatin1String("remind contents") ? 1 : 2;
        openReminders();
        active<InfoSettingView>()->rowTapped(row);
        // The three pages share one sign of having opened: the settings list is no longer the
        // active view.
        QTRY_VERIFY_WITH_TIMEOUT(!active<InfoSettingView>(), kWait);
    } else if (page == QLatin1String("font size")) {
        toRoots(3);
        QVERIFY(m_app.clickLabel(QStringLiteral("字体调整")));
        QTRY_COMPARE_WITH_TIMEOUT(activeView()->viewName(), QStringLiteral("FontSizeSettingView"), kWait);
    } else if (page == QLatin1String("feedback")) {
        toRoots(3);
        QVERIFY(m_app.clickLabel(QStringLiteral("意见反馈")));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.isShown(QStringLiteral("cb")), kWait);
    } else if (page == QLatin1String("about from more")) {
        toRoots(3);
        QVERIFY(m_app.clickLabel(QStringLiteral("关于")));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.isShown(QStringLiteral("versionText")), kWait);
    }
    m_app.settle();
}

void RoadLayout::openDetail()
{
    toRoots(0);
    // The first post with the school's own pictures: the richest page.
    QQuickItem *list = m_app.find(QStringLiteral("postList"));
    QVERIFY(list);
    // The list's parent item exposes the component that owns the rows through its "list" property.
    // From there the model is read by property and method names, so renaming them in the app
    // breaks this only at run time.
    auto *component = list->parentItem()->property("list").value<QObject *>();
    QVERIFY(component);
    auto *rows = component->property("msgBlogAC").value<QObject *>();
    int chosen = -1;
    // The second condition ends the search at the first match: if rows 0 and 1 do not qualify and
    // row 2 does, chosen becomes 2 and row 3 is never fetched.
    for (int i = 0; i < rows->property("count").toInt() && chosen < 0; ++i) {
        QObject *row = nullptr;
        QMetaObject::invokeMethod(rows, "get", Q_RETURN_ARG(QObject *, row), Q_ARG(int, i));
        if (auto *blog = qobject_cast<MsgBlog *>(row))
            if (!blog->URLs().isEmpty() && blog->URLs().constFirst().contains(QLatin1String("/blog/")))
                chosen = i;
    }
    QVERIFY(chosen >= 0);
    // Selecting by index works on the model's row, so the post need not be scrolled into view
    // first.
    QVERIFY(QMetaObject::invokeMethod(component, "selectRow", Q_ARG(int, chosen)));
    QTRY_VERIFY_WITH_TIMEOUT(active<TovInfoView>(), kWait);
    // The view becomes active before its post's details are there; measuring or using it earlier
    // would meet a half-filled page.
    QTRY_VERIFY_WITH_TIMEOUT(active<TovInfoView>()->msgDetail(), kWait);
    m_app.settle();
}

void RoadLayout::openReminders()
{
    toRoots(3);
    QVERIFY(m_app.clickLabel(QStringLiteral("消息设置")));
    QTRY_VERIFY_WITH_TIMEOUT(active<InfoSettingView>(), kWait);
    m_app.settle();
}

// Undoes what the next row could not start from, mainly pop-ups and signed-out pages. Names
// without a branch are left open on purpose of the order: the rows from the post detail onwards
// begin with toRoots(), which pops pushed pages.
void RoadLayout::close(const QString &page)
{
    Tovalin *shell = m_app.shell();
    if (page == QLatin1String("update pop-up")) {
        back();
        QTRY_VERIFY_WITH_TIMEOUT(!shell->appUpdateView()->isOpen(), kWait);
    } else if (page == QLatin1String("view menu")) {
        m_app.key(Qt::Key_F10);
        QTRY_VERIFY_WITH_TIMEOUT(!shell->viewMenu()->isOpen(), kWait);
    } else if (page == QLatin1String("exit confirmation")) {
        // Cancel, the answer that keeps the app running for the remaining rows.
        QVERIFY(m_app.clickLabel(QStringLiteral("取消")));
        QTRY_VERIFY_WITH_TIMEOUT(!shell->apView()->isOpen(), kWait);
    } else if (page == QLatin1String("forgotten password") || page == QLatin1String("about")
               || page == QLatin1String("school address")) {
        back();
    } else if (page == QLatin1String("comment panel up")) {
        active<TovInfoView>()->clickBar();
        QTRY_COMPARE_WITH_TIMEOUT(active<TovInfoView>()->curMoveStatus(), QStringLiteral("down"), kWait);
    } else if (page == QLatin1String("operations pop-up")) {
        back();
        QTRY_VERIFY_WITH_TIMEOUT(!m_app.isShown(QStringLiteral("titleInfo")), kWait);
    } else if (page == QLatin1String("sign-in busy pop-up")) {
        // Nothing is dismissed here: the pop-up goes by itself when the sign-in ends, and the feed
        // row depends on that.
        QTRY_VERIFY_WITH_TIMEOUT(!m_app.isShown(QStringLiteral("statusInfo")), kWait);
    }
    m_app.settle();
}

// Adds to found instead of failing at once, so one run names the faults of every size.
void RoadLayout::judge(const QString &page, QStringList &found)
{
    QQuickWindow *w = m_app.window();
    for (const QSize &size : std::as_const(m_sizes)) {
        w->resize(size);
        // A resize is only a request to the window system, so the new size has to be waited for
        // before anything is measured.
        QTRY_COMPARE_WITH_TIMEOUT(w->size(), size, kWait);
        // The layouts follow on the next frames and a list may make its rows anew, later on a
        // loaded machine: what is still wrong once the page has had time to settle is a fault.
        m_app.settle();
        const QString where = QStringLiteral("%1 at %2x%3").arg(page).arg(size.width()).arg(size.height());
        QStringList problems;
        const bool fits = QTest::qWaitFor(
            [&] {
                // The check runs again on each poll; clearing first means only the last look is
                // reported, not faults that passed while the layout was settling.
                problems.clear();
                for (const QString &problem : LayoutAudit::problems(w))
                    problems << where + QStringLiteral(": ") + problem;
                for (const QString &small : LayoutAudit::smallTouchTargets(w, kSmallestTouchTarget))
                    problems << where + QStringLiteral(": a touch target ") + small;
                return problems.isEmpty();
            },
            kWait);
        if (!fits)
            found << problems;
        // "view menu" at 360x640 and ratio 1 gives "layout-view menu-360x640@1", and the
        // replacement below turns the space into a hyphen. The ratio keeps runs at different
        // scales from sharing a name.
        QString name = QStringLiteral("layout-%1-%2x%3@%4")
                           .arg(page, QString::number(size.width()), QString::number(size.height()),
                                QString::number(w->devicePixelRatio()));
        m_app.shot(name.replace(QLatin1Char(' '), QLatin1Char('-')), 0);
    }
    // The next page opens at the same size whatever the list of sizes ends with.
    w->resize(480, 800);
    QTRY_COMPARE_WITH_TIMEOUT(w->size(), QSize(480, 800), kWait);
    m_app.settle();
    QTest::qWait(50);
}

void RoadLayout::everyPageFitsEverySize()
{
    QFETCH(QString, page);
    open(page);
    // Without a page to measure, going on would only add misleading faults to the real failure.
    if (QTest::currentTestFailed())
        return;
    QStringList found;
    judge(page, found);
    close(page);
    // Checked after close(), because a failure returns at once and would leave the pop-up or page
    // open for the next row.
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

QTEST_MAIN(RoadLayout)
#include "tst_road_layout.moc"
