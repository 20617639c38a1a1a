/*
 * Builds small QML scenes and compares what LayoutAudit reports with what each scene should yield.
 * load() puts a row's items into a window, the test waits until that window is exposed, and the
 * audit then inspects the live items. problems() looks for a fragment of the message, where an
 * empty fragment means that nothing may be reported. smallTouchTargets() compares only the number
 * of findings. Each row has its own engine and window, so scenes can't affect one another.
 */
#include "LayoutAudit.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <memory>

namespace {
// A 360 x 640 window holding the given items, in out.
void load(QQmlEngine &engine, const QByteArray &items, std::unique_ptr<QQuickWindow> &out)
{
    // The window comes back through out because the waiting macro below needs a function that
    // returns void. On a timeout it returns early and out stays null, which the callers check.
    QQmlComponent component(&engine);
    // The file URL only gives the component a base address and a name for messages; the text
    // itself comes from memory.
    component.setData("import QtQuick\nimport QtQuick.Controls\n"
                      "Window { width: 360; height: 640; visible: true\n"
                          + items + "\n}",
                      QUrl::fromLocalFile(QStringLiteral("/fixture/Fixture.qml")));
    // The controls' imports may load in the background.
    QTRY_VERIFY_WITH_TIMEOUT(component.status() != QQmlComponent::Loading, 10000);
    // The caller of create() owns the object, hence the unique_ptr. Faulty QML gives null, and the
    // errors are printed so that the failing row can be understood.
    auto *window = qobject_cast<QQuickWindow *>(component.create());
    if (!window)
        qWarning() << component.errors();
    out.reset(window);
}
} // namespace

// The window tests judge every page with this audit: each fault it must name, and layouts
// it must leave alone.
class TestLayoutAudit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void problems_data();
    void problems();
    void smallTouchTargets_data();
    void smallTouchTargets();
};

void TestLayoutAudit::problems_data()
{
    QTest::addColumn<QByteArray>("items");
    QTest::addColumn<QString>("found");
    QTest::newRow("a column of controls")
        << QByteArray("Column { width: parent.width; spacing: 8\n"
                      "  Label { text: 'Account' }\n TextField { width: parent.width }\n"
                      "  Button { text: 'Sign in' } }")
        << QString();
    // The button spans 300 to 400, 40 past the window's width of 360.
    QTest::newRow("a button past the right edge")
        << QByteArray("Button { x: 300; width: 100; text: 'Send' }") << "lies outside";
    // Only 20 of the 640 pixels are left below y 620, less than a button's height.
    QTest::newRow("a button below the window")
        << QByteArray("Button { y: 620; text: 'Send' }") << "lies outside";
    QTest::newRow("two buttons on each other")
        << QByteArray("Button { text: 'One' }\nButton { x: 20; text: 'Two' }") << "overlap";
    QTest::newRow("a text over a field")
        << QByteArray("TextField { width: 200 }\nLabel { y: 10; text: 'Account name' }")
        << "overlap";
    // The boxes don't touch, since the label ends at 100 and the button starts at 120. The audit
    // has to measure the painted text, which runs on past its box.
    QTest::newRow("a long text without wrap running over its neighbour")
        << QByteArray("Label { width: 100; text: 'a very long caption that goes on and on' }\n"
                      "Button { x: 120; text: 'Go' }")
        << "overlap";
    // Clipping keeps this text off its neighbours but hides its end, so it is a different fault
    // from an overlap.
    QTest::newRow("a text cut by its clipping box")
        << QByteArray("Label { width: 60; clip: true; text: 'a caption far too long to fit' }")
        << "cut by its own box";
    // Wrapping with a limit of one line drops the remaining words without any sign to the reader.
    QTest::newRow("a text cut at its line limit")
        << QByteArray("Label { width: 100; wrapMode: Text.Wrap; maximumLineCount: 1;"
                      " text: 'words that need more than one line here' }")
        << "without an ellipsis";
    // The same words and width as the row before, but the ellipsis shows that something is
    // missing, so this is accepted.
    QTest::newRow("an elided text")
        << QByteArray("Label { width: 100; elide: Text.ElideRight;"
                      " text: 'words that need more than one line here' }")
        << QString();
    // The label lies well inside the window, yet only 10 pixels remain between y 90 and the end of
    // its clipping parent at 100.
    QTest::newRow("a text cut by the page that holds it")
        << QByteArray("Item { width: 360; height: 100; clip: true\n"
                      "  Label { y: 90; text: 'Half shown' } }")
        << "lies outside";
    // Sixty rows don't fit in 640 pixels, but scrolling brings them into view, so rows below the
    // edge are no fault.
    QTest::newRow("a long list that scrolls")
        << QByteArray("ListView { anchors.fill: parent; clip: true; model: 60\n"
                      "  delegate: Button { required property int index; width: 360;"
                      " text: 'Row ' + index } }")
        << QString();
    // The list scrolls downwards only, so the 60 pixels beyond the width of 360 can't be reached.
    QTest::newRow("a list row wider than the window")
        << QByteArray("ListView { anchors.fill: parent; clip: true; model: 3\n"
                      "  delegate: Button { width: 420; text: 'Row' } }")
        << "lies outside";
    // The pop-up covers 20 to 320 across and 20 to 220 down, partly over the button behind it.
    // Covering the page is what a pop-up does, so the two layers aren't held against each other.
    QTest::newRow("a pop-up over the page")
        << QByteArray("Button { text: 'Behind' }\n"
                      "Popup { visible: true; x: 20; y: 20; width: 300; height: 200\n"
                      "  Button { text: 'In front' } }")
        << QString();
    QTest::newRow("a pop-up wider than the window")
        << QByteArray("Popup { visible: true; x: 20; width: 400; height: 200\n"
                      "  Label { text: 'Too wide' } }")
        << "does not fit";
    // Within one pop-up the overlap rule still holds: both buttons sit at the same origin.
    QTest::newRow("two buttons on each other in a pop-up")
        << QByteArray("Popup { visible: true; width: 300; height: 200\n"
                      "  Item { anchors.fill: parent\n"
                      "    Button { text: 'Yes' }\n Button { text: 'No' } } }")
        << "overlap";
    // Without the visibility and opacity checks, the second button would count as an overlap and
    // the third, at x 400, as outside.
    QTest::newRow("hidden controls")
        << QByteArray("Button { text: 'One' }\nButton { visible: false; text: 'Two' }\n"
                      "Button { x: 400; opacity: 0; text: 'Gone' }")
        << QString();
}

