/*
 * Checks a window's layout by walking its item tree once per call and judging where things are
 * drawn in scene coordinates. Each item gets its own copy of a Scope with the clips, scrolling,
 * layer and enclosing control around it, so what it changes reaches its children but not its
 * siblings. The walk reports items that do not fit and cut texts at once, and gathers placed items
 * and touch targets. problems() then compares the placed items in pairs for overlaps, while
 * smallTouchTargets() measures the targets.
 */
#include "LayoutAudit.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>

namespace {
// Layout rounding at fractional device pixel ratios moves edges by under a pixel.
constexpr qreal kSlack = 1.0;

struct Scope
{
    QRectF hardClip;     // what clips both ways: the window, clipping items, a pop-up's frame
    QRectF scrollClip;   // the viewports of the flickables around, for what shows at all
    bool scrollsY = false;
    bool scrollsX = false;
    int layer = 0;
    QQuickItem *control = nullptr; // the control a text belongs to (a button's caption)
};

// Holds a bare item pointer, so it is good only while the window's items stay alive.
struct Placed
{
    QQuickItem *item;
    QRectF shown; // the part on screen, after every clip
    int layer;
};

// Types are matched by class name through the meta-object, which also accepts types derived from
// them.
bool is(const QQuickItem *item, const char *className) { return item->inherits(className); }

// Controls judged as one piece: what lies inside them may overlap by design.
bool isControl(const QQuickItem *item)
{
    for (const char *name : {"QQuickAbstractButton", "QQuickTextField", "QQuickTextArea",
                             "QQuickComboBox", "QQuickSlider", "QQuickSpinBox", "QQuickTumbler",
                             "QQuickTextInput", "QQuickTextEdit"})
        if (is(item, name))
            return true;
    return false;
}

bool isText(const QQuickItem *item) { return is(item, "QQuickText"); }

// Where a text's letters are drawn, in its own coordinates, from its laid-out size and its
// alignment.
QRectF drawnRect(const QQuickItem *text)
{
    const qreal left = text->property("leftPadding").toReal();
    const qreal right = text->property("rightPadding").toReal();
    const qreal top = text->property("topPadding").toReal();
    const qreal bottom = text->property("bottomPadding").toReal();
    const qreal w = text->property("contentWidth").toReal();
    const qreal h = text->property("contentHeight").toReal();
    // The effective alignment already takes mirroring for right-to-left layouts into account.
    const int hAlign = text->property("effectiveHorizontalAlignment").toInt();
    const int vAlign = text->property("verticalAlignment").toInt();
    // With width 100, paddings of 10 and letters 40 wide, the room is 80: centred text starts at
    // 10 + (80 - 40) / 2 = 30, right-aligned text at 50. Letters wider than the room give a start
    // outside it, which the later checks can notice.
    const qreal roomX = text->width() - left - right;
    const qreal roomY = text->height() - top - bottom;
    const qreal x = hAlign == Qt::AlignRight     ? left + roomX - w
                    : hAlign == Qt::AlignHCenter ? left + (roomX - w) / 2
                                                 : left;
    const qreal y = vAlign == Qt::AlignBottom    ? top + roomY - h
                    : vAlign == Qt::AlignVCenter ? top + (roomY - h) / 2
                                                 : top;
    return QRectF(x, y, w, h);
}

bool hasTapHandler(const QQuickItem *item)
{
    // Handlers are not items, so they are looked for among the QObject children and not in
    // childItems().
    for (const QObject *child : item->children())
        if (child->inherits("QQuickTapHandler") && child->property("enabled").toBool())
            return true;
    return false;
}

// An axis that is not checked counts as fitting. With an outer right edge at 100, an inner one at
// 100.8 passes and one at 101.5 fails.
bool contains(const QRectF &outer, const QRectF &inner, bool checkY, bool checkX)
{
    if (checkX && (inner.left() < outer.left() - kSlack || inner.right() > outer.right() + kSlack))
        return false;
    if (checkY && (inner.top() < outer.top() - kSlack || inner.bottom() > outer.bottom() + kSlack))
        return false;
    return true;
}

QString rectText(const QRectF &r)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(r.x(), 0, 'f', 0)
        .arg(r.y(), 0, 'f', 0)
        .arg(r.width(), 0, 'f', 0)
        .arg(r.height(), 0, 'f', 0);
}

