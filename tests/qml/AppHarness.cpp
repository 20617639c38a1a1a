/*
 * Runs the whole app against a local demo service and drives its window from a test. The
 * constructor redirects the profile folders, start() brings up the service and then the app, and
 * the destructor takes them down in reverse. Helpers locate items by walking the live item tree
 * from the window's content item, by object name or by visible label, and then send input through
 * the window. The click and type helpers first call settle(), so a page that is still sliding does
 * not move its target away.
 */
#include "AppHarness.h"
#include "AppRunner.h"
#include "DemoSchoolService.h"
#include "QmlWarnings.h"
#include "Tovalin.h"
#include "model/AppConfig.h"
#include "platform/device/DesktopDeviceServices.h"

#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>

void qml_register_types_Tovalin_Core();
void qml_register_types_Tovalin_Ui();

void qml_register_types_Tovalin_Core();
void qml_register_types_Tovalin_Ui();

namespace {
// Follows visual children for items and object children for everything else, because a pop-up is a
// plain QObject inside an item. One item can be reached by both routes and then appears twice in
// out, which find() tolerates since it returns a single match.
void collect(QObject *root, const QString &name, QList<QQuickItem *> &out)
{
    if (!root)
        return;
    if (auto *item = qobject_cast<QQuickItem *>(root)) {
        if (item->objectName() == name)
            out.append(item);
        for (QQuickItem *child : item->childItems())
            collect(child, name, out);
    }
    // Pop-ups and other non-item holders keep their items as object children.
    for (QObject *child : root->children())
        if (!qobject_cast<QQuickItem *>(child) || !qobject_cast<QQuickItem *>(root))
            collect(child, name, out);
}

bool shownInTree(QQuickItem *item)
{
    // isVisible() already reflects hidden ancestors, but opacity() is the item's own value, so a
    // page faded to 0 is noticed only by walking up the parents.
    for (QQuickItem *i = item; i; i = i->parentItem())
        if (!i->isVisible() || i->opacity() <= 0)
            return false;
    return true;
}

QString labelOf(QQuickItem *item)
{
    // A property the item lacks reads as an empty string, so the search falls through from text to
    // caption and then to the text of the item's viewAction.
    for (const char *name : {"text", "caption"}) {
        const QString text = item->property(name).toString();
        if (!text.isEmpty())
            return text;
    }
    if (QObject *action = item->property("viewAction").value<QObject *>())
        return action->property("text").toString();
    return {};
}

void collectLabelled(QQuickItem *root, const QString &label, QList<QQuickItem *> &out)
{
    if (!root || !root->isVisible())
        return;
    // The signature must match exactly: a control with a parameterless clicked() qualifies, while
    // a MouseArea, whose signal carries a mouse event, does not.
    if (root->metaObject()->indexOfSignal("clicked()") >= 0 && labelOf(root) == label)
        out.append(root);
    for (QQuickItem *child : root->childItems())
        collectLabelled(child, label, out);
}

void collectStacks(QQuickItem *root, QList<QQuickItem *> &out)
{
    if (!root)
        return;
    // Matching by class name avoids Qt's private headers and also accepts QML types derived from
    // StackView. The walk goes on below a match, so nested stacks are found too.
    if (root->inherits("QQuickStackView"))
        out.append(root);
    for (QQuickItem *child : root->childItems())
        collectStacks(child, out);
}

QQuickItem *splashItem(QQuickItem *root)
{
    if (!root)
        return nullptr;
    // The class name of a type defined in QML carries a generated suffix, so only its beginning
    // can be compared.
    if (QString::fromLatin1(root->metaObject()->className())
            .startsWith(QLatin1String("SplashScreen")))
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = splashItem(child))
            return found;
    return nullptr;
}
} // namespace

