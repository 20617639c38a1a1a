/*
 * Walks an English-language app through its pages and fails on any Chinese text that does not come
 * from the school's data. check() is the core: it gathers the texts of the visible items and the
 * toasts, takes out what the demo service and the account's record hold, and reports what Chinese
 * is left. The tests share one running app and depend on their declared order, each going on from
 * the page the last one ended on. Gathering also clears the toasts, so a test must look at a toast
 * before it calls check().
 */
#include "AppHarness.h"
#include "AppRunner.h"
#include "DemoSchoolService.h"
#include "DemoUpdate.h"
#include "SourceTexts.h"
#include "Tovalin.h"
#include "platform/navigation/TabbedViewNavigator.h"
#include "platform/navigation/View.h"
#include "platform/navigation/ViewMenu.h"
#include "platform/navigation/ViewNavigator.h"
#include "vo/UserSharedVO.h"

#include <QMetaProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QXmlStreamReader>
#include <QtTest>
#include <algorithm>

namespace {
constexpr int kWait = 10000;

using SourceTexts::hasChinese;

// What an item shows or says: its texts, prompts and captions, a drop-down's entries, and the
// name a screen reader reads.
QStringList textsOf(QQuickItem *item)
{
    // Works by property name through the meta-object, so it needs no C++ type for the QML items. A
    // control that shows text under another name is seen only once that name joins the list below.
    QStringList texts;
    for (const char *name :
         {"text", "placeholderText", "title", "caption", "detail", "displayText"})
        if (item->metaObject()->indexOfProperty(name) >= 0)
            texts.append(item->property(name).toString());
    // An item without a model gives an invalid variant and is passed over. Only plain string lists
    // are read here, so a drop-down's entries count even while it is closed.
    const QVariant model = item->property("model");
    if (model.typeId() == QMetaType::QStringList)
        texts += model.toStringList();
    // The attached accessibility object is a child QObject, not a child item, so childItems()
    // would not find it. It is matched by class name because its type is private to Qt Quick.
    for (QObject *child : item->children())
        if (child->inherits("QQuickAccessibleAttached"))
            texts.append(child->property("name").toString());
    texts.removeAll(QString());
    return texts;
}

// Adds the texts of the item and everything under it to out. Position is not tested, so rows
// scrolled out of view count as well.
void collect(QQuickItem *item, QStringList &out)
{
    // A hidden or fully transparent item hides its children too, so the whole branch is left out.
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    out += textsOf(item);
    for (QQuickItem *child : item->childItems())
        collect(child, out);
}
} // namespace

// Under English, every page of the real window against the demo school service shows none of
// the app's Chinese texts: what Chinese remains is the school's (posts, comments, names, the
// update's notes).
class RoadEnglish : public QObject
{
    Q_OBJECT

    AppHarness m_app;

    // Everything the school's service and the account's record hold, longest first.
    QStringList schoolTexts() const
    {
        QStringList texts;
        const DemoData &data = m_app.demo()->data();
        for (const DemoPost &post : data.allPosts())
            texts << post.blogText << post.userName;
        for (const DemoComment &comment : data.allComments())
            texts << comment.commentText << comment.userName;
        // Logins the demo data lacks are skipped, as are accounts without a pupil.
        for (const char *login : {"parent01", "parent02", "parent03"}) {
            if (const DemoAccount *account = data.account(QString::fromLatin1(login)))
                texts << account->userName;
            if (const DemoPupil *pupil = data.pupilOf(QString::fromLatin1(login)))
                texts << pupil->studentName << pupil->parentName;
        }
        QXmlStreamReader update(DemoUpdate::configXml(m_app.demo()->baseUrl(), true));
        // readNextStartElement() returns false at each closing tag, so atEnd() decides when to
        // stop and isStartElement() passes over those rounds. A parse error also makes atEnd()
        // true and ends the loop.
        while (update.readNextStartElement() || !update.atEnd())
            if (update.isStartElement() && update.name() == QLatin1String("releaseNote"))
                texts << update.readElementText();
        // The string properties are read by reflection, so one added to the record later counts as
        // the school's text without a change here. Starting at propertyOffset() leaves out those
        // inherited from base classes, such as objectName.
        if (UserSharedVO *record = m_app.shell()->userSharedVO()) {
            const QMetaObject *meta = record->metaObject();
            for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
                if (meta->property(i).metaType().id() == QMetaType::QString)
                    texts << meta->property(i).read(record).toString();
        }
        // Needed for the replacing in chineseOfTheApp: replacing an empty string would put "…"
        // around every character.
        texts.removeAll(QString());
        // Longest first, so that a text is not broken by a shorter one inside it. With 李小明 and
        // 李小明的家长 both known, replacing the short one first would leave 的家长 behind and report it as
        // the app's.
        std::sort(texts.begin(), texts.end(),
                  [](const QString &a, const QString &b) { return a.size() > b.size(); });
        return texts;
    }

