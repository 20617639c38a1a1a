#include "../detail/DetailFixture.h"
#include "PageShot.h"
#include "view/main/firstview/TovInfoView.h"
#include "view/main/more/AboutSettingView.h"
#include "view/util/components/AlertPopupView.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

// Texts of any length from the server stay inside the window: a label wraps or elides them
// rather than running past the edge.
class TestLongTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void longTextsStayInTheWindow_data();
    void longTextsStayInTheWindow();
};

void TestLongTexts::longTextsStayInTheWindow_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("label");
    QTest::newRow("author on the detail") << "detail" << "userName";
    QTest::newRow("sender on the detail's date strip") << "detail" << "senderText";
    QTest::newRow("title of the alert pop-up") << "alert" << "titleInfo";
}

void TestLongTexts::longTextsStayInTheWindow()
{
    QFETCH(QString, page);
    QFETCH(QString, label);
    const QString text = QStringLiteral("一位名字非常非常长的班主任老师").repeated(6);
    DetailFixture f;
    View *view = nullptr;
    if (page == QLatin1String("detail")) {
        f.blog->setUserName(text);
        view = f.navigator->pushView<TovInfoView>(f.data());
    } else {
        view = f.navigator->pushView<AboutSettingView>();
        auto *alert = new AlertPopupView(view);
        alert->setWidth(384);
        alert->setTitleInfo(text);
        alert->setShortInfo(QStringLiteral("消息"));
        alert->open(view, true);
        alert->centerPopUp();
    }
    PageShot shot(view);
    QVERIFY(shot.window());
    QVERIFY(QTest::qWaitForWindowExposed(shot.window()));
    auto *item = qobject_cast<QQuickItem *>(shot.find(label));
    QVERIFY(item);
    QCOMPARE(item->property("text").toString(), text);
    // Once laid out, the text is no wider than its label, and the label ends in the window.
    const auto fits = [&] {
        const QPointF right = item->mapToScene(QPointF(item->width(), 0));
        return item->width() > 0 && item->property("contentWidth").toReal() <= item->width() + 1 &&
               right.x() <= shot.window()->width();
    };
    QTRY_VERIFY2_WITH_TIMEOUT(fits(), "the text runs past the window's edge", 2000);
}

QTEST_MAIN(TestLongTexts)
#include "tst_longtexts.moc"
