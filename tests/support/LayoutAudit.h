#pragma once

#include <QStringList>

class QQuickItem;
class QQuickWindow;

// Reads a laid-out window as a person sees it and names what is wrong: a visible control or
// text that lies outside the window or is cut off by what clips it, two controls or texts
// that overlap, a text cut without an ellipsis. Content that scrolls is only held to its
// width. What lies over the pages (pop-ups, the menu, the toast) is judged layer by layer.
namespace LayoutAudit {

QStringList problems(QQuickWindow *window);

// Controls a finger presses (buttons, fields, rows with a tap handler) that measure less than
// minimum logical pixels either way.
QStringList smallTouchTargets(QQuickWindow *window, qreal minimum);

// A short name of an item for messages: its class, objectName and text.
QString describe(QQuickItem *item);

} // namespace LayoutAudit
