/*
 * Launches the built app as a separate process against a demo school and examines it from outside,
 * through the accessibility bus alone. initTestCase stores a signed-in profile, starts the program
 * and keeps its bus object in m_root; later lookups fetch the tree from there again through find()
 * and waitFor(). The slots share this one process and run in order: each starts on the feed and
 * returns to it, until the last signs out. Elements are known by role, name and offered actions,
 * so the Chinese captions are part of what is tested.
 */
#include "AtSpiClient.h"
#include "DemoSchoolService.h"
#include "model/AppConfig.h"
#include "view/util/AppSharedObjectUtil.h"
#include "vo/UserSharedVO.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The app as a screen reader finds it, through the accessibility bus of a private session on
// a private display: every page's tree, a feed row read whole, the post's actions, a laud
// that changes the count, and the toast announced as an alert.
class RoadScreenReader : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // Members are destroyed in reverse order, so the process object goes before the demo school
    // and the home directory it uses.
    DemoSchoolService m_demo;
    QProcess m_app;
    AtSpiClient m_atspi;
    // Invalid until initTestCase has found the app on the bus; the lookups below start from it.
    AtSpiClient::Ref m_root;

    // Asked for again on every call, so that a lookup sees the page as it is now and not as it was
    // before an action.
    AtSpiClient::Node tree() { return m_atspi.tree(m_root); }
    QList<AtSpiClient::Node> shown() { return AtSpiClient::flatten(tree()); }
    // The first showing element that matches.
    AtSpiClient::Node find(const std::function<bool(const AtSpiClient::Node &)> &match)
    {
        for (const AtSpiClient::Node &node : shown())
            if (match(node))
                return node;
        // An empty node has an invalid ref, which is how callers tell that nothing matched.
        return {};
    }
    AtSpiClient::Node waitFor(const std::function<bool(const AtSpiClient::Node &)> &match,
                              int timeoutMs = 10000)
    {
        AtSpiClient::Node hit;
        // The condition stores its find in hit, so the node returned is the very one that ended
        // the wait. After a timeout the result is an empty node.
        if (!QTest::qWaitFor([&] { return (hit = find(match)).ref.isValid(); }, timeoutMs))
            return {};
        return hit;
    }
    static auto named(const QString &role, const QString &name)
    {
        // Captured by copy, because the predicate outlives the two parameters it was made from.
        return [=](const AtSpiClient::Node &n) { return n.role == role && n.name == name; };
    }
    bool press(const QString &role, const QString &name)
    {
        // Waits for the element first, so a caller may press something that the previous step is
        // still bringing on screen. The press itself is the accessible action, not a mouse click,
        // so it also proves that the element exports Press.
        const AtSpiClient::Node node = waitFor(named(role, name));
        if (!node.ref.isValid()) {
            qWarning("no %s \"%s\" shows", qPrintable(role), qPrintable(name));
            return false;
        }
        return m_atspi.doAction(node.ref, QStringLiteral("Press"));
    }
    // Every control of the page as it shows now has a name; say which do not.
    void everyControlIsNamed(const QString &page)
    {
        // Roles that need a name whatever actions they offer. A picture is added below only if it
        // can be pressed, since a purely decorative one may stay nameless.
        static const QStringList controls{"push button", "toggle button", "check box",
                                          "radio button", "page tab", "menu item",
                                          "combo box", "list item", "entry", "password text"};
        QStringList unnamed;
        int seen = 0;
        for (const AtSpiClient::Node &node : shown()) {
            // The role is tested first, so the actions of other elements are not asked for over
            // the bus.
            const bool acts = node.role == QLatin1String("image")
                              && m_atspi.actions(node.ref).contains(QStringLiteral("Press"));
            if (!controls.contains(node.role) && !acts)
                continue;
            ++seen;
            // A name made of blanks tells a listener nothing, so it counts as missing.
            if (node.name.trimmed().isEmpty())
                unnamed.append(node.role + QLatin1Char(' ') + node.ref.path);
        }
        // Printed before the checks, so the tree is in the log even when they fail.
        if (qEnvironmentVariableIsSet("TOVALIN_DUMP_TREE"))
            for (const AtSpiClient::Node &node : shown())
                qWarning() << page << node.role << node.name << node.ref.path;
        // Without this, a page that exports no controls would pass. A failed check leaves this
        // helper only; the calling slot goes on with the failure recorded.
        QVERIFY2(seen > 0, qPrintable(page + ": no controls found"));
        QVERIFY2(unnamed.isEmpty(), qPrintable(page + ": unnamed " + unnamed.join(u", ")));
    }
    // A row's name read part by part: author, kind, time, text, pictures, comments, lauds.
    static QStringList parts(const QString &name) { return name.split(u'，'); }
    static int lauds(const QString &name)
    {
        // Anchored at the end, where the count stands: a name ending in "3条评论，2个赞" gives 2.
        // Without such an ending the result is -1, which keeps it apart from a true count of 0.
        static const QRegularExpression count(QStringLiteral("(\\d+)个赞$"));
        const QRegularExpressionMatch m = count.match(name);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Skipping in initTestCase skips the other slots as well, so an ordinary desktop session
        // is left alone.
        if (!qEnvironmentVariableIsSet("TOVALIN_PRIVATE_BUS") || qgetenv("QT_QPA_PLATFORM") != "xcb")
            QSKIP("needs the private session bus and display of tools/run-with-*.sh");
        QString error;
        QVERIFY2(m_atspi.connect(&error), qPrintable(error));
        m_demo.setOfferUpdate(false);
        // Port 0 takes a free port. This has to come first, because the stored record and the
        // command line both need the real number from port().
        QVERIFY(m_demo.listen(0));

        // A parent who signed in before: the app opens on the feed.
        const QString profile = m_home.path() + QStringLiteral("/profile");
        // The order matters: the prefixes copied into the record below are read from AppConfig, so
        // the demo school's port must be set there already. The store folder likewise has to be
        // chosen before the record is written.
        AppConfig::setDeployment(QStringLiteral("127.0.0.1"), m_demo.port());
        AppSharedObjectUtil::setStoreFolder(profile);
        UserSharedVO record;
        record.setLoginId(QStringLiteral("parent01"));
        record.setLoginName(QStringLiteral("王芳"));
        record.setIsLogin(true);
        record.setStudentId(QStringLiteral("S1001"));
        record.setStudentName(QStringLiteral("李小明"));
        record.setClassId(QStringLiteral("C301"));
        record.setEnterYear(QStringLiteral("2021"));
        record.setRemotePrefix(AppConfig::getInstance()->remotePrefix());
        record.setDataPrefix(AppConfig::getInstance()->dataPrefix());
        record.setSchoolHttpUrl(AppConfig::getInstance()->dataPrefix());
        record.setCodeServicePrefix(AppConfig::getInstance()->codeServicePrefix());
        // Written by the test process into the folder that the app receives as --profile, hence
        // before the app starts.
        QVERIFY(AppSharedObjectUtil::setAppUserSahredObject(QStringLiteral("Tovalin"), &record));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Points the app's home into the temporary directory, away from the files of whoever runs
        // the test.
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("QT_QUICK_CONTROLS_STYLE"), QStringLiteral("Material"));
        env.insert(QStringLiteral("TOVALIN_KEYCHAIN"), QStringLiteral("0"));
        m_app.setProcessEnvironment(env);
        // Passes the app's error output through to the test's own, where it can be read beside a
        // failure.
        m_app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The runner must set TOVALIN_BUILD_DIR; when it is unset the path shrinks to
        // /bin/tovalin.
        m_app.start(qEnvironmentVariable("TOVALIN_BUILD_DIR") + QStringLiteral("/bin/tovalin"),
                    {QStringLiteral("--profile"), profile, QStringLiteral("--school-host"),
                     QStringLiteral("127.0.0.1"), QStringLiteral("--school-port"),
                     QString::number(m_demo.port()),
                     // The names read out are checked in Chinese, whatever the machine speaks.
                     QStringLiteral("--language"), QStringLiteral("zh")});
        QVERIFY(m_app.waitForStarted());
        // The registry lists the app once its bridge is up.
        QVERIFY(QTest::qWaitFor(
            [&] {
                // A started process is not yet on the bus, so the list is polled for up to 20
                // seconds. If several entries bear the name, the last one is kept.
                for (const AtSpiClient::Ref &app : m_atspi.applications())
                    if (m_atspi.name(app) == QLatin1String("Tovalin"))
                        m_root = app;
                return m_root.isValid();
            },
            20000));
        // Past the splash: the tabs and the rows show.
        QVERIFY(waitFor(named(QStringLiteral("page tab"), QStringLiteral("首页")), 20000).ref.isValid());
        // The tabs can show before the feed's data is in. The next slot looks for a row with
        // find(), which does not wait, so a row must be there by now.
        QVERIFY(waitFor([](const AtSpiClient::Node &n) { return n.role == u"list item"; }, 20000)
                    .ref.isValid());
    }

    void cleanupTestCase()
    {
        // The app is asked to close and is killed only if it has not done so within five seconds.
        // After a skipped or failed start there is no process to stop.
        if (m_app.state() != QProcess::NotRunning) {
            m_app.terminate();
            if (!m_app.waitForFinished(5000))
                m_app.kill();
        }
    }

    void aFeedRowIsOneElementThatReadsWhole()
    {
        const AtSpiClient::Node row =
            find([](const AtSpiClient::Node &n) { return n.role == u"list item"; });
        QVERIFY(row.ref.isValid());
        QVERIFY2(row.children.isEmpty(), "the row's labels and pictures are not read apart");
        const QStringList p = parts(row.name);
        // The post's text may itself contain the full-width comma, so the parts before it are
        // counted from the front and those after it from the back. With exactly seven parts, 0 to
        // 2 are author, kind and time, 3 is the text, and 4 to 6 are pictures, comments and lauds.
        QVERIFY2(p.size() >= 7, qPrintable(row.name));
        QVERIFY(!p[0].isEmpty());
        QVERIFY2(QStringList({"通知", "作业", "考试", "留言"}).contains(p[1]), qPrintable(row.name));
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d$")).match(p[2]).hasMatch(),
                 qPrintable(row.name));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d+张图片$")).match(p[p.size() - 3]).hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("^\\d+条评论$")).match(p[p.size() - 2]).hasMatch());
        QVERIFY(lauds(row.name) >= 0);
    }

    void everyTabNamesItsControls()
    {
        everyControlIsNamed(QStringLiteral("feed"));
        for (const char *tab : {"收藏", "广场", "更多"}) {
            QVERIFY(press(QStringLiteral("page tab"), QString::fromUtf8(tab)));
            // Lets the page change finish; otherwise the check could read the controls of the tab
            // being left.
            QTest::qWait(600);
            everyControlIsNamed(QString::fromUtf8(tab));
        }
        // The More tab's screens, each opened as a screen reader opens it, and left by its
        // back button. The page is the one titled as the row.
        for (const char *row : {"账户信息", "消息设置", "字体调整", "意见反馈", "关于"}) {
            const QString caption = QString::fromUtf8(row);
            // Any role will do as long as the element can be pressed, which passes over a plain
            // label with the same caption.
            const AtSpiClient::Node entry = waitFor([&](const AtSpiClient::Node &n) {
                return n.name == caption && m_atspi.actions(n.ref).contains(QStringLiteral("Press"));
            });
            QVERIFY2(entry.ref.isValid(), qPrintable(caption));
            QVERIFY(m_atspi.doAction(entry.ref, QStringLiteral("Press")));
            QVERIFY2(waitFor(named(QStringLiteral("push button"), QStringLiteral("返回"))).ref.isValid(),
                     qPrintable(caption));
            QTest::qWait(600);
            everyControlIsNamed(caption);
            QVERIFY(press(QStringLiteral("push button"), QStringLiteral("返回")));
            // The button must be gone before the next row is opened, or the next wait for 返回 could
            // take this page's button as proof that the new page has come.
            QVERIFY(QTest::qWaitFor(
                [&] { return !find(named(QStringLiteral("push button"), QStringLiteral("返回"))).ref.isValid(); },
                5000));
            QTest::qWait(400);
        }
        // The next slot expects the feed's rows.
        QVERIFY(press(QStringLiteral("page tab"), QStringLiteral("首页")));
        QTest::qWait(600);
    }

    void thePostsActionsLaudItAndTheCountChanges()
    {
        // The newest post not lauded yet, opened as a screen reader opens a row.
        const AtSpiClient::Node row = waitFor([](const AtSpiClient::Node &n) {
            // Starting from zero makes the result exact: 0 before the laud, 1 after it.
            return n.role == u"list item" && lauds(n.name) == 0;
        });
        QVERIFY(row.ref.isValid());
        const QString author = parts(row.name).constFirst();
        QVERIFY(m_atspi.doAction(row.ref, QStringLiteral("Press")));
        const AtSpiClient::Node post = waitFor([this](const AtSpiClient::Node &n) {
            return m_atspi.actions(n.ref).contains(QStringLiteral("赞"));
        });
        QVERIFY2(post.ref.isValid(), "the detail shows the post with its actions");
        // The comparison covers the order of the actions too, not just which ones there are.
        QCOMPARE(m_atspi.actions(post.ref), (QStringList{"赞", "收藏", "评论", "复制"}));
        QCOMPARE(parts(post.name).constFirst(), author);
        QCOMPARE(lauds(post.name), 0);
        QTest::qWait(800); // the post's laud state comes in
        everyControlIsNamed(QStringLiteral("detail"));

        // Emptied right before the action, so a toast from an earlier step cannot satisfy the wait
        // below.
        m_atspi.shownEvents.clear();
        QVERIFY(m_atspi.doAction(post.ref, QStringLiteral("赞")));
        // The same element is asked for its name again, so the count has to change in place on the
        // open page.
        QVERIFY(QTest::qWaitFor([&] { return lauds(m_atspi.name(post.ref)) == 1; }, 5000));
        // Its toast is an alert, which a screen reader speaks as it comes on screen.
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Other elements come on screen as well, so the event must belong to an alert and
                // carry exactly this text.
                for (const AtSpiClient::Shown &e : std::as_const(m_atspi.shownEvents))
                    if (e.showing && m_atspi.role(e.ref) == AtSpiClient::kRoleAlert
                        && m_atspi.name(e.ref) == QStringLiteral("赞成功！"))
                        return true;
                return false;
            },
            3000));

        QVERIFY(m_atspi.doAction(post.ref, QStringLiteral("评论")));
        // The send button marks the comment page, both for its arrival here and for its departure
        // below.
        QVERIFY(waitFor(named(QStringLiteral("push button"), QStringLiteral("发送"))).ref.isValid());
        everyControlIsNamed(QStringLiteral("comment"));
        QTest::qWait(600);
        QVERIFY(press(QStringLiteral("push button"), QStringLiteral("返回")));
        // The comment page lies over the detail page and both have a 返回 button. Pressing again
        // before the upper page has gone could hit the same button twice and never reach the feed.
        QVERIFY(QTest::qWaitFor(
            [&] { return !find(named(QStringLiteral("push button"), QStringLiteral("发送"))).ref.isValid(); },
            5000));
        QTest::qWait(600); // the page has landed
        QVERIFY(press(QStringLiteral("push button"), QStringLiteral("返回")));
        // Back on the feed, the row reads the new count too.
        QVERIFY(waitFor([&](const AtSpiClient::Node &n) {
                    // The row is looked up anew by author and count, not by the ref it had before
                    // the detail page was opened.
                    return n.role == u"list item" && parts(n.name).constFirst() == author
                           && lauds(n.name) == 1;
                }).ref.isValid());
    }

    void theSignInPagesNameTheirControls()
    {
        // Signing out takes the feed away, so this slot has to stay the last.
        QVERIFY(press(QStringLiteral("push button"), QStringLiteral("注销")));
        QVERIFY(waitFor(named(QStringLiteral("push button"), QStringLiteral("登录"))).ref.isValid());
        everyControlIsNamed(QStringLiteral("sign-in"));
        QVERIFY(press(QStringLiteral("push button"), QStringLiteral("忘记密码？")));
        QVERIFY(waitFor(named(QStringLiteral("page tab"), QStringLiteral("忘记密码"))).ref.isValid());
        QTest::qWait(600);
        everyControlIsNamed(QStringLiteral("forgotten password"));
    }
};

QTEST_MAIN(RoadScreenReader)
#include "tst_road_screenreader.moc"
