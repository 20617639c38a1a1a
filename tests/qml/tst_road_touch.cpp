#include "AppHarness.h"
#include "DemoSchoolService.h"
#include "TouchDriver.h"
#include "Tovalin.h"
#include "control/presenters/interfaces/IMsgFavoritePresenter.h"
#include "model/TovModelLocator.h"
#include "model/vo/MsgFavorite.h"
#include "platform/navigation/TabbedViewNavigator.h"
#include "platform/navigation/ViewMenu.h"
#include "platform/navigation/ViewNavigator.h"
#include "view/main/firstview/PreImageView.h"
#include "view/main/firstview/TovFirstView.h"
#include "view/main/firstview/TovInfoView.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {
constexpr int kWait = 10000;
}

// The gestures of the feed, the favourites and the post, made with a finger on the real
// window against the demo school: taps on rows, pictures and buttons, the pulls at the top
// and the end of the lists, the long press on a post and the tap on the comment bar.
class RoadTouch : public QObject
{
    Q_OBJECT

    AppHarness m_app;
    std::unique_ptr<TouchDriver> m_finger;

    View *activeView() const
    {
        ViewNavigator *nav = m_app.shell()->tabs()->selectedNavigator();
        return nav ? nav->activeView() : nullptr;
    }
    template<class T> T *active() const { return qobject_cast<T *>(activeView()); }
    void toRoot(int tab)
    {
        TabbedViewNavigator *tabs = m_app.shell()->tabs();
        while (tabs->navigatorAt(tab)->length() > 1)
            tabs->navigatorAt(tab)->popView();
        tabs->setSelectedIndex(tab);
        m_app.settle();
    }
    // The shown list of the tab (the feed's or the favourites').
    QQuickItem *list() const { return m_app.find(QStringLiteral("postList")); }
    QObject *listObject() const { return list()->parentItem()->property("list").value<QObject *>(); }
    bool idle() const
    {
        return !list()->property("moving").toBool() && !listObject()->property("isBusy").toBool();
    }
    // The page numbers asked for by the list's operation, oldest first.
    QList<int> pagesAsked(const QString &operation, int pageArgument) const
    {
        QList<int> pages;
        for (const DemoCall &call : m_app.demo()->calls())
            if (call.operation == operation)
                pages.append(call.args.value(pageArgument).toInt());
        return pages;
    }
    void showTab(int tab)
    {
        toRoot(tab);
        QTRY_VERIFY_WITH_TIMEOUT(list() && list()->isVisible(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(list()->property("count").toInt() >= 10 && idle(), kWait);
    }
    void openFirstPost()
    {
        showTab(0);
        QMetaObject::invokeMethod(list(), "positionViewAtBeginning");
        m_app.settle();
        QQuickItem *row = m_app.find(QStringLiteral("postRow0"));
        QVERIFY(row);
        m_finger->tap(row);
        QTRY_VERIFY_WITH_TIMEOUT(active<TovInfoView>(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(active<TovInfoView>()->msgDetail(), kWait);
        m_app.settle();
    }

private Q_SLOTS:
    void initTestCase();
    void tapOnARowOpensItsPost();
    void tapOnAPictureOpensTheViewer();
    void holdOnThePostOpensTheOperations();
    void tapOnTheCommentBarSlidesThePanel();
    void tapOnAButton_data();
    void tapOnAButton();
    void pullAtTheTopRefreshes_data();
    void pullAtTheTopRefreshes();
    void pullAtTheEndLoadsMore_data();
    void pullAtTheEndLoadsMore();
};

void RoadTouch::initTestCase()
{
    QVERIFY(m_app.start([](DemoSchoolService *demo) { demo->setOfferUpdate(false); }));
    QVERIFY(m_app.waitPastSplash());
    m_finger = std::make_unique<TouchDriver>(m_app.window());
    QVERIFY(m_app.type(QStringLiteral("txt_user"), QStringLiteral("parent01")));
    QVERIFY(m_app.type(QStringLiteral("txt_psw"), QStringLiteral("123456")));
    // The sign-in button, tapped.
    m_finger->tap(m_app.find(QStringLiteral("signInButton")));
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<TovFirstView *>(m_app.shell()->firstVN()->activeView()), kWait);
    // Twelve favourites: a page of ten and one of two.
    IMsgFavoritePresenter *favorites = TovModelLocator::getInstance()->msgFavoritePresenter;
    for (int post = 2; post <= 13; ++post) {
        MsgFavorite mark;
        mark.setUserId(QStringLiteral("parent01"));
        mark.setMsgBlogId(post);
        bool done = false;
        favorites->saveFavorite(&mark, this, [&](const QVariant &) { done = true; });
        QTRY_VERIFY_WITH_TIMEOUT(done, kWait);
    }
}

void RoadTouch::tapOnARowOpensItsPost()
{
    showTab(0);
    QQuickItem *row = m_app.find(QStringLiteral("postRow1"));
    QVERIFY(row);
    auto *shown = row->property("post").value<QObject *>();
    m_finger->tap(row);
    QTRY_VERIFY_WITH_TIMEOUT(active<TovInfoView>(), kWait);
    // The very record of the row.
    QCOMPARE(static_cast<QObject *>(active<TovInfoView>()->msgBlog()), shown);
}

void RoadTouch::tapOnAPictureOpensTheViewer()
{
    openFirstPost();
    QQuickItem *picture = m_app.find(QStringLiteral("picture0"));
    QVERIFY2(picture, "the first post has a picture");
    m_finger->tap(picture);
    QTRY_VERIFY_WITH_TIMEOUT(active<PreImageView>(), kWait);
}

void RoadTouch::holdOnThePostOpensTheOperations()
{
    openFirstPost();
    TovInfoView *detail = active<TovInfoView>();
    const QPoint at = TouchDriver::centreOf(m_app.find(QStringLiteral("blogText")));
    // A short tap opens nothing and leaves nothing pressed.
    m_finger->tap(at);
    QTRY_VERIFY_WITH_TIMEOUT(!detail->pressed(), kWait);
    QVERIFY(!m_app.isShown(QStringLiteral("titleInfo")));
    // A finger held still: the pop-up opens while it is down.
    m_finger->press(at);
    QTRY_VERIFY_WITH_TIMEOUT(detail->pressed(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(m_app.isShown(QStringLiteral("titleInfo")), 4000);
    QCOMPARE(m_app.find(QStringLiteral("titleInfo"))->property("text").toString(), QStringLiteral("操作"));
    m_finger->release(at);
    QTRY_VERIFY_WITH_TIMEOUT(!detail->pressed(), kWait);
    // A tap on one of its options chooses it: 复制 closes it.
    QQuickItem *copy = m_app.findLabel(QStringLiteral("复制"));
    QVERIFY(copy);
    m_finger->tap(copy);
    QTRY_VERIFY_WITH_TIMEOUT(!m_app.isShown(QStringLiteral("titleInfo")), kWait);
}

void RoadTouch::tapOnTheCommentBarSlidesThePanel()
{
    openFirstPost();
    TovInfoView *detail = active<TovInfoView>();
    QCOMPARE(detail->curMoveStatus(), QStringLiteral("down"));
    m_finger->tap(m_app.find(QStringLiteral("bar")));
    QTRY_COMPARE_WITH_TIMEOUT(detail->curMoveStatus(), QStringLiteral("up"), kWait);
    // The bar went up with the panel: the finger finds it there.
    m_finger->tap(m_app.find(QStringLiteral("bar")));
    QTRY_COMPARE_WITH_TIMEOUT(detail->curMoveStatus(), QStringLiteral("down"), kWait);
    // The comment image on the bar is its own button, and opens the composer.
    m_finger->tap(m_app.find(QStringLiteral("commentButton")));
    QTRY_COMPARE_WITH_TIMEOUT(activeView()->viewName(), QStringLiteral("SendCommentView"), kWait);
    QCOMPARE(detail->curMoveStatus(), QStringLiteral("down"));
}

void RoadTouch::tapOnAButton_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shows");
    QTest::newRow("a tab") << 0 << "收藏" << "FavoritesMainView";
    QTest::newRow("a row of the More tab") << 3 << "意见反馈" << "FeedBackSettingView";
    QTest::newRow("the account row, then its button") << 3 << "账户信息" << "UserSettingView";
    QTest::newRow("an entry of the view menu") << 0 << "关于" << "AboutSettingView";
}

void RoadTouch::tapOnAButton()
{
    QFETCH(int, tab);
    QFETCH(QString, label);
    QFETCH(QString, shows);
    toRoot(tab);
    // The feed's menu (the device's menu key opens it); its entries are buttons for a finger.
    if (label == QStringLiteral("关于"))
        m_app.shell()->viewMenu()->open();
    QTRY_VERIFY_WITH_TIMEOUT(m_app.findLabel(label), kWait);
    // A pop-up takes taps once it has grown in to where it stays.
    for (QQuickItem *i = m_app.findLabel(label); i; i = i->parentItem())
        if (i->inherits("QQuickPopupItem"))
            QTRY_VERIFY_WITH_TIMEOUT(i->scale() == 1 && i->opacity() == 1, kWait);
    m_finger->tap(m_app.findLabel(label));
    const auto stack = [this] {
        QStringList names;
        for (View *v : m_app.shell()->tabs()->selectedNavigator()->views())
            names << v->viewName();
        return names.join(QLatin1Char(' '));
    };
    QTRY_VERIFY2_WITH_TIMEOUT(activeView()->viewName() == shows, qPrintable(stack()), kWait);
    // Only the control tapped: nothing under a pop-up takes the tap as well.
    QVERIFY2(!stack().contains(QStringLiteral("TovInfoView")), qPrintable(stack()));
    m_app.settle();
    // The action bar's back button, tapped, goes back.
    const int depth = m_app.shell()->tabs()->selectedNavigator()->length();
    if (depth > 1) {
        QQuickItem *back = m_app.findLabel(QStringLiteral("返回"));
        QVERIFY(back);
        m_finger->tap(back);
        QTRY_COMPARE_WITH_TIMEOUT(m_app.shell()->tabs()->selectedNavigator()->length(), depth - 1, kWait);
    }
}

void RoadTouch::pullAtTheTopRefreshes_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("pageArgument");
    // findAll(studentId, classId, enterYear, blogType, pageNo, pageSize);
    // findFavoriteByUser(userId, pageNo, pageSize).
    QTest::newRow("feed") << 0 << "findAll" << 4;
    QTest::newRow("favourites") << 1 << "findFavoriteByUser" << 1;
}

void RoadTouch::pullAtTheTopRefreshes()
{
    QFETCH(int, tab);
    QFETCH(QString, operation);
    QFETCH(int, pageArgument);
    showTab(tab);
    QMetaObject::invokeMethod(list(), "positionViewAtBeginning");
    m_app.settle();
    const qsizetype before = pagesAsked(operation, pageArgument).size();
    m_finger->drag(TouchDriver::centreOf(list()) - QPoint(0, list()->height() / 3), QPoint(0, 300));
    QTRY_VERIFY_WITH_TIMEOUT(pagesAsked(operation, pageArgument).size() > before, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(idle(), kWait);
    QCOMPARE(pagesAsked(operation, pageArgument).mid(before), QList<int>{1});
    QCOMPARE(list()->property("count").toInt(), 10);
}

void RoadTouch::pullAtTheEndLoadsMore_data()
{
    pullAtTheTopRefreshes_data();
}

void RoadTouch::pullAtTheEndLoadsMore()
{
    QFETCH(int, tab);
    QFETCH(QString, operation);
    QFETCH(int, pageArgument);
    showTab(tab);
    // Back to the first page, shown from its end.
    QVERIFY(QMetaObject::invokeMethod(listObject(), "refushData"));
    QTRY_VERIFY_WITH_TIMEOUT(idle(), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(list()->property("count").toInt(), 10, kWait);
    for (int i = 0; i < 2; ++i) {
        QMetaObject::invokeMethod(list(), "positionViewAtEnd");
        QTest::qWait(100);
    }
    QVERIFY(list()->property("atYEnd").toBool());
    const qsizetype before = pagesAsked(operation, pageArgument).size();
    m_finger->drag(TouchDriver::centreOf(list()) + QPoint(0, list()->height() / 3), QPoint(0, -300));
    QTRY_VERIFY_WITH_TIMEOUT(pagesAsked(operation, pageArgument).size() > before, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(idle(), kWait);
    QCOMPARE(pagesAsked(operation, pageArgument).mid(before), QList<int>{2});
    QVERIFY(list()->property("count").toInt() > 10);
}

QTEST_MAIN(RoadTouch)
#include "tst_road_touch.moc"
