#pragma once

#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// A finger on the real window: touch events from a touchscreen device, as a phone sends them,
// never mouse events.
class TouchDriver
{
public:
    explicit TouchDriver(QQuickWindow *window) : m_window(window) {}

    static QPointingDevice *device()
    {
        static QPointingDevice *screen = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
        return screen;
    }

    static QPoint centreOf(QQuickItem *item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    void press(const QPoint &at) { QTest::touchEvent(m_window, device()).press(0, at, m_window); }
    void move(const QPoint &to) { QTest::touchEvent(m_window, device()).move(0, to, m_window); }
    void release(const QPoint &at) { QTest::touchEvent(m_window, device()).release(0, at, m_window); }

    // A short touch at the point, as a tap.
    void tap(const QPoint &at)
    {
        press(at);
        QTest::qWait(60);
        release(at);
    }
    void tap(QQuickItem *item) { tap(centreOf(item)); }

    // A finger drag by delta in steps of about one frame, lifted where it ends.
    void drag(const QPoint &from, const QPoint &delta, int steps = 12)
    {
        press(from);
        for (int i = 1; i <= steps; ++i) {
            QTest::qWait(16);
            move(from + delta * i / steps);
        }
        QTest::qWait(16);
        release(from + delta);
    }

private:
    QQuickWindow *m_window;
};
