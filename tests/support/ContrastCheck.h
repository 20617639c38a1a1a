#pragma once

#include <QColor>
#include <QImage>
#include <QStringList>

class QQuickWindow;

// The texts of a window that read too faintly against what is drawn behind them, as a
// person sees the window: each shown text item's colour against the most common colour of
// its area in a picture of the window (WCAG AA: 4.5:1, 3:1 for large text). Disabled
// controls are left out, as the guideline leaves them out.
class ContrastCheck
{
public:
    static double ratio(const QColor &a, const QColor &b);
    // One line per faint text: the text, its colour, the background and the ratio.
    static QStringList faintTexts(QQuickWindow *window, const QImage &picture);
};