AppHarness::AppHarness()
{
    // Referring to the registration functions, without calling them, makes the linker keep the
    // code of both QML modules in a static link.
    volatile auto keepCore = &qml_register_types_Tovalin_Core;
    volatile auto keepUi = &qml_register_types_Tovalin_Ui;
    Q_UNUSED(keepCore)
    Q_UNUSED(keepUi)
    // The documents folder and the other standard places live in the profile.
    m_oldHome = qgetenv("HOME");
    qputenv("HOME", m_dir.path().toLocal8Bit());
    qunsetenv("XDG_DOCUMENTS_DIR");
    qputenv("XDG_CONFIG_HOME", (m_dir.path() + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (m_dir.path() + QStringLiteral("/.local/share")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (m_dir.path() + QStringLiteral("/.cache")).toLocal8Bit());
}

AppHarness::~AppHarness()
{
    // The app ends first, while the service and m_toastsSeen still exist. Left to declaration
    // order, m_toastsSeen would be destroyed before m_runner, although the lambda made in start()
    // appends to it. Deferred deletions are then flushed before the service goes.
    m_runner.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_demo.reset();
    qputenv("HOME", m_oldHome);
}

bool AppHarness::start(const std::function<void(DemoSchoolService *)> &prepare)
{
    QmlWarnings::failTests();
    if (!m_dir.isValid()) {
        qWarning("AppHarness: no temporary profile");
        return false;
    }
    m_demo = std::make_unique<DemoSchoolService>();
    if (prepare)
        prepare(m_demo.get());
    // Port 0 lets the system pick a free port, so port() and baseUrl() are read only after this
    // call.
    if (!m_demo->listen(0)) {
        qWarning("AppHarness: the demo service cannot listen");
        return false;
    }
    AppConfig::setDeployment(QStringLiteral("127.0.0.1"),
                             m_defaultSchoolPort ? m_defaultSchoolPort : m_demo->port());
    if (m_defaultSchoolPort)
        AppConfig::getInstance()->setUpdateConfigUrl(m_demo->baseUrl() +
                                                     AppConfig::UPDATE_CONFIG_PATH);
    m_runner = std::make_unique<AppRunner>(m_dir.path() + QStringLiteral("/profile"), m_language);
    if (!m_runner->start()) {
        qWarning("AppHarness: the window could not be made");
        return false;
    }
    ToastQueue *toasts = m_runner->device()->toasts();
    QObject::connect(toasts, &ToastQueue::currentChanged, toasts, [this, toasts] {
        if (toasts->showing() && !toasts->current().isEmpty())
            m_toastsSeen.append(toasts->current());
    });
    return true;
}

Tovalin *AppHarness::shell() const
{
    return m_runner ? m_runner->shell() : nullptr;
}

QQuickWindow *AppHarness::window() const
{
    return m_runner ? m_runner->window() : nullptr;
}

bool AppHarness::waitPastSplash(int timeoutMs)
{
    QQuickWindow *w = window();
    if (!w || !QTest::qWaitForWindowExposed(w))
        return false;
    // The splash is looked up once and then polled, so it must be hidden rather than destroyed
    // during the wait. A window without one gives false.
    QQuickItem *splash = splashItem(w->contentItem());
    if (!splash)
        return false;
    QElapsedTimer timer;
    timer.start();
    while (splash->isVisible() && timer.elapsed() < timeoutMs)
        QTest::qWait(50);
    QTest::qWait(100);
    return !splash->isVisible();
}

void AppHarness::settle(int timeoutMs) const
{
    QQuickWindow *w = window();
    if (!w)
        return;
    QList<QQuickItem *> stacks;
    // The stacks are gathered once, so one created during the wait is not watched. Running out of
    // time is not reported to the caller.
    collectStacks(w->contentItem(), stacks);
    auto busy = [&stacks] {
        for (QQuickItem *stack : stacks)
            if (stack->property("busy").toBool())
                return true;
        return false;
    };
    QElapsedTimer timer;
    timer.start();
    // A push or pop asked for just now starts its animation on the next frame.
    QTest::qWait(30);
    while (busy() && timer.elapsed() < timeoutMs)
        QTest::qWait(20);
}

bool AppHarness::popUpsGone() const
{
    QQuickWindow *w = window();
    if (!w)
        return true;
    // A pop-up stays visible until its closing transition is over.
    const QList<QObject *> all = w->findChildren<QObject *>();
    return std::none_of(all.cbegin(), all.cend(), [](QObject *o) {
        return o->inherits("QQuickPopup") && o->property("visible").toBool();
    });
}

QQuickItem *AppHarness::find(const QString &name) const
{
    QQuickWindow *w = window();
    if (!w)
        return nullptr;
    QList<QQuickItem *> all;
    collect(w->contentItem(), name, all);
    // Falling back to a hidden match lets callers tell hidden from absent, so a non-null result
    // does not prove that the item is on screen.
    for (QQuickItem *item : all)
        if (shownInTree(item))
            return item;
    return all.isEmpty() ? nullptr : all.constFirst();
}

bool AppHarness::isShown(const QString &name) const
{
    QQuickItem *item = find(name);
    return item && shownInTree(item) && item->width() > 0;
}

bool AppHarness::click(const QString &name)
{
    settle();
    QQuickItem *item = find(name);
    if (!item || !item->isVisible()) {
        qWarning("AppHarness: %s is not shown", qPrintable(name));
        return false;
    }
    // Scene coordinates are what a click on the window expects: an 80 by 40 item at (100, 200) is
    // clicked at (140, 220). Whatever lies on top at that point receives the click.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return true;
}

QQuickItem *AppHarness::findLabel(const QString &label) const
{
    QQuickWindow *w = window();
    if (!w)
        return nullptr;
    QList<QQuickItem *> all;
    collectLabelled(w->contentItem(), label, all);
    // The last one found is drawn on top (pop-ups come after the pages).
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        if (shownInTree(*it) && (*it)->isEnabled())
            return *it;
    return nullptr;
}

bool AppHarness::clickLabel(const QString &label)
{
    settle();
    QQuickItem *item = findLabel(label);
    if (!item) {
        qWarning("AppHarness: no control \"%s\" is shown", qPrintable(label));
        return false;
    }
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return true;
}

bool AppHarness::emitClicked(const QString &name)
{
    // Neither settles nor checks visibility, so it also works on a hidden item. The result is
    // false when the item has no clicked() that can be called without arguments.
    QQuickItem *item = find(name);
    if (!item)
        return false;
    return QMetaObject::invokeMethod(item, "clicked");
}

bool AppHarness::type(const QString &name, const QString &text)
{
    settle();
    QQuickItem *item = find(name);
    if (!item || !item->isVisible()) {
        qWarning("AppHarness: field %s is not shown", qPrintable(name));
        return false;
    }
    item->forceActiveFocus(Qt::MouseFocusReason);
    QMetaObject::invokeMethod(item, "selectAll");
    if (!item->property("text").toString().isEmpty())
        QTest::keyClick(window(), Qt::Key_Delete);
    // QTest types Latin-1 only into a window; other characters arrive as their text.
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80) {
            QTest::keyClick(window(), ch.toLatin1());
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(window(), &press);
            QCoreApplication::sendEvent(window(), &release);
        }
    }
    // Comparing the final content makes the result false when a validator or length limit dropped
    // characters.
    return item->property("text").toString() == text;
}

