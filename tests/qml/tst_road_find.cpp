/*
 * Signs in to the demo school once, then drives one running window through search, kind filter,
 * paging, post detail and favourites. Expected row counts are worked out from the unfiltered model
 * behind a list and compared with the count of the list on screen. The slots run in the order they
 * are declared and build on each other: the search word, the chosen kind and the loaded pages
 * carry over from one to the next. Moving, dropping or running one alone changes what the later
 * ones start from.
 */
#include "AppHarness.h"
#include "AppRunner.h"
#include "DemoSchoolService.h"
#include "Tovalin.h"
#include "model/vo/MsgBlog.h"
#include "platform/collections/RecordListModel.h"
#include "platform/navigation/TabbedViewNavigator.h"
#include "platform/navigation/ViewNavigator.h"
#include "view/main/favorites/FavoritesMainView.h"
#include "view/main/favorites/components/FBlogListComponent.h"
#include "view/main/firstview/TovFirstView.h"
#include "view/main/firstview/TovInfoView.h"

#include <QQuickItem>
#include <QTest>

// Find in what is loaded, in the real window against the demo school: search words and a
// kind narrow the feed and the favourites, the rows underneath stay and page on, and a tap on
// a row as shown opens its post.
class RoadFind : public QObject
{
    Q_OBJECT

    AppHarness m_app;

    // Searches depth first from the named holder, the holder itself included, because an item
    // called postList is looked up inside both the feed and the favourites. Gives null when the
    // holder or the list is not found.
    QQuickItem *listIn(const QString &holder) const
    {
        QQuickItem *outer = m_app.find(holder);
        std::function<QQuickItem *(QQuickItem *)> walk = [&](QQuickItem *i) -> QQuickItem * {
            if (i->objectName() == QLatin1String("postList"))
                return i;
            for (QQuickItem *c : i->childItems())
                if (QQuickItem *hit = walk(c))
                    return hit;
            return nullptr;
        };
        return outer ? walk(outer) : nullptr;
    }
    MBlogListComponent *feedList() const
    {
        // Null while another view, such as the post detail, is on top, so callers use it only with
        // the feed showing.
        auto *feed = qobject_cast<TovFirstView *>(m_app.shell()->firstVN()->activeView());
        return feed ? feed->list() : nullptr;
    }
    static QList<MsgBlog *> posts(const RecordListModel *rows)
    {
        QList<MsgBlog *> out;
        for (QObject *o : rows->records())
            out.append(qobject_cast<MsgBlog *>(o));
        return out;
    }
    // A missing list gives -1, so it cannot pass for an empty one where 0 rows are expected.
    int shownRows(const QString &holder) const
    {
        QQuickItem *list = listIn(holder);
        return list ? list->property("count").toInt() : -1;
    }
    // Counts over all loaded rows, not the shown ones, which keeps the expectation independent of
    // the filter under test. Kind 0 stands for every kind, and each post that passes both
    // conditions adds 1. Every record must be a MsgBlog, since a failed cast would leave a null
    // here.
    int matching(const MBlogListComponent *list, int kind, const QString &word) const
    {
        int n = 0;
        for (const MsgBlog *p : posts(list->msgBlogAC()))
            n += (kind == 0 || p->sourceType() == kind) && p->blogText().contains(word);
        return n;
    }

    // Picks a kind from the list's drop-down, as a finger does, and waits until it has closed:
    // while it fades out it takes the next tap.
    bool chooseKind(const QString &label)
    {
        QQuickItem *combo = m_app.find(QStringLiteral("kindFilter"));
        QObject *popup = combo ? combo->property("popup").value<QObject *>() : nullptr;
        if (!popup || !m_app.click(QStringLiteral("kindFilter")))
            return false;
        // The entries are tapped only once the popup is fully open.
        if (!QTest::qWaitFor([&] { return popup->property("opened").toBool(); }, 3000))
            return false;
        if (!m_app.clickLabel(label))
            return false;
        return QTest::qWaitFor([&] { return !popup->property("visible").toBool(); }, 3000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_app.start([](DemoSchoolService *demo) { demo->setOfferUpdate(false); }));
        QVERIFY(m_app.waitPastSplash());
        QVERIFY(m_app.type(QStringLiteral("txt_user"), QStringLiteral("parent03")));
        QVERIFY(m_app.type(QStringLiteral("txt_psw"), QStringLiteral("111111")));
        QVERIFY(m_app.click(QStringLiteral("signInButton")));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.isShown(QStringLiteral("feedList")), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(feedList()->msgBlogAC()->count(), 10, 10000);
    }

