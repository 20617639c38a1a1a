#pragma once

#include <QString>

class QObject;
class View;
class QQuickWindow;
class QQmlApplicationEngine;

// Draws one view's page (with its action bar, open pop-ups and toasts) in a 480 x 800 window,
// for page tests and for pictures of a screen. Needs a QGuiApplication (QTEST_MAIN); under
// Xvfb the picture shows what a person sees, offscreen it misses Material elevation. A QML
// warning while it lives fails the running test.
class PageShot
{
public:
    explicit PageShot(View *view);
    ~PageShot();

    QQuickWindow *window() const;
    // Lets the page settle, then writes a PNG; false when nothing could be drawn.
    bool save(const QString &file, int settleMs = 300);
    // A control of the page (or of an open pop-up's page) by its objectName.
    QObject *find(const QString &name) const;

private:
    QQmlApplicationEngine *m_engine = nullptr;
};
