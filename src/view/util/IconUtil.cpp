#include "view/util/IconUtil.h"

#include <QGuiApplication>
#include <QMetaProperty>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QScreen>

IconUtil::IconUtil(QObject *parent) : QObject(parent) {}

IconUtil *IconUtil::instance()
{
    static IconUtil *icons = new IconUtil();
    return icons;
}

IconUtil *IconUtil::create(QQmlEngine *, QJSEngine *)
{
    IconUtil *icons = instance();
    // Shared by every engine and by C++; no engine may delete it.
    QQmlEngine::setObjectOwnership(icons, QQmlEngine::CppOwnership);
    return icons;
}

QUrl IconUtil::pictureUrl(const QString &folder, const QString &name)
{
    return QUrl(QStringLiteral("qrc:/%1/%2.svg").arg(folder, name));
}

QUrl IconUtil::pick(const QString &set, int densityClass) const
{
    // Only the catalogue's own URL members answer, not QObject's other properties.
    const QMetaObject *mo = metaObject();
    const auto member = [this, mo](const QString &name) {
        const int index = mo->indexOfProperty(name.toLatin1().constData());
        if (index < mo->propertyOffset())
            return QUrl();
        const QMetaProperty p = mo->property(index);
        return p.metaType() == QMetaType::fromType<QUrl>() ? p.read(this).toUrl() : QUrl();
    };
    const QUrl variant = member(set + QString::number(variantFor(densityClass)));
    if (!variant.isEmpty())
        return variant;
    // A variant's own name ("laud160") is not a single picture.
    static const QRegularExpression densitySuffix(QStringLiteral("(160|240|320)$"));
    if (set.contains(densitySuffix))
        return QUrl();
    return member(set);
}

int IconUtil::variantFor(int densityClass)
{
    if (densityClass < 200)
        return 160;
    if (densityClass < 280)
        return 240;
    return 320;
}

int IconUtil::densityClass()
{
    // primaryScreen() is only meaningful in a GUI application.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return 160;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 160;
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    return densityClassOf(screen->logicalDotsPerInch() * screen->devicePixelRatio());
#else
    // The desktop window shows one design unit (1/160 inch on a phone) as one logical pixel,
    // so its class follows the pixel ratio alone.
    return densityClassOf(160 * screen->devicePixelRatio());
#endif
}

int IconUtil::densityClassOf(qreal dpi)
{
    // Each class covers the densities closest to it.
    if (dpi < 140)
        return 120;
    if (dpi < 200)
        return 160;
    if (dpi < 280)
        return 240;
    if (dpi < 400)
        return 320;
    if (dpi < 560)
        return 480;
    return 640;
}