    // The Chinese of the app's own among what is on screen now and the toasts shown so far.
    QStringList chineseOfTheApp()
    {
        m_app.settle();
        QTest::qWait(300);
        QQuickItem *root = m_app.window()->contentItem();
        // Climbs to the topmost item, so that anything placed beside the content is walked too.
        while (root->parentItem())
            root = root->parentItem();
        QStringList texts;
        collect(root, texts);
        texts += m_app.toastsSeen();
        // Cleared once gathered, so a toast is reported for one page only and the next wait for a
        // toast cannot be met by an old one.
        m_app.clearToasts();
        // Built anew on each call, because the account's record and the service's data can change
        // between pages.
        const QStringList school = schoolTexts();
        QStringList found;
        // A copy, because the replacing below alters it.
        for (QString text : std::as_const(texts)) {
            if (!hasChinese(text))
                continue;
            // A post's text may be shown cut short, and a row joins several of the school's.
            if (std::any_of(school.cbegin(), school.cend(),
                            [&](const QString &s) { return s.contains(text); }))
                continue;
            // What is left after this belongs to the app: with 李小明 known, "李小明 评论" becomes "… 评论"
            // and is reported for 评论.
            for (const QString &s : school)
                text.replace(s, QStringLiteral("…"));
            if (hasChinese(text))
                found.append(text);
        }
        found.removeDuplicates();
        return found;
    }

    void check(const QString &page)
    {
        const QStringList chinese = chineseOfTheApp();
        // Taken before the check below, so a failing page has its picture too.
        m_app.shot(QStringLiteral("english-") + page);
        QVERIFY2(chinese.isEmpty(), qPrintable(page + QStringLiteral(" shows: ") +
                                               chinese.join(QStringLiteral(" | "))));
    }