void TestLayoutAudit::problems()
{
    QFETCH(QByteArray, items);
    QFETCH(QString, found);
    // Declared before the window so that it is destroyed after it; QML objects must not outlive
    // their engine.
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    load(engine, items, window);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Gives layout, delegates and pop-ups a moment to settle after the first exposure.
    QTest::qWait(50);
    const QStringList problems = LayoutAudit::problems(window.get());
    // The joined list serves as the failure message, so a wrong finding shows its text at once.
    if (found.isEmpty()) {
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    } else {
        QVERIFY2(!problems.isEmpty(), "nothing found");
        QVERIFY2(problems.join(QLatin1Char('\n')).contains(found),
                 qPrintable(problems.join(QLatin1Char('\n'))));
    }
}

void TestLayoutAudit::smallTouchTargets_data()
{
    QTest::addColumn<QByteArray>("items");
    QTest::addColumn<int>("small");
    QTest::newRow("a standard button and field")
        << QByteArray("Column { Button { text: 'Go' }\n TextField { width: 200 } }") << 0;
    QTest::newRow("a small button") << QByteArray("Button { width: 30; height: 30 }") << 1;
    QTest::newRow("a low check box") << QByteArray("CheckBox { height: 24; text: 'Sound' }") << 1;
    // One short side is enough: 60 high passes the limit of 40, but 20 wide doesn't. The handler
    // has no size of its own, so its parent's is measured.
    QTest::newRow("a small tap area")
        << QByteArray("Rectangle { width: 20; height: 60; TapHandler { } }") << 1;
    QTest::newRow("a small mouse area")
        << QByteArray("MouseArea { width: 60; height: 20 }") << 1;
    // A disabled area takes no presses, so its size doesn't matter.
    QTest::newRow("a small area switched off")
        << QByteArray("MouseArea { width: 20; height: 20; enabled: false }") << 0;
    QTest::newRow("a row with a tap handler")
        << QByteArray("Rectangle { width: 360; height: 72; TapHandler { } }") << 0;
}

void TestLayoutAudit::smallTouchTargets()
{
    QFETCH(QByteArray, items);
    QFETCH(int, small);
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    load(engine, items, window);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The limit of 40 applies to width and height alike.
    const QStringList found = LayoutAudit::smallTouchTargets(window.get(), 40);
    QVERIFY2(found.size() == small, qPrintable(found.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestLayoutAudit)
#include "tst_layoutaudit.moc"
