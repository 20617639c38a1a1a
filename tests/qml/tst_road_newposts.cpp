#include "AppHarness.h"
#include "AppRunner.h"
#include "DemoSchoolService.h"
#include "Tovalin.h"
#include "model/InfoManager.h"
#include "model/NewPostMarks.h"
#include "model/vo/MsgBlog.h"
#include "platform/collections/RecordListModel.h"
#include "platform/device/DesktopDeviceServices.h"
#include "platform/navigation/TabbedViewNavigator.h"
#include "view/main/firstview/TovFirstView.h"

#include <QFile>
#include <QQuickItem>
#include <QTest>

// What is new since the parent last looked, in the real window against the demo school: the
// poller's news as a bar over the feed, a tap that reloads, the rows' marks that go once read,
// the feed tab's count and the launcher's, and a sign-out that forgets them.
class RoadNewPosts : public QObject
{
    Q_OBJECT

    AppHarness m_app;

    TovFirstView *feed() const
    {
        return qobject_cast<TovFirstView *>(m_app.shell()->firstVN()->activeView());
    }
    RecordListModel *rows() const { return feed() ? feed()->list()->msgBlogAC() : nullptr; }
    QString seenFile() const { return m_app.profile() + QStringLiteral("/profile/Tovalin.seen"); }
    // The new marks drawn on the rows now on screen.
    int marksShown() const
    {
        int shown = 0;
        for (int i = 0; i < 10; ++i) {
            QQuickItem *row = m_app.find(QStringLiteral("postRow%1").arg(i));
            if (!row)
                continue;
            std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
                if (item->objectName() == QLatin1String("newMark") && item->isVisible())
                    ++shown;
                for (QQuickItem *child : item->childItems())
                    walk(child);
            };
            walk(row);
        }
        return shown;
    }
    QString feedBadge() const { return m_app.shell()->tabBadges().value(0); }
    int launcherCount() const
    {
        LauncherBadge *badge = m_app.runner()->device()->launcherBadge();
        return badge ? badge->count() : 0;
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
        QTRY_COMPARE_WITH_TIMEOUT(rows()->count(), 10, 10000);
    }

    void aFirstLookMarksNothing()
    {
        m_app.settle();
        QCOMPARE(marksShown(), 0);
        QCOMPARE(feedBadge(), QString());
        QVERIFY(!m_app.isShown(QStringLiteral("newPostsBar")));
        // Where the account starts is kept in a file of its own beside the store.
        QVERIFY(QFile::exists(seenFile()));
    }

    void thePollersNewsShowAsABarAndNothingMoves()
    {
        InfoManager *poller = InfoManager::getInstace();
        poller->setIsOpenSetting(true);
        poller->setMinutsInterval(1);
        auto *top = rows()->at<MsgBlog>(0);
        m_app.demo()->addNewPost(QStringLiteral("周五下午三点放学，请家长按时接孩子。"));
        m_app.demo()->addNewPost(QStringLiteral("本周三体育课改在室内进行。"));
        poller->onTimer();
        QTRY_VERIFY_WITH_TIMEOUT(m_app.isShown(QStringLiteral("newPostsBar")), 5000);
        QCOMPARE(m_app.find(QStringLiteral("newPostsBar"))->property("text").toString(),
                 QStringLiteral("有2条新消息"));
        QCOMPARE(feedBadge(), QStringLiteral("2"));
        QCOMPARE(m_app.shell()->tabAccessibleNames().value(0), QStringLiteral("首页，2条新消息"));
        QCOMPARE(launcherCount(), 2);
        // No jump: the rows are those of before, the same first one.
        QCOMPARE(rows()->count(), 10);
        QCOMPARE(rows()->at<MsgBlog>(0), top);
        m_app.shot(QStringLiteral("newposts-01-bar"));
    }

    void aTapOnTheBarBringsThemMarked()
    {
        QVERIFY(m_app.click(QStringLiteral("newPostsBar")));
        QTRY_COMPARE_WITH_TIMEOUT(rows()->at<MsgBlog>(0)->blogText(),
                                  QStringLiteral("本周三体育课改在室内进行。"), 5000);
        QTRY_VERIFY(!m_app.isShown(QStringLiteral("newPostsBar")));
        QTRY_COMPARE(marksShown(), 2);
        m_app.shot(QStringLiteral("newposts-02-marked"), 100);
    }

    void theMarksGoOnceTheRowsHaveBeenOnScreen()
    {
        // Read for a moment, the rows lose their marks, and the counts go with them.
        QTRY_COMPARE_WITH_TIMEOUT(marksShown(), 0, NewPostMarks::kSeenAfterMs * 4);
        QCOMPARE(feedBadge(), QString());
        QCOMPARE(m_app.shell()->tabAccessibleNames().value(0), QStringLiteral("首页"));
        QCOMPARE(launcherCount(), 0);
    }

    void signOutForgetsWhatWasSeen()
    {
        InfoManager::getInstace()->setIsOpenSetting(false);
        QVERIFY(m_app.clickLabel(QStringLiteral("注销")));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.isShown(QStringLiteral("signInButton")), 5000);
        QVERIFY(!QFile::exists(seenFile()));
    }
};

QTEST_MAIN(RoadNewPosts)
#include "tst_road_newposts.moc"
