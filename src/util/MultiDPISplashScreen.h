#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The splash screen: the image for the device's density class (classes 160, 240 and 320 have
// one each, every other class shows none), kept at least minimumDisplayTime and zoomed to fill.
// The images are 320 x 480, 480 x 720 and 640 x 960 pixels.
class MultiDPISplashScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source CONSTANT FINAL)
    Q_PROPERTY(int minimumDisplayTime READ minimumDisplayTime CONSTANT FINAL)
    Q_PROPERTY(QString scaleMode READ scaleMode CONSTANT FINAL)

public:
    static constexpr int MINIMUM_DISPLAY_TIME = 4000;

    // Chooses the image for the density class of the primary screen.
    explicit MultiDPISplashScreen(QObject *parent = nullptr);

    Q_INVOKABLE QUrl imageFor(int densityClass) const;
    QUrl source() const { return m_source; }
    int minimumDisplayTime() const { return MINIMUM_DISPLAY_TIME; }
    QString scaleMode() const { return QStringLiteral("zoom"); }

private:
    QUrl m_source;
};
