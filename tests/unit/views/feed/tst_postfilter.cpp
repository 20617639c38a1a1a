/*
 * Checks a filter model that sits between a list component and the rows it shows. start() puts a
 * model tester on both the filtered and the underlying model, then has the list make its first
 * call; page() builds the records that answer it. The tests set a kind or search words on shown()
 * and compare the ids that pass, while msgBlogAC() must keep all the loaded rows. Paging, refresh,
 * sign-out and taps are then run with a filter on, since row numbers above and below no longer
 * agree.
 */
#include "FeedFixture.h"
#include "corla/control/event/CorlaEvent.h"
#include "model/vo/MsgFavorite.h"
#include "view/main/favorites/components/FBlogListComponent.h"
#include "view/main/firstview/components/MBlogListComponent.h"
#include "view/main/firstview/components/PostFilterModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {
struct Post
{
    int id;
    // 1 to 4 are the kinds the filter can choose: notices, homework, exams, messages. Post 7 has
    // 9, which is none of them, so it passes only while no kind is chosen.
    int sourceType;
    const char *text;
};
// A page as the school sends it: notices, homework, exams and messages mixed.
const QList<Post> kFirstPage{
    {1, 1, "周五召开家长会，请准时参加"}, {2, 2, "语文作业：背诵第三课"},
    {3, 3, "期中考试成绩已发布"},         {4, 4, "孩子今天表现很好"},
    {5, 1, "运动会PE服装通知"},           {6, 2, "数学作业：练习册第5页，家长签字"},
    {7, 9, "学校开放日"}};
// Ids go on from the first page, so both pages together give nine distinct posts.
const QList<Post> kSecondPage{{8, 3, "期末考试时间安排"}, {9, 1, "家长会改到周六"}};
} // namespace

// Find in what is loaded: which rows a kind and search words let through, with the rows
// underneath all kept and paging on, the models checked by QAbstractItemModelTester.
class TestPostFilter : public QObject
{
    Q_OBJECT

    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;

    // The call index must be that of the call the page will answer. totalCount is the size of this
    // page alone: 7 for the first, 2 for the second.
    QVariantMap page(FeedFixture &f, int call, const QList<Post> &posts)
    {
        QVariantList content;
        for (const Post &p : posts) {
            MsgBlog *b = f.post(call, p.id);
            b->setSourceType(p.sourceType);
            b->setBlogText(QString::fromUtf8(p.text));
            content.append(QVariant::fromValue<QObject *>(b));
        }
        return {{"content", content}, {"totalCount", int(posts.size())},
                {"refreshTime", FeedFixture::march(6)}};
    }
    static QList<int> shownIds(const PostFilterModel *shown)
    {
        // Asks for posts by shown row, so the result checks both the choice of rows and their
        // order.
        QList<int> ids;
        for (int i = 0; i < shown->rowCount(); ++i)
            ids.append(shown->postAt(i)->id());
        return ids;
    }
    void start(MBlogListComponent &list, FeedFixture &f)
    {
        // Watched before the first row arrives.
        for (QAbstractItemModel *model : {static_cast<QAbstractItemModel *>(list.shown()),
                                          static_cast<QAbstractItemModel *>(list.msgBlogAC())})
            m_testers.push_back(std::make_unique<QAbstractItemModelTester>(
                model, QAbstractItemModelTester::FailureReportingMode::QtTest));
        list.creationComplete();
        // This leads to call 0, which the test then answers.
        list.InitData(&f.user);
    }

private Q_SLOTS:
    // Runs after each case, when the case's list is already gone, so testers do not pile up from
    // one case to the next.
    void cleanup() { m_testers.clear(); }

