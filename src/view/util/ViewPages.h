#pragma once

#include <QString>
#include <QUrl>

// Where the page that draws a view lives: the QML file named as the view's class, in the
// pages' module. A view without its page has no address, and the window says so, rather than
// drawing something else in its place.
class ViewPages
{
public:
    static QUrl pageOf(const QString &viewName);
};
