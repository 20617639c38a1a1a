/*
 * Encodes records to AMF3, decodes the bytes again and compares what comes back with what was
 * sent. The comparison runs on text: fieldsOf and shown call each other to spell out a record from
 * its Qt properties, so a mismatch shows the field that differs. The tests share one class
 * registry, which initTestCase fills before the first of them runs and which both encoder and
 * decoder need to match classes with wire names. roundTrip goes both ways in one step, while tests
 * that look at the raw wire form or build a page by hand call the codec themselves.
 */
#include "model/vo/MsgBlog.h"
#include "model/vo/MsgBlogExternal.h"
#include "model/vo/MsgComment.h"
#include "model/vo/MsgFavorite.h"
#include "model/vo/PageResult.h"
#include "model/vo/Students.h"
#include "model/vo/VemuUsers.h"
#include "platform/amf/AmfCodec.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/RecordGraph.h"
#include "service/RemotingSettings.h"

#include <QMetaProperty>
#include <QTest>

namespace {

// Every field as text, nested records spelt out, so two records compare field by field.
QString shown(const QVariant &v);
// Gives text such as Name{id=3, userId="parent01"}, or none for a null pointer. Nested records are
// followed through shown, so records that point back at each other would recurse without end.
QString fieldsOf(const QObject *record)
{
    if (!record)
        return QStringLiteral("none");
    QStringList out;
    const QMetaObject *mo = record->metaObject();
    // Starting at propertyOffset leaves out inherited properties, such as the objectName of
    // QObject. Fields a record class inherits from a base class would be left out as well.
    for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i)
        out.append(QString::fromLatin1(mo->property(i).name()) + '=' +
                   shown(mo->property(i).read(record)));
    return QString::fromLatin1(mo->className()) + '{' + out.join(", ") + '}';
}
QString shown(const QVariant &v)
{
    if (v.metaType().flags() & QMetaType::PointerToQObject)
        return fieldsOf(PageResult::object(v));
    // A null string and an empty one stay apart: null without quotes against a pair of quotes.
    // QString itself calls the two equal, so a plain comparison would miss the change.
    if (v.metaType().id() == QMetaType::QString)
        return v.toString().isNull() ? QStringLiteral("null") : '"' + v.toString() + '"';
    // Converted to UTC so that one moment gives one text whatever time zone the value carries,
    // with milliseconds kept: 2024-03-15T09:30:05.250Z.
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toUTC().toString(Qt::ISODateWithMs);
    if (v.metaType().id() == QMetaType::QStringList)
        return '[' + v.toStringList().join(' ') + ']';
    if (v.metaType().id() == QMetaType::QVariantList) {
        QStringList items;
        for (const QVariant &item : v.toList())
            items.append(shown(item));
        return '[' + items.join(' ') + ']';
    }
    // Numbers and booleans end here without their type, so an int 2 that comes back as a double 2
    // still gives the same text.
    return v.toString();
}

const QDateTime sent(QDate(2024, 3, 15), QTime(9, 30, 5, 250), Qt::UTC);

} // namespace

class RecordWireTest : public QObject
{
    Q_OBJECT

private:
    amf::ClassRegistry m_registry;

    // A codec error is only logged, so the caller has to judge the returned record. fieldsOf
    // spells a null one as none, which then fails the comparison. The decoded records live under
    // the given owner, which must outlast their use.
    QObject *roundTrip(QObject *record, QObject *owner)
    {
        amf::EncodeOptions out;
        out.registry = &m_registry;
        out.listsAsCollections = true;
        const amf::EncodedBytes bytes = amf::AmfCodec::encodeAmf3(QVariant::fromValue(record), out);
        if (!bytes.ok())
            qWarning() << bytes.error;
        amf::DecodeOptions in;
        in.registry = &m_registry;
        in.owner = owner;
        const amf::DecodedValue back = amf::AmfCodec::decodeAmf3(bytes.bytes, in);
        if (!back.ok())
            qWarning() << back.error;
        return PageResult::object(back.value);
    }

private Q_SLOTS:
    void initTestCase()
    {
        RemotingSettings settings;
        // This alias is the class name that the post test expects to find in the raw bytes.
        settings.setAlias(QStringLiteral("MsgBlog"), QStringLiteral("org.school.vo.MsgBlog"));
        settings.registerRecords(m_registry);
    }

