/*
 * Follows NewPostMarks through what an account goes through: a first look, new posts, rows read on
 * screen, news from the poller, a refresh and signing out. Time moves only through the fixed
 * Clock, and seeDue is called by hand in place of the timer. What has to last between starts is
 * checked by reading SeenPostsFile from the temporary directory. Each test gets new marks and no
 * file, then writes a mark if it needs one before it calls open.
 */
#include "model/NewPostMarks.h"
#include "model/SeenPostsFile.h"
#include "model/vo/MsgBlog.h"
#include "platform/Clock.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
// In UTC, so the times do not depend on the machine's time zone.
const QDateTime kNow(QDate(2026, 5, 20), QTime(9, 0), Qt::UTC);
const QString kAccount = QStringLiteral("parent01/s1");

// Posts newest first, as the feed gets them: post i was sent i hours before kNow.
struct Posts
{
    // Keeps the posts alive for the whole run, as the lists and the marks work with bare pointers.
    std::vector<std::unique_ptr<MsgBlog>> owned;
    // Each call makes new objects, so the same hour asked for twice gives two posts with equal id
    // and time, as when the feed is loaded again.
    QList<MsgBlog *> make(const QList<int> &hoursAgo)
    {
        QList<MsgBlog *> out;
        for (int h : hoursAgo) {
            auto blog = std::make_unique<MsgBlog>();
            // The newer the post, the higher its id: one hour old gives 999, three hours 997.
            blog->setId(1000 - h);
            blog->setSendTime(kNow.addSecs(-3600 * h));
            out.append(blog.get());
            owned.push_back(std::move(blog));
        }
        return out;
    }
};
} // namespace

class TestNewPostMarks : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Made anew in init and dropped in cleanup, so no marks outlive the posts they point to.
    std::unique_ptr<NewPostMarks> m_marks;
    Posts m_posts;

    // Built at each call, so a read shows what is in the file at that moment.
    SeenPostsFile file() const { return SeenPostsFile(m_dir.path(), kAccount); }
    // Leaves a mark as an earlier run would have, so it has to come before open.
    void seenUpTo(int hoursAgo)
    {
        QVERIFY(file().write({kNow.addSecs(-3600 * hoursAgo), 1000 - hoursAgo}));
    }
    // The row of post on screen for ms, then the seen timer's turn.
    void watch(MsgBlog *post, int ms)
    {
        // The row is still on screen afterwards; a test that wants it gone says so itself.
        m_marks->setOnScreen(post, true);
        Clock::advance(ms);
        m_marks->seeDue();
    }

