/*
 * Checks that the views, their QML pages and the tab menu fit together. The list of views is read
 * from the metatypes JSON of the build and gives one data row per view, whose page address and
 * embedded resource are then checked. The menu tests run against a real ViewNavigator and look at
 * which view became active and which objects it was handed.
 */
#include "model/TovLibModel.h"
#include "model/vo/MsgBlog.h"
#include "platform/navigation/ViewNavigator.h"
#include "view/main/TabMenu.h"
#include "view/main/firstview/TovFirstView.h"
#include "view/main/firstview/TovInfoView.h"
#include "view/main/more/AboutSettingView.h"
#include "view/main/more/UserSettingView.h"
#include "view/util/ViewPages.h"
#include "vo/UserSharedVO.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// Every class of the core that is a view, as the build's moc found them: a view added
// without its page shows up here by itself.
QStringList viewClasses()
{
    const QDir dir(qEnvironmentVariable("TOVALIN_BUILD_DIR") + QStringLiteral("/src/meta_types"));
    const QStringList files =
        dir.entryList({QStringLiteral("qt6tovcore_*_metatypes.json")}, QDir::Files);
    // Two matching files would leave it open which one is current, so that counts as a failure
    // too. An empty list then fails theCoreHasTheScreensViews, which asks for views by name.
    if (files.size() != 1)
        return {};
    QFile file(dir.filePath(files.first()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QHash<QString, QStringList> supers;
    for (const QJsonValue &header : QJsonDocument::fromJson(file.readAll()).array()) {
        for (const QJsonValue &c : header[QStringLiteral("classes")].toArray()) {
            QStringList names;
            for (const QJsonValue &s : c[QStringLiteral("superClasses")].toArray())
                names.append(s[QStringLiteral("name")].toString());
            supers.insert(c[QStringLiteral("className")].toString(), names);
        }
    }
    // Climbs through the base names, so indirect views count: if A derives from B and B from View,
    // A has no direct match but isView("B") finds one. A base that is not in the table has no
    // supers, which ends the climb.
    const std::function<bool(const QString &)> isView = [&](const QString &name) {
        const QStringList bases = supers.value(name);
        return std::any_of(bases.cbegin(), bases.cend(), [&](const QString &base) {
            return base == QLatin1String("View") || isView(base);
        });
    };
    QStringList views;
    for (auto it = supers.cbegin(); it != supers.cend(); ++it)
        if (isView(it.key()))
            views.append(it.key());
    // QHash has no fixed order; sorting keeps the data rows in the same order from run to run.
    views.sort();
    return views;
}

} // namespace

class TestViewPages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void theCoreHasTheScreensViews();
    void everyViewHasItsPage_data();
    void everyViewHasItsPage();
    void aViewWithoutAPageHasNoAddress();
    void theTabMenuOpensItsViews_data();
    void theTabMenuOpensItsViews();
    void aTappedPostOpensTheDetailWithTheRowsRecord();
};

void TestViewPages::theCoreHasTheScreensViews()
{
    const QStringList views = viewClasses();
    for (const char *name : {"LoginView", "TovFirstView", "TovInfoView", "SendCommentView",
                             "PreImageView", "FavoritesMainView", "PlazaMainView", "MoreMainView",
                             "UserSettingView", "AboutSettingView"})
        QVERIFY2(views.contains(QLatin1String(name)), name);
    // The base class has no page of its own and must not become a row of everyViewHasItsPage.
    QVERIFY(!views.contains(QStringLiteral("View")));
}

void TestViewPages::everyViewHasItsPage_data()
{
    QTest::addColumn<QString>("view");
    for (const QString &view : viewClasses())
        QTest::newRow(qPrintable(view)) << view;
}

void TestViewPages::everyViewHasItsPage()
{
    QFETCH(QString, view);
    QCOMPARE(ViewPages::pageOf(view),
             QUrl(QStringLiteral("qrc:/Tovalin/Ui/%1.qml").arg(view)));
    // The right address does not prove that the page was built in, so the resource itself is
    // looked up.
    QVERIFY(QFile::exists(QStringLiteral(":/Tovalin/Ui/%1.qml").arg(view)));
}

void TestViewPages::aViewWithoutAPageHasNoAddress()
{
    // No stand-in page: the window's stack gets nothing to load and says so.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no page.*NoSuchView")));
    QVERIFY(ViewPages::pageOf(QStringLiteral("NoSuchView")).isEmpty());
    // An expected message covers one warning and fails the test if it never comes, so each call
    // needs its own.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no page")));
    QVERIFY(ViewPages::pageOf(QString()).isEmpty());
}

void TestViewPages::theTabMenuOpensItsViews_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("opens");
    // The number is the position in TabMenu::entries, so reordering the menu means changing these
    // rows.
    QTest::newRow("account") << 0 << "UserSettingView";
    QTest::newRow("about") << 1 << "AboutSettingView";
}

void TestViewPages::theTabMenuOpensItsViews()
{
    QFETCH(int, entry);
    QFETCH(QString, opens);
    UserSharedVO user;
    ViewNavigator navigator;
    View *root = navigator.pushView<View>();
    TabMenu::entries(root, [&user] { return &user; }).at(entry).action();
    QCOMPARE(navigator.length(), 2);
    QCOMPARE(navigator.activeView()->viewName(), opens);
    // Compares pointers: the view must carry this very user object, not an equal one.
    QCOMPARE(navigator.activeView()->data().value<QObject *>(), &user);
}

void TestViewPages::aTappedPostOpensTheDetailWithTheRowsRecord()
{
    // Offline, so that the opened detail asks for nothing.
    TovLibModel::getInstace()->setCheckNetWork([] { return 0; });
    UserSharedVO user;
    // Declared before the navigator, user and blog are destroyed after it, so the detail's
    // pointers to them stay valid.
    MsgBlog blog;
    ViewNavigator navigator;
    View *root = navigator.pushView<View>();
    TabMenu::openPost(root, nullptr, &user);
    // A null post opens nothing, so the root is still alone.
    QCOMPARE(navigator.length(), 1);
    TabMenu::openPost(root, &blog, &user);
    auto *detail = qobject_cast<TovInfoView *>(navigator.activeView());
    QVERIFY(detail);
    QCOMPARE(detail->msgBlog(), &blog);
    QCOMPARE(detail->userShareVO(), &user);
}

QTEST_MAIN(TestViewPages)
#include "tst_viewpages.moc"
