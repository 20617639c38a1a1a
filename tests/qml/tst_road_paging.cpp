#include "AppHarness.h"
#include "DemoSchoolService.h"
#include "control/presenters/interfaces/IMsgFavoritePresenter.h"
#include "model/TovModelLocator.h"
#include "model/vo/MsgFavorite.h"
#include "view/main/firstview/components/MBlogListComponent.h"
#include "vo/UserSharedVO.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// The favourites list's paging in the real window against the demo school: a pull at the
// end of the list asks for the next page, whatever the pull, and a page that failed is asked
// for again by the next pull.
class RoadPaging : public QObject
{
    Q_OBJECT

    AppHarness m_app;

    QQuickItem *list() const
    {
        QQuickItem *holder = m_app.find(QStringLiteral("favoriteList"));
        for (QQuickItem *child : holder ? holder->childItems() : QList<QQuickItem *>())
            if (child->objectName() == QLatin1String("postList"))
                return child;
        return nullptr;
    }
    QObject *listObject() const
    {
        return list()->parentItem()->property("list").value<QObject *>();
    }
    int rows() const { return list()->property("count").toInt(); }
    // The line under the last row.
    QString footerHint() const
    {
        auto *footer = list()->property("footerItem").value<QQuickItem *>();
        for (QQuickItem *child : footer ? footer->childItems() : QList<QQuickItem *>())
            if (child->objectName() == QLatin1String("footerHint") && child->isVisible())
                return child->property("text").toString();
        return {};
    }
    bool idle() const
    {
        return !list()->property("moving").toBool() && !listObject()->property("isBusy").toBool();
    }
    // The page numbers of the favourites pages asked for, oldest first.
    QList<int> pagesAsked() const
    {
        QList<int> pages;
        for (const DemoCall &call : m_app.demo()->calls())
            if (call.operation == QLatin1String("findFavoriteByUser"))
                pages.append(call.args.value(1).toInt());
        return pages;
    }
    // A finger drag upwards by dy pixels in timed steps, as a person pulls at the end.
    void pull(int dy, int steps)
    {
        QQuickWindow *w = m_app.window();
        QQuickItem *view = list();
        const QPoint start = view->mapToScene(QPointF(view->width() / 2, view->height() - 60)).toPoint();
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, start);
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(w, start - QPoint(0, dy * i / steps), 16);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, start - QPoint(0, dy), 16);
    }
    // The first page again, shown from its end.
    void firstPageAtItsEnd()
    {
        QVERIFY(QMetaObject::invokeMethod(listObject(), "refushData"));
        QTRY_VERIFY_WITH_TIMEOUT(idle(), 10000);
        QCOMPARE(rows(), 10);
        // The first call places the list by estimated row heights; once the last rows are
        // made, the second one reaches the very end.
        QTRY_VERIFY(QMetaObject::invokeMethod(list(), "positionViewAtEnd") &&
                    list()->property("atYEnd").toBool());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_app.start([](DemoSchoolService *demo) { demo->setOfferUpdate(false); }));
        QVERIFY(m_app.waitPastSplash());
        QVERIFY(m_app.type(QStringLiteral("txt_user"), QStringLiteral("parent01")));
        QVERIFY(m_app.type(QStringLiteral("txt_psw"), QStringLiteral("123456")));
        QVERIFY(m_app.click(QStringLiteral("signInButton")));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.isShown(QStringLiteral("feedList")), 15000);
        // Twelve favourites: a page of ten and one of two.
        IMsgFavoritePresenter *favorites = TovModelLocator::getInstance()->msgFavoritePresenter;
        for (int post = 2; post <= 13; ++post) {
            MsgFavorite mark;
            mark.setUserId(QStringLiteral("parent01"));
            mark.setMsgBlogId(post);
            bool done = false;
            favorites->saveFavorite(&mark, this, [&](const QVariant &) { done = true; });
            QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
        }
        QVERIFY(m_app.clickLabel(QStringLiteral("收藏")));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.isShown(QStringLiteral("favoriteList")), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(rows(), 10, 10000);
    }

    void pullAtTheEndAsksForTheNextPage_data()
    {
        QTest::addColumn<int>("distance");
        QTest::addColumn<int>("steps");
        QTest::newRow("short pull") << 160 << 10;
        QTest::newRow("long pull") << 320 << 10;
        QTest::newRow("quick flick") << 240 << 3;
    }
    void pullAtTheEndAsksForTheNextPage()
    {
        QFETCH(int, distance);
        QFETCH(int, steps);
        firstPageAtItsEnd();
        QCOMPARE(footerHint(), MBlogListComponent::MORE_TEXT());
        const qsizetype before = pagesAsked().size();
        pull(distance, steps);
        QTRY_VERIFY_WITH_TIMEOUT(idle(), 10000);
        QCOMPARE(pagesAsked().mid(before), QList<int>{2});
        QCOMPARE(rows(), 12);
        // The page of two was the last: nothing more to pull up.
        QCOMPARE(footerHint(), MBlogListComponent::END_TEXT());
        m_app.shot(QStringLiteral("paging-favourites-end"));
    }

    void failedPageIsAskedForAgain()
    {
        firstPageAtItsEnd();
        const qsizetype before = pagesAsked().size();
        m_app.demo()->failOperation(QStringLiteral("findFavoriteByUser"));
        m_app.clearToasts();
        pull(320, 10);
        QTRY_VERIFY_WITH_TIMEOUT(m_app.toastsSeen().contains(QStringLiteral("没有收藏成功！")),
                                 10000);
        QTRY_VERIFY_WITH_TIMEOUT(idle(), 10000);
        QCOMPARE(rows(), 10);
        m_app.demo()->clearSwitches();
        pull(320, 10);
        QTRY_VERIFY_WITH_TIMEOUT(idle(), 10000);
        QCOMPARE(pagesAsked().mid(before), (QList<int>{2, 2}));
        QCOMPARE(rows(), 12);
    }
};

QTEST_MAIN(RoadPaging)
#include "tst_road_paging.moc"