    View *activeView() const { return m_app.shell()->tabs()->activeView(); }
    // Compares the view's name, which spares including every view's header. False while no view is
    // active, so it can be polled.
    bool activeIs(const char *className) const
    {
        View *view = activeView();
        return view && view->viewName() == QLatin1String(className);
    }
    // Back from a pushed view, as the device's BACK key does.
    void back(const char *to)
    {
        // The caller names the view it expects to land on, so a BACK that goes too far or nowhere
        // fails here and not some steps later.
        m_app.key(Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(activeIs(to), kWait);
        m_app.settle();
    }
    void open(const QString &label, const char *view)
    {
        // The label may appear only after the page has loaded, so it is waited for before the
        // click.
        QTRY_VERIFY_WITH_TIMEOUT(m_app.findLabel(label), kWait);
        QVERIFY(m_app.clickLabel(label));
        QTRY_VERIFY_WITH_TIMEOUT(activeIs(view), kWait);
        m_app.settle();
    }
    // F10 opens the menu and closes it again; the page below stays where it was for the steps that
    // follow.
    void menu(const QString &page)
    {
        m_app.key(Qt::Key_F10);
        QTRY_VERIFY(m_app.shell()->viewMenu()->isOpen());
        check(page + QStringLiteral("-menu"));
        m_app.key(Qt::Key_F10);
        QTRY_VERIFY(!m_app.shell()->viewMenu()->isOpen());
        QTest::qWait(400); // the menu's closing transition still takes the clicks
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Has to come before start(), which brings the app up in this language; the comparison
        // below confirms that the runner took it.
        m_app.setLanguage(AppLanguage::English);
        // Started without a setup function, so the demo's update offer stays on: updateOffer()
        // needs it.
        QVERIFY(m_app.start());
        QCOMPARE(m_app.runner()->language(), AppLanguage::English);
        QVERIFY(m_app.waitPastSplash());
    }

    void updateOffer()
    {
        // A build run from its folder is no system package: the offer only tells how to update.
        QTRY_VERIFY_WITH_TIMEOUT(m_app.isShown(QStringLiteral("systemNote")), kWait);
        QCOMPARE(m_app.find(QStringLiteral("systemNote"))->property("text").toString(),
                 QStringLiteral("This copy of Tovalin was not installed by the system's package "
                                "manager; please update it the way it was installed."));
        check(QStringLiteral("update"));
        // Clears the way to the sign-in fields, which the next test waits for.
        QVERIFY(m_app.click(QStringLiteral("cancelButton")));
        QTRY_VERIFY_WITH_TIMEOUT(!m_app.isShown(QStringLiteral("systemNote")), kWait);
    }

    void signInPages()
    {
        QTRY_VERIFY_WITH_TIMEOUT(m_app.isShown(QStringLiteral("txt_user")), kWait);
        QVERIFY(m_app.findLabel(QStringLiteral("Sign in")));
        check(QStringLiteral("signin"));
        menu(QStringLiteral("signin"));
        // A refused input check says so in English.
        QVERIFY(m_app.click(QStringLiteral("signInButton")));
        QTRY_VERIFY_WITH_TIMEOUT(!m_app.toastsSeen().isEmpty(), kWait);
        // The check just before emptied the toasts, so the first one belongs to this click with
        // both fields empty.
        QCOMPARE(m_app.toastsSeen().constFirst(), QStringLiteral("Enter your account"));
        check(QStringLiteral("signin-refused"));

        open(QStringLiteral("Change school"), "SchoolSettingView");
        check(QStringLiteral("school"));
        back("LoginView");
        open(QStringLiteral("About"), "AboutSettingView");
        check(QStringLiteral("about"));
        back("LoginView");

        QVERIFY(m_app.click(QStringLiteral("forgotButton")));
        QTRY_VERIFY_WITH_TIMEOUT(activeIs("ForgotPasswordView"), kWait);
        check(QStringLiteral("forgot"));
        // Typed here because nobody has signed in yet and the app has no name to fill in.
        QVERIFY(m_app.type(QStringLiteral("loginNametextField"), QStringLiteral("parent01")));
        QVERIFY(m_app.click(QStringLiteral("codeButton")));
        // The countdown runs on the button.
        QTRY_VERIFY_WITH_TIMEOUT(m_app.find(QStringLiteral("codeButton"))
                                     ->property("text")
                                     .toString()
                                     .startsWith(QStringLiteral("New code in ")),
                                 kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!m_app.toastsSeen().isEmpty(), kWait);
        check(QStringLiteral("forgot-code"));
        back("LoginView");
    }

    void feed()
    {
        QVERIFY(m_app.type(QStringLiteral("txt_user"), QStringLiteral("parent01")));
        QVERIFY(m_app.type(QStringLiteral("txt_psw"), QStringLiteral("123456")));
        QVERIFY(m_app.click(QStringLiteral("signInButton")));
        QTRY_VERIFY_WITH_TIMEOUT(activeIs("TovFirstView"), kWait);
        // The second row is waited for because detail() clicks it next.
        QTRY_VERIFY_WITH_TIMEOUT(m_app.isShown(QStringLiteral("postRow1")), kWait);
        check(QStringLiteral("feed"));
        menu(QStringLiteral("feed"));
    }

    void detail()
    {
        QVERIFY(m_app.click(QStringLiteral("postRow1")));
        QTRY_VERIFY_WITH_TIMEOUT(activeIs("TovInfoView"), kWait);
        // The view is active before its post has loaded; msgDetail stays null until then, and a
        // check made earlier would miss the post's own captions.
        QTRY_VERIFY_WITH_TIMEOUT(activeView()->property("msgDetail").value<QObject *>(), kWait);
        check(QStringLiteral("detail"));
        QVERIFY(m_app.clickLabel(QStringLiteral("Like")));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.toastsSeen().contains(QStringLiteral("Liked!")), kWait);
        check(QStringLiteral("detail-liked"));

        // The actions pop-up of the 1.5 s hold.
        QVERIFY(QMetaObject::invokeMethod(activeView(), "showAlertContainer"));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.findLabel(QStringLiteral("Copy")), kWait);
        check(QStringLiteral("detail-actions"));
        // With the pop-up open, BACK closes it and leaves the post on screen, which the following
        // steps rely on.
        m_app.key(Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!m_app.findLabel(QStringLiteral("Copy")), kWait);

        QVERIFY(m_app.click(QStringLiteral("bar")));
        QTest::qWait(800); // the comment panel slides up
        check(QStringLiteral("detail-comments"));
        // The same bar closes the panel again, and the wait lets it slide away before the comment
        // button is clicked.
        QVERIFY(m_app.click(QStringLiteral("bar")));
        QTest::qWait(800);

