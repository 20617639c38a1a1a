/*
 * Fills the app's pages with texts that are HTML and checks that they are drawn letter by letter
 * and cause no network fetch. The markup holds a link and a picture whose addresses lead to a
 * TrackingServer on this machine, so a fetch by the app would raise its count. For each row of the
 * table, open() builds the page inside a fresh Pages and answers its calls with such records; the
 * test then shows the view in a PageShot window. collect() walks the window's item tree, and the
 * texts found are checked for presence and for format. The server lives as long as the test
 * object, so its count is compared before and after a row.
 */
#include "FakeChannel.h"
#include "FakeDeviceServices.h"
#include "PageShot.h"
#include "ane/AneManager.h"
#include "control/TovController.h"
#include "model/AppConfig.h"
#include "model/SettingManager.h"
#include "model/TovLibModel.h"
#include "model/vo/MsgBlog.h"
#include "model/vo/MsgComment.h"
#include "model/vo/MsgDetail.h"
#include "model/vo/MsgFavorite.h"
#include "platform/device/ToastQueue.h"
#include "platform/navigation/ViewNavigator.h"
#include "service/Services.h"
#include "view/login/LoginView.h"
#include "view/main/favorites/FavoritesMainView.h"
#include "view/main/firstview/SendCommentView.h"
#include "view/main/firstview/TovFirstView.h"
#include "view/main/firstview/TovInfoView.h"
#include "view/main/more/AboutSettingView.h"
#include "view/main/more/UserSettingView.h"
#include "view/main/more/info/RemindContentsView.h"
#include "view/util/components/AlertPopupView.h"
#include "view/util/components/AppUpdateView.h"
#include "vo/SettingInfoVO.h"
#include "vo/UserSharedVO.h"

#include <QDomDocument>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <algorithm>

namespace {

// Counts every connection made to it on loopback and answers each with 404: a reader's app
// must never call here, whatever the texts it draws.
class TrackingServer : public QTcpServer
{
public:
    // Raised when a connection is accepted, before any request is read, so a contact that sends
    // nothing counts too. It is not reset between rows.
    int contacts = 0;
    TrackingServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting connections, so the queue is
            // emptied until it returns null.
            while (QTcpSocket *socket = nextPendingConnection()) {
                ++contacts;
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    socket->readAll();
                    // An empty body and a closed connection let the client finish at once instead
                    // of waiting for more.
                    socket->write(
                        "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                    socket->disconnectFromHost();
                });
                // The sockets are children of the server and would otherwise stay until it ends;
                // deleteLater, because the socket is still sending its own signal here.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
};

// One drawn text of the window.
struct DrawnText
{
    // Points into the window's item tree, so it is good only while the window and that item exist.
    QQuickItem *item;
    QString text;
    // The item's textFormat as a number, compared with Qt::PlainText.
    int format;
    bool ours; // declared in the app's own pages, not inside a control of the style
};

// Compares class names along the chain of base classes, because the Qt classes are private and an
// item extended in QML has a generated name of its own. A TextArea is found through
// QQuickTextEdit; a TextInput is not covered.
bool isTextItem(const QQuickItem *item)
{
    for (const QMetaObject *m = item->metaObject(); m; m = m->superClass())
        if (qstrcmp(m->className(), "QQuickText") == 0 ||
            qstrcmp(m->className(), "QQuickTextEdit") == 0)
            return true;
    return false;
}

// Follows visual children, parent before child, and takes in hidden items as well.
void collect(QQuickItem *item, QList<DrawnText> &out)
{
    if (isTextItem(item)) {
        const QQmlContext *context = qmlContext(item);
        // The base address of an item's QML context tells which file declared it. A label inside a
        // style's control has the style's address, and an item without a context counts as not
        // ours.
        const bool ours =
            context && context->baseUrl().toString().startsWith(QStringLiteral("qrc:/Tovalin/Ui/"));
        out.append(
            {item, item->property("text").toString(), item->property("textFormat").toInt(), ours});
    }
    for (QQuickItem *child : item->childItems())
        collect(child, out);
}

// Names an offending item in a failure message by class, the first 40 characters of its text and
// its QML file.
QString describe(const DrawnText &t)
{
    const QQmlContext *context = qmlContext(t.item);
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(QString::fromLatin1(t.item->metaObject()->className()), t.text.left(40),
             context ? context->baseUrl().fileName() : QStringLiteral("style"));
}

} // namespace