class Walker
{
public:
    QStringList problems;
    QList<Placed> placed;
    QList<QQuickItem *> targets;
    int layers = 0;

    void walk(QQuickItem *item, Scope scope)
    {
        // An invisible or nearly transparent item hides its whole subtree, so nothing below it is
        // judged.
        if (!item->isVisible() || item->opacity() <= 0.01)
            return;
        const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        QQuickItem *parent = item->parentItem();
        if (parent && is(parent, "QQuickOverlay")) {
            // Each pop-up, the menu and the toast lie over the page on their own, whole.
            scope.layer = ++layers;
            scope.control = nullptr;
            // This must come before the clip is narrowed to the pop-up's own frame, or the pop-up
            // would be measured against itself.
            if (item->width() > 0 && item->height() > 0 && !contains(scope.hardClip, rect, true, true))
                problems << QStringLiteral("%1 at %2 does not fit the window")
                                .arg(LayoutAudit::describe(item), rectText(rect));
            if (is(item, "QQuickPopupItem"))
                scope.hardClip = scope.hardClip.intersected(rect);
        }
        const bool sized = item->width() > 0 && item->height() > 0;
        const bool control = isControl(item);
        const bool text = isText(item);
        const bool pressable = control || hasTapHandler(item)
                               || (is(item, "QQuickMouseArea") && item->property("enabled").toBool());
        // What lies inside a control is not a target of its own; the control around it is.
        if (sized && pressable && !scope.control)
            targets << item;

        // The control is placed before it enters the scope, so it counts as one piece and its
        // insides are not compared for overlap. Texts inside it still go through checkText().
        if (sized && !scope.control && (control || text))
            place(item, rect, scope);
        if (text && scope.control == nullptr)
            checkText(item, scope, nullptr);
        else if (text)
            checkText(item, scope, scope.control);

        // A tumbler's wheel draws its choices past its edges, fading.
        if (is(item, "QQuickTumbler"))
            return;
        // The outermost control is kept for everything inside it, even for a control nested in
        // another.
        if (control && !scope.control)
            scope.control = item;
        if (is(item, "QQuickFlickable")) {
            // What scrolls is held to the flickable's width only; what it clips away is not
            // on screen.
            if (item->clip())
                scope.scrollClip = scope.scrollClip.intersected(rect);
            scope.scrollsY = true;
            // Once sideways scrolling is found it holds for the whole subtree. Vertical scrolling
            // is assumed for any flickable, whatever its content height.
            scope.scrollsX = scope.scrollsX
                             || item->property("contentWidth").toReal() > item->width() + kSlack;
        } else if (item->clip()) {
            // Content past the edge of a clipping item that does not scroll can never be reached,
            // so this clip counts as a hard limit.
            scope.hardClip = scope.hardClip.intersected(rect);
        }
        for (QQuickItem *child : item->childItems())
            walk(child, scope);
    }

private:
    QRectF shownPart(const QRectF &rect, const Scope &scope) const
    {
        return rect.intersected(scope.hardClip).intersected(scope.scrollClip);
    }

    void place(QQuickItem *item, const QRectF &rect, const Scope &scope)
    {
        QRectF own = rect;
        if (isText(item)) {
            // A text takes the room its letters are drawn in.
            own = item->mapRectToScene(drawnRect(item));
            if (qobject_cast<QObject *>(item)->property("text").toString().isEmpty())
                return;
        }
        // Judged by the visible part first: an item wholly scrolled or clipped away is neither
        // reported nor compared.
        const QRectF shown = shownPart(own, scope);
        if (shown.width() <= kSlack || shown.height() <= kSlack)
            return; // scrolled out of sight
        // Uses the full rectangle, not the shown part, which would always fit. An axis that
        // scrolls is left out, as content may lie beyond the edge there.
        if (!contains(scope.hardClip, own, !scope.scrollsY, !scope.scrollsX))
            problems << QStringLiteral("%1 at %2 lies outside the window or what holds it")
                            .arg(LayoutAudit::describe(item), rectText(own));
        // A busy indicator is held to the bounds but takes no part in the overlap comparison.
        if (!is(item, "QQuickBusyIndicator"))
            placed.append({item, shown, scope.layer});
    }