        QVERIFY(m_app.click(QStringLiteral("commentButton")));
        QTRY_VERIFY_WITH_TIMEOUT(activeIs("SendCommentView"), kWait);
        check(QStringLiteral("composer"));
        // Sent with nothing typed: the refusal must come in English and the composer must stay
        // open for back() below.
        QVERIFY(m_app.clickLabel(QStringLiteral("Send")));
        QTRY_VERIFY_WITH_TIMEOUT(!m_app.toastsSeen().isEmpty(), kWait);
        QCOMPARE(m_app.toastsSeen().constFirst(), QStringLiteral("The comment is empty!"));
        check(QStringLiteral("composer-empty"));
        back("TovInfoView");

        QQuickItem *picture = m_app.find(QStringLiteral("picture0"));
        QVERIFY2(picture, "the post has a picture");
        // The picture can exist below the visible part of the post, where a click would not reach
        // it.
        QVERIFY(m_app.scrollDetailTo(picture));
        QVERIFY(m_app.click(QStringLiteral("picture0")));
        QTRY_VERIFY_WITH_TIMEOUT(activeIs("PreImageView"), kWait);
        check(QStringLiteral("picture"));
        back("TovInfoView");
        // Ends on the feed's root, where otherTabs() finds the tab labels.
        back("TovFirstView");
    }

    void otherTabs()
    {
        QVERIFY(m_app.clickLabel(QStringLiteral("Favourites")));
        QTRY_VERIFY_WITH_TIMEOUT(activeIs("FavoritesMainView"), kWait);
        check(QStringLiteral("favourites"));
        QVERIFY(m_app.clickLabel(QStringLiteral("Plaza")));
        QTRY_VERIFY_WITH_TIMEOUT(activeIs("PlazaMainView"), kWait);
        check(QStringLiteral("plaza"));
        menu(QStringLiteral("plaza"));
    }

    void more()
    {
        QVERIFY(m_app.clickLabel(QStringLiteral("More")));
        QTRY_VERIFY_WITH_TIMEOUT(activeIs("MoreMainView"), kWait);
        check(QStringLiteral("more"));

        open(QStringLiteral("Account"), "UserSettingView");
        check(QStringLiteral("account"));
        open(QStringLiteral("Change password"), "UpdatePasswordView");
        check(QStringLiteral("password"));
        // Clicked with empty fields to bring up the refusal; its wording is left to check(), which
        // looks only for Chinese.
        QVERIFY(m_app.clickLabel(QStringLiteral("OK")));
        QTRY_VERIFY_WITH_TIMEOUT(!m_app.toastsSeen().isEmpty(), kWait);
        check(QStringLiteral("password-refused"));
        back("UserSettingView");
        back("MoreMainView");

        open(QStringLiteral("Reminders"), "InfoSettingView");
        check(QStringLiteral("reminders"));
        // Quiet hours, the contents and the interval each open from the reminders page, so every
        // one returns there before the next is opened.
        open(QStringLiteral("Quiet hours"), "DateSettingView");
        check(QStringLiteral("quiet-hours"));
        back("InfoSettingView");
        open(QStringLiteral("Remind me of"), "RemindContentsView");
        check(QStringLiteral("remind-contents"));
        back("InfoSettingView");
        open(QStringLiteral("Check every"), "IntervalDataSettingView");
        check(QStringLiteral("interval"));
        back("InfoSettingView");
        back("MoreMainView");

        open(QStringLiteral("Font size"), "FontSizeSettingView");
        check(QStringLiteral("font-size"));
        back("MoreMainView");
        open(QStringLiteral("Feedback"), "FeedBackSettingView");
        check(QStringLiteral("feedback"));
        back("MoreMainView");
        // Reached from the sign-in page before and now from the More tab, and BACK must return to
        // the place it was opened from.
        open(QStringLiteral("About"), "AboutSettingView");
        check(QStringLiteral("more-about"));
        back("MoreMainView");
    }

    void exitConfirmation()
    {
        // more() ended on a tab's root, where BACK asks before leaving instead of going back a
        // view.
        m_app.key(Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(m_app.findLabel(QStringLiteral("Cancel")), kWait);
        check(QStringLiteral("exit"));
        // Cancelled, so the app is still running when the test class ends.
        QVERIFY(m_app.clickLabel(QStringLiteral("Cancel")));
        QTRY_VERIFY_WITH_TIMEOUT(!m_app.findLabel(QStringLiteral("Cancel")), kWait);
    }
};

QTEST_MAIN(RoadEnglish)
#include "tst_road_english.moc"
