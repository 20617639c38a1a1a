/*
 * Runs the tab views inside a Tovalin object with no window and compares what taps do with what
 * the app reports. A test builds a FeedFixture and a Tovalin, attaches the fixture's channel to
 * the app's services, then makes a view the root of a tab. Calls the views make wait in that
 * channel, where they are counted and answered by index. Actions are fired through trigger(), and
 * their effects are read from the navigator, the selected tab, the channel's call count and the
 * events gathered by UserEvents.
 */
#include "FeedFixture.h"
#include "Tovalin.h"
#include "corla/control/CorlaEventDispatcher.h"
#include "events/UserEvent.h"
#include "platform/navigation/ViewAction.h"
#include "platform/navigation/ViewNavigator.h"
#include "view/main/favorites/FavoritesMainView.h"
#include "view/main/favorites/components/FBlogListComponent.h"
#include "view/main/firstview/TovFirstView.h"
#include "view/main/firstview/TovInfoView.h"
#include "view/main/firstview/components/MBlogListComponent.h"
#include "view/main/more/AboutSettingView.h"
#include "view/main/more/MoreMainView.h"
#include "view/main/more/UserSettingView.h"
#include "view/main/plaza/PlazaMainView.h"
#include "view/util/AppSharedObjectUtil.h"

#include <QTemporaryDir>
#include <QTest>

using ViewFactory = ViewNavigator::ViewFactory;
// Lets addColumn and QFETCH carry a view factory as a column of a test table.
Q_DECLARE_METATYPE(ViewFactory)

namespace {

// The user events heard on the global bus while it lives.
struct UserEvents
{
    QStringList heard;
    QObject context;
    // Built after heard and context, which it refers to; the lambda holds this, so a UserEvents
    // must stay where it was made.
    Listener listener{&context, [this](Event &e) { heard.append(e.type()); }};
    UserEvents()
    {
        for (const QString &t : {UserEvent::EVENT_USER_LOGOUT, UserEvent::EVENT_USER_EXIT})
            CorlaEventDispatcher::getInstance()->addEventListener(t, listener);
    }
    ~UserEvents()
    {
        // The dispatcher is shared by the whole process, so both registrations are taken back with
        // the same listener before heard goes away.
        for (const QString &t : {UserEvent::EVENT_USER_LOGOUT, UserEvent::EVENT_USER_EXIT})
            CorlaEventDispatcher::getInstance()->removeEventListener(t, listener);
    }
};

void trigger(const QList<QObject *> &actions, int index)
{
    // The index counts from 0 in list order, and the entry there must be a ViewAction, as the cast
    // result is used directly.
    qobject_cast<ViewAction *>(actions.at(index))->trigger();
}

} // namespace

class TestFeedViews : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The shell's tabs without its start-up, with view v as the root of the given tab.
    template<class V> V *root(Tovalin &app, FeedFixture &f, int tab)
    {
        app.tabs()->setSelectedIndex(tab);
        ViewNavigator *nav = app.tabs()->navigatorAt(tab);
        nav->setFirstView(ViewNavigator::factory<V>(), QVariant::fromValue<QObject *>(&f.user));
        nav->ensureFirstView();
        return qobject_cast<V *>(nav->activeView());
    }

