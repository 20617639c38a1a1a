/*
 * Finds faint texts by walking the item tree from the window's content item, carrying the opacity
 * and the clip gathered on the way down. Each enabled text that is not blank is measured on the
 * picture: the commonest pixel colour in its area is the background, its own colour is blended
 * over that, and the ratio of their luminances decides. The picture must show the window in its
 * present state, since positions come from the live items.
 */
#include "ContrastCheck.h"

#include <QFont>
#include <QHash>
#include <QQuickItem>
#include <QQuickWindow>
#include <cmath>

namespace {

// Turns an sRGB channel from 0 to 1 into linear light; 0.5 gives about 0.21.
double channel(double c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The bottom colour counts as opaque: black at alpha 0.5 over white gives middle grey.
QColor over(const QColor &top, double alpha, const QColor &bottom)
{
    const double a = top.alphaF() * alpha;
    return QColor::fromRgbF(float(top.redF() * a + bottom.redF() * (1 - a)),
                            float(top.greenF() * a + bottom.greenF() * (1 - a)),
                            float(top.blueF() * a + bottom.blueF() * (1 - a)));
}

bool isText(const QQuickItem *item)
{
    for (const char *type : {"QQuickText", "QQuickTextInput", "QQuickTextEdit"})
        if (item->inherits(type))
            return true;
    return false;
}

struct Walk
{
    QQuickWindow *window;
    QImage picture;
    QStringList faint;

    // The area must lie inside the picture and not be empty. If two colours are equally common,
    // the hash order decides.
    QColor background(const QRect &area) const
    {
        QHash<QRgb, int> counts;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ++counts[picture.pixel(x, y) | 0xff000000];
        QRgb best = 0;
        int most = -1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > most) {
                most = it.value();
                best = it.key();
            }
        return QColor::fromRgb(best);
    }

    void visit(QQuickItem *item, double opacity, QRectF clip)
    {
        if (!item->isVisible() || item->opacity() <= 0)
            return;
        // An item reports its own opacity alone, so the parents' must be multiplied in: 0.5 around
        // 0.8 gives 0.4.
        opacity *= item->opacity();
        const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (item->clip())
            clip = clip.intersected(area);
        if (isText(item) && item->isEnabled()) {
            const QString text = item->property("text").toString();
            if (!text.trimmed().isEmpty())
                check(item, text, opacity, area.intersected(clip));
        }
        for (QQuickItem *child : item->childItems())
            visit(child, opacity, clip);
    }

    void check(QQuickItem *item, const QString &text, double opacity, const QRectF &shown)
    {
        // Items are placed in logical units, the picture in device pixels: at ratio 2 a width of
        // 100 covers 200 pixels.
        const qreal dpr = picture.devicePixelRatio();
        const QRect area = QRectF(shown.topLeft() * dpr, shown.size() * dpr).toAlignedRect()
                               .intersected(picture.rect());
        if (area.width() < 2 || area.height() < 2)
            return;
        const QColor bg = background(area);
        const QColor fg = over(item->property("color").value<QColor>(), opacity, bg);
        const QFont font = item->property("font").value<QFont>();
        // The pixel size is -1 for a font set in points; 12 points then give 16 pixels.
        const double px = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
        const bool large = px >= 24 || (font.bold() && px >= 18.66);
        const double r = ContrastCheck::ratio(fg, bg);
        if (r < (large ? 3.0 : 4.5))
            faint.append(QStringLiteral("\"%1\" %2 on %3: %4:1")
                             .arg(text.left(20), fg.name(), bg.name())
                             .arg(r, 0, 'f', 2));
    }
};

} // namespace

double ContrastCheck::ratio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    // Runs from 1 for equal colours to 1.05 / 0.05 = 21 for black on white, in either order.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QStringList ContrastCheck::faintTexts(QQuickWindow *window, const QImage &picture)
{
    Walk walk{window, picture.convertToFormat(QImage::Format_RGB32), {}};
    walk.picture.setDevicePixelRatio(picture.devicePixelRatio());
    walk.visit(window->contentItem(), 1.0,
               QRectF(0, 0, window->width(), window->height()));
    return walk.faint;
}