    void searchWordsNarrowTheFeed()
    {
        const QString word = QStringLiteral("家长");
        const int expected = matching(feedList(), 0, word);
        // With 0 or 10 matches the check would prove little: an unfiltered list also shows 10
        // rows.
        QVERIFY(expected > 0 && expected < 10);
        QVERIFY(m_app.type(QStringLiteral("searchField"), word));
        QTRY_COMPARE(shownRows(QStringLiteral("feedList")), expected);
        QCOMPARE(feedList()->msgBlogAC()->count(), 10);
        m_app.shot(QStringLiteral("find-01-search"));
    }

    void aKindNarrowsItFurtherAndPagingGoesOn()
    {
        QVERIFY(chooseKind(QStringLiteral("通知")));
        const QString word = QStringLiteral("家长");
        // Waits for the new kind to arrive first, so the row count below is not compared while the
        // old filter still holds.
        QTRY_COMPARE(feedList()->shown()->kind(), int(MsgBlog::SOURCE_TYPE_NOTICE));
        QTRY_COMPARE(shownRows(QStringLiteral("feedList")),
                     matching(feedList(), MsgBlog::SOURCE_TYPE_NOTICE, word));
        // Too few rows to reach the end by a drag that loads: the button under them, brought
        // into view, loads the next page underneath.
        QMetaObject::invokeMethod(listIn(QStringLiteral("feedList")), "positionViewAtEnd");
        QVERIFY(m_app.click(QStringLiteral("loadMoreButton")));
        QTRY_COMPARE_WITH_TIMEOUT(feedList()->msgBlogAC()->count(), 20, 10000);
        // The expectation is counted again over 20 loaded rows, so notices on the second page that
        // contain the word must show too.
        QTRY_COMPARE(shownRows(QStringLiteral("feedList")),
                     matching(feedList(), MsgBlog::SOURCE_TYPE_NOTICE, word));
        m_app.shot(QStringLiteral("find-02-kind"));
    }

    void aTapOpensThePostAsShown()
    {
        MsgBlog *shownFirst = feedList()->shown()->postAt(0);
        QVERIFY(shownFirst);
        // The first row shown must differ from the first row loaded; otherwise opening by the
        // unfiltered index would go unnoticed.
        QVERIFY(shownFirst != feedList()->msgBlogAC()->at<MsgBlog>(0));
        QVERIFY(m_app.click(QStringLiteral("postRow0")));
        QTRY_VERIFY(qobject_cast<TovInfoView *>(m_app.shell()->firstVN()->activeView()));
        auto *detail = qobject_cast<TovInfoView *>(m_app.shell()->firstVN()->activeView());
        QCOMPARE(detail->msgBlog(), shownFirst);
        m_app.key(Qt::Key_Escape);
        QTRY_VERIFY(qobject_cast<TovFirstView *>(m_app.shell()->firstVN()->activeView()));
        m_app.settle();
    }

    void nothingMatchingSaysSo()
    {
        QVERIFY(m_app.type(QStringLiteral("searchField"), QStringLiteral("没有这样的字")));
        QTRY_COMPARE(shownRows(QStringLiteral("feedList")), 0);
        QVERIFY(m_app.isShown(QStringLiteral("noMatch")));
        QVERIFY(m_app.type(QStringLiteral("searchField"), QString()));
        QVERIFY(chooseKind(QStringLiteral("全部")));
        // Both filters are lifted, so the ten posts from sign-in and the ten from the load button
        // all show.
        QTRY_COMPARE(shownRows(QStringLiteral("feedList")), 20);
    }

    void theFavouritesFindToo()
    {
        QVERIFY(m_app.clickLabel(QStringLiteral("收藏")));
        QTRY_VERIFY(m_app.isShown(QStringLiteral("favoriteList")));
        auto *favorites =
            qobject_cast<FavoritesMainView *>(m_app.shell()->favoritesVN()->activeView());
        QVERIFY(favorites);
        // At least two favourites are needed, as the last check wants strictly fewer rows shown
        // than loaded: with one, 1 < 1 fails.
        QTRY_VERIFY_WITH_TIMEOUT(favorites->list()->msgBlogAC()->count() > 1, 10000);
        const MsgBlog *first = favorites->list()->msgBlogAC()->at<MsgBlog>(0);
        // A word taken from the first favourite's own text guarantees at least one match, whatever
        // the demo data holds.
        const QString word = first->blogText().left(4);
        QVERIFY(m_app.type(QStringLiteral("searchField"), word));
        QTRY_COMPARE(shownRows(QStringLiteral("favoriteList")),
                     matching(favorites->list(), 0, word));
        QVERIFY(shownRows(QStringLiteral("favoriteList")) < favorites->list()->msgBlogAC()->count());
        m_app.shot(QStringLiteral("find-03-favourites"));
    }
};

QTEST_MAIN(RoadFind)
#include "tst_road_find.moc"
