/*
 * Compiles each QML file found directly in the module's resource folder and counts those that do
 * not become ready.
 */
#include "PageCheck.h"

#include <QDirIterator>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>
#include <cstdio>

int PageCheck::run(QQmlEngine &engine)
{
    QStringList pages;
    QDirIterator it(QStringLiteral(":/Tovalin/Ui"), {QStringLiteral("*.qml")}, QDir::Files);
    while (it.hasNext())
        pages.append(it.next());
    pages.sort();
    int failed = 0;
    for (const QString &page : std::as_const(pages)) {
        // The iterator gives ":/Tovalin/Ui/Main.qml", and the prefix turns it into
        // "qrc:/Tovalin/Ui/Main.qml".
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc") + page),
                                QQmlComponent::PreferSynchronous);
        if (component.isReady())
            continue;
        ++failed;
        std::fprintf(stderr, "%s does not load:\n%s\n", qPrintable(page),
                     qPrintable(component.errorString()));
    }
    std::fprintf(stderr, "%lld pages, %d of them do not load\n", qlonglong(pages.size()), failed);
    // Finding no pages counts as a failure, so an empty module cannot pass.
    return pages.isEmpty() ? 1 : failed;
}