private Q_SLOTS:
    void init()
    {
        // The directory is shared by all the tests, so a mark left by the one before has to go.
        QFile::remove(file().path());
        Clock::setFixed(kNow);
        m_marks = std::make_unique<NewPostMarks>();
    }
    void cleanup()
    {
        m_marks.reset();
        Clock::setFixed(QDateTime());
    }

    // With no file there is nothing to compare with, so the newest post, id 999, becomes the mark
    // and none shows as new.
    void firstLookMarksNothingAndStartsFromTheNewest()
    {
        m_marks->open(m_dir.path(), kAccount);
        const QList<MsgBlog *> page = m_posts.make({1, 2, 3});
        m_marks->pageArrived(page, false);
        for (MsgBlog *post : page)
            QVERIFY(!m_marks->isNew(post));
        QCOMPARE(m_marks->waiting(), 0);
        QCOMPARE(file().read().id, page.first()->id());
        QCOMPARE(file().read().time, page.first()->sendTime());
    }

    void postsNewerThanTheSeenOneAreNew()
    {
        // The mark is the post of three hours ago, so of the page only those of one and two hours
        // are new.
        seenUpTo(3);
        m_marks->open(m_dir.path(), kAccount);
        QSignalSpy waiting(m_marks.get(), &NewPostMarks::waitingChanged);
        const QList<MsgBlog *> page = m_posts.make({1, 2, 3, 4});
        m_marks->pageArrived(page, false);
        QVERIFY(m_marks->isNew(page[0]));
        QVERIFY(m_marks->isNew(page[1]));
        QVERIFY(!m_marks->isNew(page[2])); // the seen one itself
        QVERIFY(!m_marks->isNew(page[3]));
        QCOMPARE(m_marks->waiting(), 2);
        QVERIFY(!waiting.isEmpty());
    }

    void aRowLosesItsMarkOnceOnScreenLongEnough_data()
    {
        QTest::addColumn<int>("onScreenMs");
        QTest::addColumn<bool>("seen");
        // One millisecond short of the limit is not enough; the limit itself is.
        QTest::newRow("a fling past it") << NewPostMarks::kSeenAfterMs - 1 << false;
        QTest::newRow("read") << NewPostMarks::kSeenAfterMs << true;
    }
    void aRowLosesItsMarkOnceOnScreenLongEnough()
    {
        QFETCH(int, onScreenMs);
        QFETCH(bool, seen);
        seenUpTo(5);
        m_marks->open(m_dir.path(), kAccount);
        const QList<MsgBlog *> page = m_posts.make({1, 2, 6});
        m_marks->pageArrived(page, false);
        watch(page[1], onScreenMs);
        m_marks->setOnScreen(page[1], false);
        // A full span passes after the row has left: time off screen must not count for it.
        Clock::advance(NewPostMarks::kSeenAfterMs);
        m_marks->seeDue();
        QCOMPARE(m_marks->isNew(page[1]), !seen);
        QVERIFY(m_marks->isNew(page[0])); // never on screen
        // The post of six hours ago is older than the mark and never counts, which leaves 2, or 1
        // once the row is seen.
        QCOMPARE(m_marks->waiting(), seen ? 1 : 2);
        // The file holds the newest post seen, kept for the next start.
        QCOMPARE(file().read().id, seen ? page[1]->id() : 1000 - 5);
    }

    void theMarkKeptIsTheNewestSeenAndNeverGoesBack()
    {
        seenUpTo(9);
        m_marks->open(m_dir.path(), kAccount);
        const QList<MsgBlog *> page = m_posts.make({1, 2, 3});
        m_marks->pageArrived(page, false);
        // On screen together with the oldest row, so both fall due in one turn; the mark has to
        // become 999, not 997.
        m_marks->setOnScreen(page[0], true);
        watch(page[2], NewPostMarks::kSeenAfterMs);
        QCOMPARE(file().read().id, page[0]->id());
        // Seen later, an older row does not move the mark back.
        watch(page[1], NewPostMarks::kSeenAfterMs);
        QCOMPARE(m_marks->waiting(), 0);
        QCOMPARE(file().read().id, page[0]->id());

        // The next start marks only what is newer than that.
        NewPostMarks again;
        again.open(m_dir.path(), kAccount);
        // The post of this hour has id 1000 and is new; the one with id 999 is the mark itself.
        const QList<MsgBlog *> next = m_posts.make({0, 1, 2});
        again.pageArrived(next, true);
        QVERIFY(again.isNew(next[0]));
        QVERIFY(!again.isNew(next[1]));
        QCOMPARE(again.waiting(), 1);
    }

    void thePollersNewsWaitUntilARefreshBringsThem()
    {
        seenUpTo(2);
        m_marks->open(m_dir.path(), kAccount);
        m_marks->pageArrived(m_posts.make({1, 2, 3}), false);
        QSignalSpy pending(m_marks.get(), &NewPostMarks::pendingChanged);
        // The announced numbers add up, 2 + 0 + 1 = 3. The 0 changes nothing and sends no signal,
        // hence two of them. With the one new row of the page, 4 are waiting.
        m_marks->postsAnnounced(2);
        m_marks->postsAnnounced(0);
        m_marks->postsAnnounced(1);
        QCOMPARE(m_marks->pending(), 3);
        QCOMPARE(m_marks->waiting(), 4);
        QCOMPARE(pending.size(), 2);
        // A load-more leaves them waiting; a refresh takes them in as rows.
        m_marks->pageArrived(m_posts.make({4, 5}), false);
        QCOMPARE(m_marks->pending(), 3);
        // Only one post is really fresh, yet all three pending ones go: a refresh clears the
        // number instead of subtracting rows. The posts of this hour and the last are newer than
        // the mark, so 2 wait.
        const QList<MsgBlog *> fresh = m_posts.make({0, 1, 2, 3});
        m_marks->pageArrived(fresh, true);
        QCOMPARE(m_marks->pending(), 0);
        QCOMPARE(m_marks->waiting(), 2);
    }

    void signOutForgetsTheAccount()
    {
        seenUpTo(2);
        m_marks->open(m_dir.path(), kAccount);
        m_marks->pageArrived(m_posts.make({1}), false);
        m_marks->postsAnnounced(4);
        QSignalSpy waiting(m_marks.get(), &NewPostMarks::waitingChanged);
        // Before this, one new row and four announced posts were waiting.
        m_marks->forget();
        QVERIFY(!QFile::exists(file().path()));
        QCOMPARE(m_marks->waiting(), 0);
        QVERIFY(!waiting.isEmpty());
        // Signed out, news of posts is for nobody.
        m_marks->postsAnnounced(2);
        // A page that arrives late, after signing out, is not counted either.
        m_marks->pageArrived(m_posts.make({0}), false);
        QCOMPARE(m_marks->waiting(), 0);
    }

    void aMarkThatIsNotThisAccountsIsNotTaken_data()
    {
        QTest::addColumn<QByteArray>("contents");
        // A complete mark, refused only for its account.
        QTest::newRow("another account")
            << QByteArray(R"({"account":"parent02/s9","seenTime":"2026-05-20T08:00:00.000Z","seenId":1})");
        // The length is given because the first byte is zero, and the text would otherwise end
        // there.
        QTest::newRow("not JSON") << QByteArray("\x00\xff{{", 4);
        QTest::newRow("no time") << QByteArray(R"({"account":"parent01/s1","seenId":1})");
        QTest::newRow("a list") << QByteArray(R"([1,2,3])");
        // The account is right, but the padding alone is as long as the limit, so the whole goes
        // over it.
        QTest::newRow("too long")
            << (QByteArray(R"({"account":"parent01/s1","seenTime":"2026-05-20T08:00:00.000Z","pad":")")
                + QByteArray(SeenPostsFile::kMaxBytes, 'x') + "\"}");
    }
    void aMarkThatIsNotThisAccountsIsNotTaken()
    {
        QFETCH(QByteArray, contents);
        // Written past SeenPostsFile, which would not produce such contents itself.
        QFile f(file().path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
        f.close();
        QVERIFY(!file().read().isValid());
        // As on a first look: nothing is new, and the account gets a mark of its own.
        m_marks->open(m_dir.path(), kAccount);
        const QList<MsgBlog *> page = m_posts.make({1, 2});
        m_marks->pageArrived(page, false);
        QCOMPARE(m_marks->waiting(), 0);
        // The refused contents are replaced by the newest post, id 999.
        QCOMPARE(file().read().id, page.first()->id());
    }

    void aRowThatLeavesEarlyStartsCountingAgain()
    {
        // A row that leaves before its time and comes back starts counting again.
        seenUpTo(5);
        m_marks->open(m_dir.path(), kAccount);
        const QList<MsgBlog *> page = m_posts.make({1});
        m_marks->pageArrived(page, false);
        watch(page[0], 1000);
        m_marks->setOnScreen(page[0], false);
        // Two looks of a second each do not add up; the count begins again with the second.
        watch(page[0], 1000);
        QVERIFY(m_marks->isNew(page[0]));
        // Completes the span since the row came back. With no row left to wait for, the timer has
        // to rest too.
        Clock::advance(NewPostMarks::kSeenAfterMs - 1000);
        m_marks->seeDue();
        QVERIFY(!m_marks->isNew(page[0]));
        QVERIFY(!m_marks->seenTimer()->isActive());
    }
};

QTEST_GUILESS_MAIN(TestNewPostMarks)
#include "tst_newpostmarks.moc"
