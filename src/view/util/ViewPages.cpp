/*
 * Turns a view's name into the URL of its embedded QML page, or an empty URL and a logged warning
 * if there is none.
 */
#include "view/util/ViewPages.h"

#include <QFile>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcViewPages, "tovalin.pages")

QUrl ViewPages::pageOf(const QString &viewName)
{
    const QString path = QStringLiteral(":/Tovalin/Ui/%1.qml").arg(viewName);
    if (viewName.isEmpty() || !QFile::exists(path)) {
        qCWarning(lcViewPages) << "no page draws the view" << viewName;
        return QUrl();
    }
    // QFile takes ":/Tovalin/...", while a URL needs "qrc:/Tovalin/...".
    return QUrl(QStringLiteral("qrc") + path);
}