    void checkText(QQuickItem *item, const Scope &scope, QQuickItem *control)
    {
        if (item->property("text").toString().isEmpty())
            return;
        const QRectF drawn = item->mapRectToScene(drawnRect(item));
        const QRectF shown = shownPart(drawn, scope);
        if (shown.width() <= kSlack || shown.height() <= kSlack)
            return;
        // Qt also marks an elided text as truncated, so that flag alone does not mean a cut
        // without an ellipsis.
        const bool elides = item->property("elide").toInt() != Qt::ElideNone;
        if (item->property("truncated").toBool() && !elides)
            problems << QStringLiteral("%1 is cut without an ellipsis").arg(LayoutAudit::describe(item));
        const QRectF own = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        // A text that elides is checked for height only, since its width is cut on purpose.
        if (item->clip() && !contains(own, drawn, true, !elides))
            problems << QStringLiteral("%1 is cut by its own box").arg(LayoutAudit::describe(item));
        if (control) {
            const QRectF box = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
            const bool scrollsInside = isControl(item) || is(control, "QQuickTextArea");
            // The letters are compared with the whole control, not with the caption's own box. A
            // text area is exempt because its content may scroll.
            if (!scrollsInside && !contains(box, drawn, true, true))
                problems << QStringLiteral("%1 runs out of %2")
                                .arg(LayoutAudit::describe(item), LayoutAudit::describe(control));
        }
    }
};

// An item counts as its own ancestor; the search ends at the root, whose parent is null.
bool isAncestor(const QQuickItem *ancestor, const QQuickItem *item)
{
    for (const QQuickItem *i = item; i; i = i->parentItem())
        if (i == ancestor)
            return true;
    return false;
}

Walker walkWindow(QQuickWindow *window)
{
    Walker walker;
    Scope scope;
    const QRectF all(QPointF(0, 0), QSizeF(window->size()));
    // Both clips start as the whole window and can only shrink on the way down.
    scope.hardClip = all;
    scope.scrollClip = all;
    walker.walk(window->contentItem(), scope);
    return walker;
}
} // namespace

namespace LayoutAudit {

QString describe(QQuickItem *item)
{
    QString name = QString::fromLatin1(item->metaObject()->className());
    // Types defined in QML get a generated suffix: "Card_QMLTYPE_12" becomes "Card".
    name = name.section(QLatin1String("_QML"), 0, 0);
    if (!item->objectName().isEmpty())
        name += QLatin1Char('#') + item->objectName();
    const QString text = item->property("text").toString();
    if (!text.isEmpty())
        name += QStringLiteral(" \"%1\"").arg(text.left(24));
    return name;
}

QStringList problems(QQuickWindow *window)
{
    Walker walker = walkWindow(window);
    const QList<Placed> &placed = walker.placed;
    for (qsizetype i = 0; i < placed.size(); ++i) {
        // Starting at i + 1 takes each pair once and never an item with itself; four items give
        // six pairs.
        for (qsizetype j = i + 1; j < placed.size(); ++j) {
            const Placed &a = placed[i];
            const Placed &b = placed[j];
            // Different layers lie over each other by design, and so does a child over its parent.
            if (a.layer != b.layer || isAncestor(a.item, b.item) || isAncestor(b.item, a.item))
                continue;
            const QRectF both = a.shown.intersected(b.shown);
            // Both sides must exceed the slack, so neighbours that touch or share a rounded edge
            // are not reported.
            if (both.width() > kSlack && both.height() > kSlack)
                walker.problems << QStringLiteral("%1 and %2 overlap at %3")
                                       .arg(describe(a.item), describe(b.item), rectText(both));
        }
    }
    return walker.problems;
}

QStringList smallTouchTargets(QQuickWindow *window, qreal minimum)
{
    QStringList found;
    // Looping over the member directly keeps the temporary Walker alive until the loop ends. One
    // short side is enough: with a minimum of 48, a target of 120x40 is listed, unless it is
    // disabled.
    for (QQuickItem *item : walkWindow(window).targets)
        if (item->isEnabled() && item->property("enabled").toBool() && (item->width() < minimum || item->height() < minimum))
            found << QStringLiteral("%1 measures %2x%3")
                         .arg(describe(item))
                         .arg(item->width(), 0, 'f', 0)
                         .arg(item->height(), 0, 'f', 0);
    return found;
}

} // namespace LayoutAudit