// Every page that shows texts from the network or from a user, filled with texts that are
// markup: each text item of the page draws them as plain text, and none makes the app fetch
// the picture or link inside them. Pictures go to TOVALIN_SHOTS_DIR when it names a folder.
class TestPlainTextPages : public QObject
{
    Q_OBJECT

    struct Pages
    {
        FakeDeviceServices device;
        Services services{RemotingSettings(), AppConfig::getInstance()};
        FakeChannel channel;
        TovController controller;
        UserSharedVO user;
        MsgBlog blog;
        // Declared last so that it is destroyed first: its views are given pointers to the user
        // and blog above.
        ViewNavigator navigator;

        Pages()
        {
            channel.attach(&services);
            navigator.setShown(true);
            // Reads the fake device at the time of asking, so a change of connected takes effect
            // at once.
            TovLibModel::getInstace()->setCheckNetWork([this] { return device.connected ? 1 : 0; });
        }
        // The model is a singleton that outlives this object, and the function set above holds
        // this; an empty one takes its place.
        ~Pages() { TovLibModel::getInstace()->setCheckNetWork({}); }
        QVariant userData() { return QVariant::fromValue<QObject *>(&user); }
    };

    // One server, and so one port, for all rows: markup() gives the same text for the same tag
    // whenever it is called, which the search for shown texts relies on.
    TrackingServer m_server;
    // Goes on counting across rows, so the two posts of the feed page have different ids although
    // their texts are the same.
    int m_nextId = 1;

    // A text with bold, a link, a heading and a remote picture around its tag.
    QString markup(const QString &tag) const
    {
        // The port is 0 until the server listens, so no text may be made before initTestCase() has
        // run. Both addresses take the same %2.
        return QStringLiteral("<b>%1</b><a href=\"http://127.0.0.1:%2/link\">链接</a><h1>大字</h1>"
                              "<img src=\"http://127.0.0.1:%2/track.png\">")
            .arg(tag, QString::number(m_server.serverPort()));
    }
    MsgBlog *post(int call, Pages &p, const QString &author, const QString &text)
    {
        auto *b = p.channel.makeRecord<MsgBlog>(call);
        b->setId(m_nextId++);
        b->setUserName(markup(author));
        b->setBlogText(markup(text));
        b->setSendTime(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
        return b;
    }
    // Leaves the detail's calls open; the caller goes on with answerDetail() or makes call 0 fail.
    TovInfoView *openDetail(Pages &p)
    {
        p.blog.setId(42);
        p.blog.setUserName(markup(QStringLiteral("老师")));
        p.blog.setBlogText(markup(QStringLiteral("通知")));
        return p.navigator.pushView<TovInfoView>({.msgBlog = &p.blog, .userShareVO = &p.user});
    }
    void answerDetail(Pages &p)
    {
        // Call 0 gets the page of comments and call 1 the detail record, so the detail must have
        // made both calls before this runs.
        QVariantList comments;
        for (int i = 0; i < 2; ++i) {
            auto *c = p.channel.makeRecord<MsgComment>(0);
            c->setUserName(markup(QStringLiteral("家长")));
            c->setCommentText(markup(QStringLiteral("评论")));
            comments.append(QVariant::fromValue<QObject *>(c));
        }
        p.channel.answer(0, QVariantMap{{QStringLiteral("content"), comments},
                                        {QStringLiteral("totalCount"), 2}});
        p.channel.answer(1, QVariant::fromValue<QObject *>(p.channel.makeRecord<MsgDetail>(1)));
    }
    QDomDocument updateDescription() const
    {
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("u"));
        QDomElement versions = doc.createElement(QStringLiteral("versions"));
        versions.setAttribute(QStringLiteral("version"), QStringLiteral("9.0.0"));
        versions.setAttribute(QStringLiteral("downloadIOSLocation"),
                              markup(QStringLiteral("地址")));
        QDomElement note = doc.createElement(QStringLiteral("releaseNote"));
        // As a text node the markup is character data: reading the note gives back the tags as
        // letters, not as child elements.
        note.appendChild(doc.createTextNode(markup(QStringLiteral("说明"))));
        root.appendChild(versions);
        root.appendChild(note);
        doc.appendChild(root);
        return doc;
    }