void AppHarness::key(int key)
{
    QTest::keyClick(window(), Qt::Key(key));
}

QString AppHarness::toast() const
{
    if (!m_runner)
        return {};
    ToastQueue *toasts = m_runner->device()->toasts();
    return toasts->showing() ? toasts->current() : QString();
}

bool AppHarness::scrollDetailTo(QQuickItem *item)
{
    QQuickItem *content = find(QStringLiteral("content"));
    if (!item || !content)
        return false;
    // Keeps the position within the scrollable range. With a content height of 1000 and a view
    // height of 600, maxY is 400: an item at y 500 asks for 480 and gets 400, and one at y 10 gets
    // 0. Content shorter than the view stays at 0.
    const double maxY =
        std::max(0.0, content->property("contentHeight").toDouble() - content->height());
    content->setProperty("contentY", std::min(maxY, std::max(0.0, item->y() - 20)));
    return true;
}

void AppHarness::shot(const QString &name, int settleMs)
{
    const QString folder = qEnvironmentVariable("TOVALIN_SHOTS_DIR");
    if (folder.isEmpty() || !window())
        return;
    QDir().mkpath(folder);
    QTest::qWait(settleMs);
    const QImage image = window()->grabWindow();
    if (image.isNull() || !image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")))
        qWarning("AppHarness: no picture %s", qPrintable(name));
}
