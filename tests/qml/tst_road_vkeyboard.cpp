#include "AppHarness.h"
#include "DemoSchoolService.h"
#include "TouchDriver.h"
#include "Tovalin.h"
#include "platform/navigation/TabbedViewNavigator.h"
#include "platform/navigation/ViewNavigator.h"
#include "view/main/firstview/TovFirstView.h"
#include "view/main/firstview/TovInfoView.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {
constexpr int kWait = 10000;

void collectKeys(QQuickItem *root, QList<QQuickItem *> &out)
{
    if (!root || !root->isVisible())
        return;
    // The keyboard's keys carry the key they type and its text.
    if (root->metaObject()->indexOfProperty("key") >= 0 && root->metaObject()->indexOfProperty("text") >= 0
        && root->width() > 0)
        out.append(root);
    for (QQuickItem *child : root->childItems())
        collectKeys(child, out);
}
} // namespace

// Qt's own on-screen keyboard in the real window of a phone's size, typed on with a finger:
// the sign-in fields and the comment composer take what is typed, and the field being typed
// in stays above the keyboard with the sign-in button.
class RoadVirtualKeyboard : public QObject
{
    Q_OBJECT

    AppHarness m_app;
    std::unique_ptr<TouchDriver> m_finger;

    QQuickItem *panel() const { return m_app.find(QStringLiteral("virtualKeyboard")); }
    QRectF sceneRect(QQuickItem *item) const
    {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }
    // The keyboard as drawn in the window.
    QRectF keyboardRect() const
    {
        QQuickItem *keys = panel();
        return keys && keys->isVisible() ? sceneRect(keys) : QRectF();
    }
    QQuickItem *keyFor(const QString &text) const
    {
        QList<QQuickItem *> keys;
        collectKeys(panel(), keys);
        for (QQuickItem *key : std::as_const(keys))
            for (const char *name : {"text", "displayText"})
                if (key->property(name).toString().compare(text, Qt::CaseInsensitive) == 0)
                    return key;
        return nullptr;
    }
    // Taps the keys that type text, switching to the keyboard's symbols for digits and back.
    void typeOnKeyboard(const QString &text)
    {
        for (const QChar ch : text) {
            QQuickItem *key = keyFor(QString(ch));
            if (!key) {
                QQuickItem *symbols = keyFor(QStringLiteral("&123"));
                if (!symbols)
                    symbols = keyFor(QStringLiteral("ABC"));
                QVERIFY2(symbols, "no key switches the keyboard's layer");
                m_finger->tap(symbols);
                QTRY_VERIFY_WITH_TIMEOUT((key = keyFor(QString(ch))), kWait);
            }
            m_finger->tap(key);
            QTest::qWait(30);
        }
    }
    // Taps a text area, types a word on the keyboard into it, and checks that the line being
    // typed shows above the keyboard.
    void typeIntoArea(QQuickItem *area, const QString &word)
    {
        m_finger->tap(area);
        QTRY_VERIFY_WITH_TIMEOUT(area->hasActiveFocus(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(keyboardRect().height() > 100, kWait);
        typeOnKeyboard(word);
        QTRY_COMPARE_WITH_TIMEOUT(area->property("text").toString().toLower(), word, kWait);
        m_app.settle();
        const QRectF cursor = area->mapRectToScene(area->property("cursorRectangle").toRectF());
        QVERIFY2(cursor.bottom() <= keyboardRect().top(),
                 qPrintable(QStringLiteral("cursor at %1, keyboard from %2")
                                .arg(cursor.bottom())
                                .arg(keyboardRect().top())));
    }
    // The item lies whole in the window, between the action bar and the keyboard's top.
    void aboveTheKeyboard(QQuickItem *item, const char *what)
    {
        const QRectF r = sceneRect(item);
        const QRectF keyboard = keyboardRect();
        QVERIFY2(keyboard.height() > 100, "the keyboard is up");
        QVERIFY2(r.top() >= 0 && r.bottom() <= keyboard.top() + 0.5,
                 qPrintable(QStringLiteral("%1 at %2..%3, keyboard from %4")
                                .arg(QLatin1String(what))
                                .arg(r.top())
                                .arg(r.bottom())
                                .arg(keyboard.top())));
    }

private Q_SLOTS:
    void initTestCase();
    void signInFieldsTakeTheKeysAboveTheKeyboard_data();
    void signInFieldsTakeTheKeysAboveTheKeyboard();
    void forgottenPasswordFieldsStayAboveTheKeyboard_data();
    void forgottenPasswordFieldsStayAboveTheKeyboard();
    void composerTakesTheKeysAboveTheKeyboard();
    void feedbackStaysAboveTheKeyboard();
};

void RoadVirtualKeyboard::initTestCase()
{
    QCOMPARE(qgetenv("QT_IM_MODULE"), QByteArray("qtvirtualkeyboard"));
    QVERIFY(m_app.start([](DemoSchoolService *demo) { demo->setOfferUpdate(false); }));
    // A phone's window: the keyboard takes some 40 % of it.
    m_app.window()->resize(360, 640);
    QVERIFY(m_app.waitPastSplash());
    QTRY_COMPARE_WITH_TIMEOUT(m_app.window()->size(), QSize(360, 640), kWait);
    m_finger = std::make_unique<TouchDriver>(m_app.window());
    QTRY_VERIFY_WITH_TIMEOUT(panel(), kWait);
}

void RoadVirtualKeyboard::signInFieldsTakeTheKeysAboveTheKeyboard_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("account") << "txt_user" << "parent01";
    QTest::newRow("password") << "txt_psw" << "123456";
}

void RoadVirtualKeyboard::signInFieldsTakeTheKeysAboveTheKeyboard()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QQuickItem *input = m_app.find(field);
    QVERIFY(input);
    m_finger->tap(input);
    QTRY_VERIFY_WITH_TIMEOUT(input->hasActiveFocus(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::inputMethod()->isVisible(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(keyboardRect().height() > 100, kWait);
    // The page gives up what the keyboard covers and scrolls the field, with the sign-in
    // button, into what is left.
    m_app.settle();
    QTRY_VERIFY2_WITH_TIMEOUT(sceneRect(input).bottom() <= keyboardRect().top(),
                              qPrintable(QStringLiteral("field at %1..%2, keyboard %3,%4 %5x%6, panel at %7")
                                             .arg(sceneRect(input).top()).arg(sceneRect(input).bottom())
                                             .arg(keyboardRect().x()).arg(keyboardRect().y())
                                             .arg(keyboardRect().width()).arg(keyboardRect().height())
                                             .arg(sceneRect(panel()).top())),
                              kWait);
    typeOnKeyboard(text);
    QTRY_COMPARE_WITH_TIMEOUT(input->property("text").toString(), text, kWait);
    aboveTheKeyboard(input, "the field");
    aboveTheKeyboard(m_app.find(QStringLiteral("signInButton")), "the sign-in button");
    m_app.shot(QStringLiteral("vkeyboard-") + field);
}

void RoadVirtualKeyboard::forgottenPasswordFieldsStayAboveTheKeyboard_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("account") << "loginNametextField";
    QTest::newRow("code") << "codetext";
    QTest::newRow("repeated password") << "surenewpwdtext";
}

void RoadVirtualKeyboard::forgottenPasswordFieldsStayAboveTheKeyboard()
{
    QFETCH(QString, field);
    if (!m_app.isShown(QStringLiteral("resetButton"))) {
        // Its button may lie under the keyboard now: the view's own action.
        QVERIFY(QMetaObject::invokeMethod(m_app.shell()->firstVN()->activeView(), "forgotPassword"));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.isShown(QStringLiteral("resetButton")), kWait);
        m_app.settle();
    }
    QQuickItem *input = m_app.find(field);
    QVERIFY(input);
    m_finger->tap(input);
    QTRY_VERIFY_WITH_TIMEOUT(input->hasActiveFocus(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(keyboardRect().height() > 100, kWait);
    typeOnKeyboard(QStringLiteral("12"));
    QTRY_VERIFY_WITH_TIMEOUT(input->property("text").toString().endsWith(QLatin1String("12")), kWait);
    m_app.settle();
    QTRY_VERIFY_WITH_TIMEOUT(sceneRect(input).bottom() <= keyboardRect().top() + 0.5, kWait);
    aboveTheKeyboard(input, "the field");
    // The reset button shows with the last fields; with the first ones it may lie below.
    if (field == QLatin1String("surenewpwdtext"))
        aboveTheKeyboard(m_app.find(QStringLiteral("resetButton")), "the reset button");
    m_app.shot(QStringLiteral("vkeyboard-forgot-") + field);
    if (field == QLatin1String("surenewpwdtext")) {
        m_app.key(Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(m_app.isShown(QStringLiteral("signInButton")), kWait);
        m_app.settle();
    }
}

void RoadVirtualKeyboard::composerTakesTheKeysAboveTheKeyboard()
{
    // Signed in with what was typed on the keyboard.
    m_finger->tap(m_app.find(QStringLiteral("signInButton")));
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<TovFirstView *>(m_app.shell()->firstVN()->activeView()), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(m_app.isShown(QStringLiteral("postRow0")), kWait);
    m_app.settle();
    m_finger->tap(m_app.find(QStringLiteral("postRow0")));
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<TovInfoView *>(m_app.shell()->firstVN()->activeView()), kWait);
    m_app.settle();
    m_finger->tap(m_app.find(QStringLiteral("commentButton")));
    QTRY_COMPARE_WITH_TIMEOUT(m_app.shell()->firstVN()->activeView()->viewName(),
                              QStringLiteral("SendCommentView"), kWait);
    m_app.settle();
    QQuickItem *area = m_app.find(QStringLiteral("txtArea"));
    QVERIFY(area);
    typeIntoArea(area, QStringLiteral("thanks"));
    if (QTest::currentTestFailed())
        return;
    // The page gave up what the keyboard covers: the whole area is above it.
    QTRY_VERIFY_WITH_TIMEOUT(sceneRect(area).bottom() <= keyboardRect().top() + 0.5, kWait);
    m_app.shot(QStringLiteral("vkeyboard-composer"));
}

void RoadVirtualKeyboard::feedbackStaysAboveTheKeyboard()
{
    TabbedViewNavigator *tabs = m_app.shell()->tabs();
    while (tabs->navigatorAt(0)->length() > 1)
        tabs->navigatorAt(0)->popView();
    tabs->setSelectedIndex(3);
    m_app.settle();
    QTRY_VERIFY_WITH_TIMEOUT(m_app.findLabel(QStringLiteral("意见反馈")), kWait);
    m_finger->tap(m_app.findLabel(QStringLiteral("意见反馈")));
    QTRY_VERIFY_WITH_TIMEOUT(m_app.isShown(QStringLiteral("cb")), kWait);
    m_app.settle();
    QQuickItem *area = m_app.find(QStringLiteral("txtArea"));
    QVERIFY(area);
    typeIntoArea(area, QStringLiteral("good"));
    if (QTest::currentTestFailed())
        return;
    m_app.shot(QStringLiteral("vkeyboard-feedback"));
}

QTEST_MAIN(RoadVirtualKeyboard)
#include "tst_road_vkeyboard.moc"