    // The page of the case, with its records answered and its pop-ups open.
    View *open(const QString &page, Pages &p)
    {
        // Names are compared one by one, and one that matches none ends at the update pop-up, as
        // "update note" does. A null result means that the page did not reach the wanted state,
        // and the test stops there.
        if (page == "feed row") {
            auto *feed = p.navigator.pushView<TovFirstView>(p.userData());
            QVariantList rows{QVariant::fromValue<QObject *>(post(0, p, "作者", "正文")),
                              QVariant::fromValue<QObject *>(post(0, p, "作者", "正文"))};
            // Answered after the push, because it is the new view that makes call 0.
            p.channel.answer(
                0, QVariantMap{{"content", rows},
                               {"totalCount", 2},
                               {"refreshTime", QDateTime(QDate(2024, 3, 6), QTime(8, 0))}});
            return feed;
        }
        if (page == "favourites row") {
            auto *view = p.navigator.pushView<FavoritesMainView>(p.userData());
            auto *mark = p.channel.makeRecord<MsgFavorite>(0);
            mark->setId(100);
            mark->setMsgBlogId(1);
            mark->setBlog(post(0, p, "收藏作者", "收藏正文"));
            p.channel.answer(
                0, QVariantMap{{"content", QVariantList{QVariant::fromValue<QObject *>(mark)}},
                               {"totalCount", 1}});
            return view;
        }
        if (page == "detail with comments and its pop-up") {
            TovInfoView *view = openDetail(p);
            answerDetail(p);
            // The press and the end of its waiting time are called directly, so the pop-up opens
            // without a real long press.
            view->contentPressed();
            view->longPressTimeout();
            return view->popUp() ? view : nullptr;
        }
        if (page == "server fault in a toast") {
            TovInfoView *view = openDetail(p);
            // Call 1 stays open. The message reaches the fake device as a toast, and the test
            // later hands it to the window.
            p.channel.fail(0, markup(QStringLiteral("故障")));
            return view;
        }
        if (page == "own comment being written") {
            TovInfoView *view = openDetail(p);
            answerDetail(p);
            // Pushes the page for writing a comment, which is then read back as the active view;
            // if another view is on top, the null goes to the caller.
            view->comment();
            auto *composer = qobject_cast<SendCommentView *>(p.navigator.activeView());
            if (composer)
                composer->setText(markup(QStringLiteral("我的评论")));
            return composer;
        }
        if (page == "account page") {
            p.user.setLoginId(markup(QStringLiteral("账号")));
            p.user.setLoginName(markup(QStringLiteral("用户名")));
            p.user.setPhoneNum(markup(QStringLiteral("电话")));
            p.user.setStudentName(markup(QStringLiteral("学生")));
            return p.navigator.pushView<UserSettingView>(p.userData());
        }
        if (page == "remind contents from the store") {
            SettingManager *settings = SettingManager::getInstace();
            // Set before the push, since the page receives the objects of this list as its data.
            settings->setSettingInfoAC(
                {new SettingInfoVO(1, markup(QStringLiteral("提醒")), true)});
            return p.navigator.pushView<RemindContentsView>(
                QVariant::fromValue(settings->settingInfoACObjects()));
        }
        if (page == "sign-in page") {
            p.user.setSchoolName(markup(QStringLiteral("学校")));
            return p.navigator.pushView<LoginView>(p.userData());
        }
        // The remaining cases are pop-ups, which need a page beneath them.
        View *about = p.navigator.pushView<AboutSettingView>();
        if (page == "alert pop-up") {
            auto *alert = new AlertPopupView(about);
            alert->setWidth(384);
            alert->setTitleInfo(markup(QStringLiteral("标题")));
            alert->setShortInfo(markup(QStringLiteral("消息")));
            alert->setLongInfo({markup(QStringLiteral("选项"))}, QString(),
                               [](const QVariant &) {});
            alert->open(about, true);
            alert->centerPopUp();
        } else {
            auto *update = new AppUpdateView(about);
            update->setWidth(384);
            update->setNewVersion(updateDescription());
            if (page == "update address") {
                // The description carries only an iOS address, so the system is switched for the
                // one call that reads it and put back at once, as the model is shared by all rows.
                const QString os = TovLibModel::getInstace()->osType();
                TovLibModel::getInstace()->setOsType(TovLibModel::IOS);
                update->updateAction();
                TovLibModel::getInstace()->setOsType(os);
            }
            update->open(about, true);
            update->centerPopUp();
        }
        return about;
    }

private Q_SLOTS:
    void initTestCase()
    {
        AneManager::getInstace()->addAneListener();
        // No port is given, so the system picks a free one.
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
    }

