#include "platform/navigation/View.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <memory>

void qml_register_types_Tovalin_Core();
void qml_register_types_Tovalin_Ui();

namespace {

class BarView : public View
{
public:
    BarView()
    {
        addNavigationAction(QStringLiteral("返回"), QUrl(), [] {});
        addAction(QStringLiteral("发送"), QUrl(), [] {});
    }
};

int buttonsIn(const QQuickItem *item)
{
    int n = item->property("viewAction").isValid() ? 1 : 0;
    for (const QQuickItem *child : item->childItems())
        n += buttonsIn(child);
    return n;
}

} // namespace

// The action bar drawing a view's buttons.
class TestActionBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void buttonsOutliveTheirView();
};

void TestActionBar::initTestCase()
{
    volatile auto keepCore = &qml_register_types_Tovalin_Core;
    volatile auto keepUi = &qml_register_types_Tovalin_Ui;
    Q_UNUSED(keepCore)
    Q_UNUSED(keepUi)
}

void TestActionBar::buttonsOutliveTheirView()
{
    // A view ends while its bar may still show its buttons: the actions go with the view,
    // before the bar has dropped the buttons. The buttons read nothing from gone actions
    // (every QML warning fails the test).
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    auto view = std::make_unique<BarView>();
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Tovalin/Ui/ActionBar.qml")));
    std::unique_ptr<QObject> made(component.createWithInitialProperties(
        {{QStringLiteral("view"), QVariant::fromValue<QObject *>(view.get())}}));
    QVERIFY2(made, qPrintable(component.errorString()));
    auto *bar = qobject_cast<QQuickItem *>(made.get());
    QVERIFY(bar);
    QQuickWindow window;
    window.resize(400, 80);
    bar->setParentItem(window.contentItem());
    bar->setWidth(400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(buttonsIn(bar), 2);

    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    view.reset();
    QTRY_COMPARE(buttonsIn(bar), 0);
    // A frame drawn with the bar as it is now.
    QSignalSpy drawn(&window, &QQuickWindow::frameSwapped);
    window.update();
    QVERIFY(drawn.wait());
}

QTEST_MAIN(TestActionBar)
#include "tst_actionbar.moc"
