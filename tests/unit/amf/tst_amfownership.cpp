#include "TestRecords.h"
#include "model/vo/PageResult.h"
#include "platform/amf/AmfCodec.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/collections/RecordListModel.h"
#include "platform/remoting/AsyncToken.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

using namespace amf;

// A record may be referenced from several places in one reply. Whatever the lists do with
// the records they show, each record lives exactly as long as some list still holds it or
// the reply's call has not ended.
class TestAmfOwnership : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void postInTwoMarksOutlivesTheMarks();
    void postInAMarkAndInThePageOutlivesTheReply();
    void rowsOfTwoPagesEndWithTheirPage();

private:
    // The reply's records, owned by its call as the remoting client does it.
    QVariant decode(const QVariant &page, remoting::AsyncToken *token);
    static void flush()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static Post *post(int id, QObject *parent)
    {
        auto *p = new Post(parent);
        p->setId(id);
        return p;
    }
    static Mark *mark(int id, Post *post, QObject *parent)
    {
        auto *m = new Mark(parent);
        m->setId(id);
        m->setPost(post);
        return m;
    }
    template<class T> static QList<QObject *> all(const QVariant &page)
    {
        QList<QObject *> out;
        for (T *r : PageResult::contentAs<T>(page))
            out.append(r);
        return out;
    }
    ClassRegistry m_registry;
};

void TestAmfOwnership::initTestCase()
{
    registerMetaTypes();
    m_registry.registerClass<Post>();
    m_registry.registerClass<Mark>();
}

QVariant TestAmfOwnership::decode(const QVariant &page, remoting::AsyncToken *token)
{
    EncodeOptions out;
    out.registry = &m_registry;
    out.listsAsCollections = true;
    const EncodedBytes bytes = AmfCodec::encodeAmf3(page, out);
    if (!bytes.ok())
        qFatal("%s", qPrintable(bytes.error));
    DecodeOptions in;
    in.registry = &m_registry;
    in.owner = token;
    const DecodedValue d = AmfCodec::decodeAmf3(bytes.bytes, in);
    if (!d.ok())
        qFatal("%s", qPrintable(d.error));
    return d.value;
}

void TestAmfOwnership::postInTwoMarksOutlivesTheMarks()
{
    // The favourites' shape: two marks of one post, the marks in one list and their posts
    // in another. The post was read inside the first mark.
    QObject sent;
    Post *shared = post(7, &sent);
    const QVariant page = QVariantMap{
        {QStringLiteral("content"), QVariantList{QVariant::fromValue(mark(1, shared, &sent)),
                                                 QVariant::fromValue(mark(2, shared, &sent))}}};
    auto *token = new remoting::AsyncToken;
    const QVariant decoded = decode(page, token);
    RecordListModel marks, posts;
    const QList<QObject *> got = all<Mark>(decoded);
    QCOMPARE(got.size(), 2);
    marks.replaceAll(got);
    for (QObject *m : got)
        posts.append(qobject_cast<Mark *>(m)->post());
    QCOMPARE(posts.get(0), posts.get(1));
    QPointer<QObject> first = got.at(0), kept = posts.get(0);
    delete token;
    flush();
    QVERIFY(first && kept);

    marks.clear();
    flush();
    QVERIFY(kept);
    QCOMPARE(posts.at<Post>(1)->id(), 7);

    posts.clear();
    flush();
    QVERIFY(!kept);
    QVERIFY(!first);
}

void TestAmfOwnership::postInAMarkAndInThePageOutlivesTheReply()
{
    // The post is read inside a mark that no list keeps, then referenced from the page.
    QObject sent;
    Post *shared = post(7, &sent);
    const QVariant page =
        QVariantMap{{QStringLiteral("aMark"), QVariant::fromValue(mark(1, shared, &sent))},
                    {QStringLiteral("content"), QVariantList{QVariant::fromValue(shared),
                                                             QVariant::fromValue(post(8, &sent))}}};
    auto *token = new remoting::AsyncToken;
    const QVariant decoded = decode(page, token);
    QPointer<QObject> unkept = PageResult::object(decoded.toMap().value(QStringLiteral("aMark")));
    QVERIFY(unkept);
    {
        RecordListModel feed;
        feed.append(all<Post>(decoded));
        QCOMPARE(feed.count(), 2);
        QPointer<QObject> row = feed.get(0);
        delete token;
        flush();
        QVERIFY(row);
        QCOMPARE(feed.at<Post>(0)->id(), 7);
        QCOMPARE(feed.at<Post>(1)->id(), 8);
    }
    // The list has gone, and with it the last holder of the reply's records.
    flush();
    QVERIFY(!unkept);
}

void TestAmfOwnership::rowsOfTwoPagesEndWithTheirPage()
{
    // Each page holds a post inside a mark and again as a row; the list appends both pages,
    // and a refresh keeps only the second.
    QObject sent;
    RecordListModel feed;
    QList<QPointer<QObject>> rows[2];
    QList<QObject *> second;
    for (int p = 0; p < 2; ++p) {
        Post *shared = post(10 * p + 1, &sent);
        const QVariant page = QVariantMap{
            {QStringLiteral("content"),
             QVariantList{QVariant::fromValue(mark(p, shared, &sent)), QVariant::fromValue(shared),
                          QVariant::fromValue(post(10 * p + 2, &sent))}}};
        auto *token = new remoting::AsyncToken;
        const QList<QObject *> posts = all<Post>(decode(page, token));
        QCOMPARE(posts.size(), 2);
        feed.append(posts);
        for (QObject *r : posts)
            rows[p].append(r);
        if (p == 1)
            second = posts;
        delete token;
        flush();
    }
    QCOMPARE(feed.count(), 4);
    for (const auto &page : rows)
        for (const QPointer<QObject> &r : page)
            QVERIFY(r);
    QCOMPARE(feed.at<Post>(2)->id(), 11);

    feed.replaceAll(second);
    flush();
    for (const QPointer<QObject> &r : rows[0])
        QVERIFY(!r);
    for (const QPointer<QObject> &r : rows[1])
        QVERIFY(r);
    QCOMPARE(feed.at<Post>(0)->id(), 11);

    feed.clear();
    flush();
    for (const QPointer<QObject> &r : rows[1])
        QVERIFY(!r);
}

QTEST_GUILESS_MAIN(TestAmfOwnership)
#include "tst_amfownership.moc"