    void outsideTextsAreDrawnPlainAndFetchNothing_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("shown"); // tags whose texts must be on the page as they came
        // The name serves both as the row's title and as the key that open() compares.
        const auto row = [](const char *page, const QStringList &shown) {
            QTest::newRow(page) << QString::fromUtf8(page) << shown;
        };
        row("feed row", {"作者", "正文"});
        row("favourites row", {"收藏作者", "收藏正文"});
        row("detail with comments and its pop-up", {"老师", "通知", "家长", "评论"});
        row("server fault in a toast", {"老师", "通知", "故障"});
        row("own comment being written", {"我的评论"});
        row("account page", {"用户名", "电话", "学生", "账号"});
        row("sign-in page", {"学校"});
        row("remind contents from the store", {"提醒"});
        row("alert pop-up", {"标题", "消息", "选项"});
        row("update note", {"说明"});
        row("update address", {"地址"});
    }
    void outsideTextsAreDrawnPlainAndFetchNothing()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, shown);
        const int contactsBefore = m_server.contacts;
        Pages p;
        View *view = open(page, p);
        QVERIFY(view);
        // Declared after the pages, so the window goes before the view it shows.
        PageShot shot(view);
        QVERIFY(shot.window());
        QVERIFY(QTest::qWaitForWindowExposed(shot.window()));
        auto *toasts =
            qobject_cast<ToastQueue *>(shot.window()->property("toasts").value<QObject *>());
        QVERIFY(toasts);
        // Empties the queue, so that the toast shown next is the one drawn.
        while (toasts->showing())
            toasts->next();
        if (page == "server fault in a toast") {
            // What the app toasts goes to the window's toast queue.
            QCOMPARE(p.device.toasts.size(), 1);
            toasts->show(p.device.lastToast());
        }

        // Refilled by each call of missing(), so the format check below works on the items of the
        // latest look at the page.
        QList<DrawnText> texts;
        const auto missing = [&] {
            texts.clear();
            collect(shot.window()->contentItem(), texts);
            QStringList out;
            for (const QString &tag : shown) {
                // The whole text must be equal. The text property keeps its tags whatever the
                // format, so a match proves that the text is there, not that it is drawn plain.
                const bool found =
                    std::any_of(texts.cbegin(), texts.cend(),
                                [&](const DrawnText &t) { return t.text == markup(tag); });
                if (!found)
                    out.append(tag);
            }
            return out;
        };
        // Asked again until the items exist, as a page may fill in after its window is exposed.
        QTRY_VERIFY2(missing().isEmpty(), qPrintable(missing().join(", ")));

        QStringList marked;
        for (const DrawnText &t : std::as_const(texts)) {
            // An item of the app's own pages must be plain whatever it says: a label "OK" in
            // another format is listed. An item of the style may have another format as long as
            // its text has no "<".
            if (t.ours ? t.format != Qt::PlainText : t.text.contains(QLatin1Char('<')))
                marked.append(describe(t));
        }
        QVERIFY2(marked.isEmpty(), qPrintable(marked.join(QStringLiteral("; "))));

        // Pictures in rich text load in the background: give such a fetch time to arrive.
        QTest::qWait(500);
        QCOMPARE(m_server.contacts, contactsBefore);

        // Without a folder nothing is saved; with one, "feed row" becomes plaintext-feed-row.png.
        const QString dir = qEnvironmentVariable("TOVALIN_SHOTS_DIR");
        if (!dir.isEmpty())
            QVERIFY(
                shot.save(dir + QStringLiteral("/plaintext-%1.png")
                                    .arg(QString(page).replace(QLatin1Char(' '), QLatin1Char('-'))),
                          0));
    }
};

// Needs a GUI application, since real windows are shown.
QTEST_MAIN(TestPlainTextPages)
#include "tst_plaintextpages.moc"