    void kindAndWordsChooseTheRows_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("everything") << 0 << "" << QList<int>{1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("notices") << 1 << "" << QList<int>{1, 5};
        QTest::newRow("homework") << 2 << "" << QList<int>{2, 6};
        QTest::newRow("exams") << 3 << "" << QList<int>{3};
        QTest::newRow("messages") << 4 << "" << QList<int>{4};
        QTest::newRow("a word") << 0 << "家长" << QList<int>{1, 6};
        // Post 6 has both words, in the other order and apart; post 2 has only 作业 and drops out.
        // The double blank makes no empty word.
        QTest::newRow("two words, any order") << 0 << "签字  作业" << QList<int>{6};
        QTest::newRow("blanks only") << 0 << "  " << QList<int>{1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("Latin letters, either case") << 0 << "pe" << QList<int>{5};
        QTest::newRow("kind and word") << 2 << "家长" << QList<int>{6};
        QTest::newRow("nothing matches") << 3 << "家长" << QList<int>{};
        // A kind outside 1 to 4 filters nothing, so even post 7 stays.
        QTest::newRow("no such kind") << 7 << "" << QList<int>{1, 2, 3, 4, 5, 6, 7};
    }
    void kindAndWordsChooseTheRows()
    {
        QFETCH(int, kind);
        QFETCH(QString, search);
        QFETCH(QList<int>, expected);
        FeedFixture f;
        MBlogListComponent list;
        start(list, f);
        f.channel.answer(0, page(f, 0, kFirstPage));
        PostFilterModel *shown = list.shown();
        // Set up after the page has arrived, so it hears only changes made by the filter.
        QSignalSpy count(shown, &PostFilterModel::countChanged);
        shown->setKind(kind);
        shown->setSearchText(search);
        QCOMPARE(shownIds(shown), expected);
        QCOMPARE(shown->count(), int(expected.size()));
        QCOMPARE(shown->isFiltering(), (kind >= 1 && kind <= 4) || !search.trimmed().isEmpty());
        // countChanged must come exactly when the number of rows differs from 7: silent for blanks
        // only, heard for notices, where 7 becomes 2.
        QCOMPARE(count.isEmpty(), int(expected.size()) == int(kFirstPage.size()));
        // The list underneath keeps every row.
        QCOMPARE(list.msgBlogAC()->count(), int(kFirstPage.size()));
        shown->clearFilter();
        QCOMPARE(shown->count(), int(kFirstPage.size()));
    }

    void pagingGoesOnUnderneath()
    {
        FeedFixture f;
        MBlogListComponent list;
        start(list, f);
        f.channel.answer(0, page(f, 0, kFirstPage));
        PostFilterModel *shown = list.shown();
        shown->setSearchText(QStringLiteral("家长会"));
        QCOMPARE(shownIds(shown), (QList<int>{1}));

        list.loadMore();
        // The next page is asked for as usual, though just one of the seven loaded rows is shown.
        QCOMPARE(f.channel.last().arguments.value(4), QVariant(2));
        f.channel.answer(1, page(f, 1, kSecondPage));
        QCOMPARE(list.msgBlogAC()->count(), 9);
        QCOMPARE(shownIds(shown), (QList<int>{1, 9}));

        // A tap opens the post of the row as shown, not the one at that place underneath.
        QList<int> opened;
        list.addEventListener(MBlogListComponent::SELECTED_DATA_EVENT, Listener([&](Event &e) {
            opened.append(qobject_cast<MsgBlog *>(e.data().value<QObject *>())->id());
        }));
        // Shown row 1 is post 9, while row 1 underneath is post 2. Row 2 is past the two shown
        // rows and must open nothing.
        list.selectRow(1);
        list.selectRow(2);
        QCOMPARE(opened, (QList<int>{9}));

        // A refresh replaces the rows; the search words stay and apply to the new ones.
        list.refushData();
        f.channel.answer(2, page(f, 2, kSecondPage));
        QCOMPARE(shownIds(shown), (QList<int>{9}));
        QCOMPARE(shown->searchText(), QStringLiteral("家长会"));

        // Sign-out forgets the words with the rows.
        list.reset();
        QVERIFY(!shown->isFiltering());
        QCOMPARE(shown->count(), 0);
    }

    void aFavouriteOpensFromTheRowAsShown()
    {
        FeedFixture f;
        FBlogListComponent list;
        start(list, f);
        QVariantMap favorites = f.favoritePage(0, {21, 22, 23});
        const QVariantList content = favorites["content"].toList();
        // The list holds pointers, so this changes the very record that the answer delivers. The
        // kind is read from the post inside the favourite.
        qobject_cast<MsgFavorite *>(content[1].value<QObject *>())->blog()->setSourceType(3);
        f.channel.answer(0, favorites);
        list.shown()->setKind(3);
        QCOMPARE(list.shown()->count(), 1);
        QList<int> opened;
        list.addEventListener(MBlogListComponent::SELECTED_DATA_EVENT, Listener([&](Event &e) {
            opened.append(qobject_cast<MsgFavorite *>(e.data().value<QObject *>())->msgBlogId());
        }));
        // Shown row 0 is post 22; underneath, row 0 is post 21.
        list.selectRow(0);
        QCOMPARE(opened, (QList<int>{22}));
    }

    void theKindsReadAsTheFeedNamesThem()
    {
        // A label's place is its kind number, with 全部 at 0 for no choice; kindName(0) is empty
        // because 0 names no kind.
        QCOMPARE(PostFilterModel::kindLabels(),
                 (QStringList{"全部", "通知", "作业", "考试", "留言"}));
        QCOMPARE(PostFilterModel::kindName(MsgBlog::SOURCE_TYPE_STU_EXAM), QStringLiteral("考试"));
        QCOMPARE(PostFilterModel::kindName(0), QString());
    }
};

QTEST_MAIN(TestPostFilter)
#include "tst_postfilter.moc"
