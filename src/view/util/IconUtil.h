#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// moc pastes names inside Q_PROPERTY only through a second macro level.
#define TOV_ICON_CAT_(a, b) a##b
#define TOV_ICON_CAT(a, b) TOV_ICON_CAT_(a, b)

// The getters of one picture set, all three for the file qrc:/icons/<file>.svg.
#define TOV_ICON_GETTERS(getter, file)                                                             \
public:                                                                                            \
    static QUrl TOV_ICON_CAT(getter, 160)()                                                        \
    {                                                                                              \
        return iconUrl(QStringLiteral(file));                                                      \
    }                                                                                              \
    static QUrl TOV_ICON_CAT(getter, 240)()                                                        \
    {                                                                                              \
        return iconUrl(QStringLiteral(file));                                                      \
    }                                                                                              \
    static QUrl TOV_ICON_CAT(getter, 320)()                                                        \
    {                                                                                              \
        return iconUrl(QStringLiteral(file));                                                      \
    }                                                                                              \
                                                                                                   \
private:

// One picture set in its three density variants. All three variants of a set are the same
// SVG file: it is drawn on a design grid (24 x 24 for the UI icons, 160 x 160 for the
// empty-state pictures) and is meant to be rasterised at 1x of that size for class 160,
// 1.5x for class 240 and 2x for class 320 (a 24 x 24 icon: 24, 36 and 48 pixels).
#define TOV_ICON_SET(name)                                                                         \
    Q_PROPERTY(QUrl TOV_ICON_CAT(name, 160) READ TOV_ICON_CAT(name, 160) CONSTANT FINAL)           \
    Q_PROPERTY(QUrl TOV_ICON_CAT(name, 240) READ TOV_ICON_CAT(name, 240) CONSTANT FINAL)           \
    Q_PROPERTY(QUrl TOV_ICON_CAT(name, 320) READ TOV_ICON_CAT(name, 320) CONSTANT FINAL)           \
    TOV_ICON_GETTERS(name, #name)

// A single picture without density variants, stored under qrc:/<folder>/<name>.svg.
#define TOV_PICTURE(name, folder)                                                                  \
    Q_PROPERTY(QUrl name READ name CONSTANT FINAL)                                                 \
public:                                                                                            \
    static QUrl name()                                                                             \
    {                                                                                              \
        return pictureUrl(QStringLiteral(folder), QStringLiteral(#name));                          \
    }                                                                                              \
                                                                                                   \
private:

// The catalogue of the app's fixed pictures, all embedded. Views take every fixed picture
// from here, never by path.
class IconUtil : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    TOV_ICON_SET(firstViewIcon)
    TOV_ICON_SET(firstViewSelectedIcon)
    TOV_ICON_SET(favoriteIcon)
    TOV_ICON_SET(favoriteSelectedIcon)
    TOV_ICON_SET(plazaIcon)
    TOV_ICON_SET(plazaSelectedIcon)
    TOV_ICON_SET(moreIcon)
    TOV_ICON_SET(moreSelectedIcon)
    TOV_ICON_SET(settingDecorator)
    TOV_ICON_SET(arrowHead)
    TOV_ICON_SET(downLoad)
    TOV_ICON_SET(favorite)
    TOV_ICON_SET(addFavorite)
    TOV_ICON_SET(noFavorite)
    TOV_ICON_SET(laud)
    TOV_ICON_SET(alreadyLaud)
    TOV_ICON_SET(refresh)
    // "return" cannot name a C++ function (nor pass through the macros); the properties keep
    // the set's name.
    Q_PROPERTY(QUrl return160 READ returnIcon160 CONSTANT FINAL)
    Q_PROPERTY(QUrl return240 READ returnIcon240 CONSTANT FINAL)
    Q_PROPERTY(QUrl return320 READ returnIcon320 CONSTANT FINAL)
    TOV_ICON_GETTERS(returnIcon, "return")
    TOV_ICON_SET(noPlazaIcon)
    TOV_ICON_SET(comment)

    TOV_PICTURE(settingUser, "icons")
    TOV_PICTURE(settingInfo, "icons")
    TOV_PICTURE(settingFont, "icons")
    TOV_PICTURE(settingFeedBack, "icons")
    TOV_PICTURE(settingUpdate, "icons")
    TOV_PICTURE(settingAbout, "icons")
    TOV_PICTURE(settingExit, "icons")
    TOV_PICTURE(aboutLogo, "icons")
    TOV_PICTURE(mseeageIcon, "icons")
    TOV_PICTURE(scoreIcon, "icons")

    // The fixed pictures of the post and comment rows, the composer and the picture viewer.
    TOV_PICTURE(teacherHead, "images")
    TOV_PICTURE(replyIcon, "icons")
    TOV_PICTURE(laudCountIcon, "icons")
    TOV_PICTURE(sendIcon, "icons")
    TOV_PICTURE(saveIcon, "icons")
    TOV_PICTURE(appIcon, "icons")

public:
    static IconUtil *instance();
    static IconUtil *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // The variant of a set for a density class; a single picture's name gives that picture,
    // any other name an empty URL.
    Q_INVOKABLE QUrl pick(const QString &set, int densityClass) const;

    // The variant a density class uses: 160 below 200, 240 below 280, else 320.
    static int variantFor(int densityClass);
    // The density class of the primary screen (120, 160, 240, 320, 480 or 640); 160 when
    // there is no screen.
    static int densityClass();
    // The density class of a screen density in dots per inch.
    static int densityClassOf(qreal dpi);

private:
    explicit IconUtil(QObject *parent = nullptr);
    static QUrl iconUrl(const QString &set) { return pictureUrl(QStringLiteral("icons"), set); }
    static QUrl pictureUrl(const QString &folder, const QString &name);
};

#undef TOV_ICON_SET
#undef TOV_ICON_GETTERS
#undef TOV_ICON_CAT
#undef TOV_ICON_CAT_
#undef TOV_PICTURE