    void postTravelsWithoutItsThumbnails()
    {
        MsgBlog post;
        post.setId(12);
        post.setUserId(QStringLiteral("t01"));
        post.setBlogText(QStringLiteral("明天上午九点在操场集合，请带好水杯。"));
        post.setSendTime(sent);
        post.setImgNames(QStringLiteral("a1.jpg,b2.jpg"));
        post.setDeviceType(QStringLiteral(""));
        post.setLaudNum(-3);
        // The largest AMF3 integer is 268435455, so this value, one higher, has to travel as a
        // double and still come back as the same number.
        post.setSourceId(268435456); // past the 29-bit integers
        post.setURLs({QStringLiteral("http://p/1.jpg")});
        post.setURLs128({QStringLiteral("http://p/1_128.jpg")});
        // Parented to the post on the stack, so it is deleted together with it.
        auto *external = new MsgBlogExternal(&post);
        external->setDomain(QStringLiteral("http://cdn/"));
        external->setLinkAddress(QStringLiteral("x/y.gif"));
        post.setExternalURLs({QVariant::fromValue(external)});

        amf::EncodeOptions out;
        out.registry = &m_registry;
        out.listsAsCollections = true;
        const amf::EncodedBytes bytes = amf::AmfCodec::encodeAmf3(QVariant::fromValue(&post), out);
        QVERIFY2(bytes.ok(), qPrintable(bytes.error));
        // Decoded without a registry, the post stays a plain amf::Object, which lets the test see
        // its wire name and its fields in the order they were sent.
        const amf::DecodedValue raw = amf::AmfCodec::decodeAmf3(bytes.bytes);
        QVERIFY2(raw.ok(), qPrintable(raw.error));
        const auto object = raw.value.value<amf::Object>();
        QCOMPARE(object.className, QStringLiteral("org.school.vo.MsgBlog"));
        // The order counts as well as the names. URLs128 is set on the post above but must not be
        // in this list.
        QCOMPARE(object.sealedNames,
                 (QStringList{"id", "userId", "receiverType", "receiverId", "blogText", "blogType",
                              "sourceType", "sourceId", "sendTime", "showTime", "imgNames",
                              "isHidden", "commentNum", "laudNum", "deviceType", "userName", "URLs",
                              "externalURLs"}));

        QObject owner;
        QObject *back = roundTrip(&post, &owner);
        QVERIFY(qobject_cast<MsgBlog *>(back));
        // The record hangs under a RecordGraph, and that graph under the owner, so deleting the
        // owner deletes the decoded records.
        QCOMPARE(amf::RecordGraph::of(back)->parent(), &owner);
        // The thumbnails did not travel, so they are cleared on the original too before the two
        // are compared.
        post.setURLs128({});
        QCOMPARE(fieldsOf(back), fieldsOf(&post));
    }

    void nestedAndSentRecordsKeepEveryField()
    {
        QObject owner;
        MsgFavorite favorite;
        favorite.setId(3);
        favorite.setUserId(QStringLiteral("parent01"));
        favorite.setMsgBlogId(12);
        favorite.setMarkTime(sent);
        auto *post = new MsgBlog(&favorite);
        post->setId(12);
        post->setBlogText(QStringLiteral("期末家长会"));
        favorite.setBlog(post);
        QObject *back = roundTrip(&favorite, &owner);
        QCOMPARE(fieldsOf(back), fieldsOf(&favorite));
        auto *decoded = qobject_cast<MsgFavorite *>(back);
        QVERIFY(decoded && decoded->blog());
        // The nested post is a sibling of the favourite and not its child, so deleting the decoded
        // favourite alone would leave the post alive.
        QCOMPARE(decoded->blog()->parent(), decoded->parent());

        VemuUsers account;
        account.setBLoggedIn(true);
        account.setLoginName(QStringLiteral("parent01"));
        account.setServiceTime(sent);
        // A list of mixed types, spelled ["read" 2] by shown.
        account.setPurviewList({QStringLiteral("read"), 2});
        QCOMPARE(fieldsOf(roundTrip(&account, &owner)), fieldsOf(&account));

        Students pupil;
        pupil.setEnteryear(QStringLiteral("2019"));
        pupil.setParentMobile(QStringLiteral("13800000000"));
        QCOMPARE(fieldsOf(roundTrip(&pupil, &owner)), fieldsOf(&pupil));

        MsgComment comment;
        // Set to empty and not left null, a difference that shown makes visible if the codec loses
        // it.
        comment.setCommentText(QStringLiteral(""));
        comment.setSendTime(sent);
        QCOMPARE(fieldsOf(roundTrip(&comment, &owner)), fieldsOf(&comment));
    }

    void pageReplyReadsThroughPageResult()
    {
        MsgBlog first, second;
        first.setId(1);
        second.setId(2);
        // The page is put together by hand as a server would send it. Names and values pair up by
        // position: content with the collection, totalCount with 57, refreshTime with sent.
        amf::Object page;
        page.className = QStringLiteral("org.school.util.PageResult");
        page.sealedNames = {"content", "totalCount", "refreshTime"};
        page.sealedValues = {QVariant::fromValue(amf::arrayCollection(
                                 {QVariant::fromValue(&first), QVariant::fromValue(&second)})),
                             57, sent};
        amf::EncodeOptions out;
        out.registry = &m_registry;
        const amf::EncodedBytes bytes = amf::AmfCodec::encodeAmf3(QVariant::fromValue(page), out);
        QVERIFY2(bytes.ok(), qPrintable(bytes.error));

        QObject owner;
        amf::DecodeOptions in;
        in.registry = &m_registry;
        in.owner = &owner;
        const amf::DecodedValue back = amf::AmfCodec::decodeAmf3(bytes.bytes, in);
        QVERIFY2(back.ok(), qPrintable(back.error));
        const QList<MsgBlog *> posts = PageResult::contentAs<MsgBlog>(back.value);
        QCOMPARE(posts.size(), 2);
        QCOMPARE(posts.at(0)->id(), 1);
        QCOMPARE(posts.at(1)->id(), 2);
        // 57 differs from the two posts on the page on purpose: the total must come from its own
        // field and not from the length of the content.
        QCOMPARE(PageResult::totalCount(back.value), 57);
        QCOMPARE(PageResult::refreshTime(back.value), sent);
    }
};

QTEST_GUILESS_MAIN(RecordWireTest)
#include "tst_recordwire.moc"
