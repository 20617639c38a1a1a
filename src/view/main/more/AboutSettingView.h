#pragma once

#include "platform/navigation/View.h"

#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The about view: the logo and the installed version. Any data it is given is ignored.
class AboutSettingView : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its navigator")
    Q_PROPERTY(QString currentVersion READ currentVersion CONSTANT FINAL)
    Q_PROPERTY(QString versionLabel READ versionLabel CONSTANT FINAL)
    Q_PROPERTY(QString versionText READ versionText CONSTANT FINAL)
    Q_PROPERTY(QUrl aboutLogo READ aboutLogo CONSTANT FINAL)

public:
    explicit AboutSettingView(QObject *parent = nullptr);

    QString currentVersion() const { return m_currentVersion; }
    QString versionLabel() const { return m_versionLabel; }
    QString versionText() const;
    QUrl aboutLogo() const;

private:
    // Read once from the application's own descriptor (the build's version definitions).
    const QString m_currentVersion;
    const QString m_versionLabel;
};