private Q_SLOTS:
    // Runs before the first Tovalin is built, so settings are stored in a temporary folder that
    // goes away with the test object.
    void initTestCase() { AppSharedObjectUtil::setStoreFolder(m_dir.path()); }

    void tabMenu_data()
    {
        QTest::addColumn<ViewFactory>("make");
        QTest::addColumn<int>("tab");
        QTest::newRow("feed") << ViewNavigator::factory<TovFirstView>() << 0;
        QTest::newRow("favourites") << ViewNavigator::factory<FavoritesMainView>() << 1;
        QTest::newRow("plaza") << ViewNavigator::factory<PlazaMainView>() << 2;
    }
    // Goes through the five items by position: 0 and 1 push a page on the same navigator, 2 and 4
    // send user events, 3 moves to the More tab.
    void tabMenu()
    {
        QFETCH(ViewFactory, make);
        QFETCH(int, tab);
        // Declared before the app and so destroyed after it: the views are given a pointer to
        // f.user.
        FeedFixture f;
        Tovalin app;
        f.channel.attach(app.services());
        app.tabs()->setSelectedIndex(tab);
        ViewNavigator *nav = app.tabs()->navigatorAt(tab);
        nav->setFirstView(make, QVariant::fromValue<QObject *>(&f.user));
        // Item 3 selects this tab, and ensureFirstView() is not called for it here, so the
        // selection itself has to bring up its view.
        app.moreVN()->setFirstView(ViewNavigator::factory<MoreMainView>(),
                                   QVariant::fromValue<QObject *>(&f.user));
        nav->ensureFirstView();
        View *view = nav->activeView();
        const QList<QObject *> menu = view->viewMenuItems();
        QCOMPARE(menu.size(), 5);

        trigger(menu, 0);
        auto *account = qobject_cast<UserSettingView *>(nav->activeView());
        QVERIFY(account);
        QCOMPARE(account->data().value<QObject *>(), &f.user);
        nav->popView();
        trigger(menu, 1);
        QVERIFY(qobject_cast<AboutSettingView *>(nav->activeView()));
        QCOMPARE(nav->activeView()->data().value<QObject *>(), &f.user);
        nav->popView();

        UserEvents events;
        trigger(menu, 2);
        QCOMPARE(events.heard, QStringList{"event_user_logout"});
        // Opened by hand first, otherwise finding it closed after item 3 would prove nothing.
        app.viewMenu()->open();
        trigger(menu, 3);
        QVERIFY(!app.viewMenu()->isOpen());
        QCOMPARE(app.tabs()->selectedIndex(), 3);
        QVERIFY(qobject_cast<MoreMainView *>(app.tabs()->activeView()));
        trigger(menu, 4);
        // The list adds up over the test, so this also shows that item 3 sent neither event.
        QCOMPARE(events.heard, (QStringList{"event_user_logout", "event_user_exit"}));
    }

    void feedBarSignsOutAndRefreshes()
    {
        FeedFixture f;
        Tovalin app;
        f.channel.attach(app.services());
        auto *feed = root<TovFirstView>(app, f, 0);
        QCOMPARE(f.channel.count(), 1); // the first load, made once the view exists
        QCOMPARE(feed->list()->user(), &f.user);
        UserEvents events;
        trigger(feed->navigationActions(), 0);
        QCOMPARE(events.heard, QStringList{"event_user_logout"});
        // The first call has no answer yet, so this refresh must not make a second one; after the
        // answer the same action does, and isRefresh() holds while call 1 is open.
        trigger(feed->actionContent(), 0);
        QCOMPARE(f.channel.count(), 1); // still busy with the first page
        f.channel.answer(0, f.feedPage(0, 1, 2));
        trigger(feed->actionContent(), 0);
        QCOMPARE(f.channel.count(), 2);
        QVERIFY(feed->list()->isRefresh());
    }

    void rowsOpenTheDetailAndComingBackReloadsNothing_data()
    {
        QTest::addColumn<bool>("favorites");
        QTest::addColumn<int>("secondPost");
        QTest::newRow("feed") << false << 6;
        QTest::newRow("favourites") << true << 6;
        // Ids 5 and 5: a lookup by post id would stop at row 0, while the tap is on row 1.
        QTest::newRow("favourites, a post marked twice") << true << 5;
    }
    void rowsOpenTheDetailAndComingBackReloadsNothing()
    {
        QFETCH(bool, favorites);
        QFETCH(int, secondPost);
        FeedFixture f;
        Tovalin app;
        f.channel.attach(app.services());
        // The two arms have different pointer types; casting one to View gives the expression a
        // common type.
        View *view = favorites ? static_cast<View *>(root<FavoritesMainView>(app, f, 1))
                               : root<TovFirstView>(app, f, 0);
        MBlogListComponent *list = favorites ? qobject_cast<FavoritesMainView *>(view)->list()
                                             : qobject_cast<TovFirstView *>(view)->list();
        f.channel.answer(0, favorites ? f.favoritePage(0, {5, secondPost}) : f.feedPage(0, 5, 2));
        list->selectRow(1);
        // One tap, one detail.
        QCOMPARE(view->navigator()->length(), 2);
        auto *detail = qobject_cast<TovInfoView *>(view->navigator()->activeView());
        QVERIFY(detail);
        QCOMPARE(detail->msgBlog(), list->msgBlogAC()->at<MsgBlog>(1));
        QCOMPARE(detail->userShareVO(), &f.user);
        // Counted after the detail has opened, so its own calls are included and a difference can
        // come only from going back.
        const int calls = f.channel.count();
        view->navigator()->popView();
        QCOMPARE(view->navigator()->activeView(), view);
        QCOMPARE(f.channel.count(), calls);
        QCOMPARE(list->msgBlogAC()->count(), 2);
    }

    void plazaImageDoesNothing()
    {
        FeedFixture f;
        Tovalin app;
        f.channel.attach(app.services());
        auto *plaza = root<PlazaMainView>(app, f, 2);
        QCOMPARE(plaza->title(), QStringLiteral("广场"));
        QVERIFY(!plaza->picture().isEmpty());
        UserEvents events;
        trigger(plaza->actionContent(), 0);
        // No call, no pushed page, no event and no change of tab: the ways an action shows itself
        // elsewhere in these tests.
        QCOMPARE(f.channel.count(), 0);
        QCOMPARE(plaza->navigator()->length(), 1);
        QVERIFY(events.heard.isEmpty());
        QCOMPARE(app.tabs()->selectedIndex(), 2);
    }
};

QTEST_GUILESS_MAIN(TestFeedViews)
#include "tst_feedviews.moc"
