#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

// One instance per profile, the desktop's way: the app owns a name on the session bus (the
// application id for the default profile) and serves org.freedesktop.Application on it, so
// that the desktop can start it by D-Bus activation and a second start hands over to the
// running one and ends.
class ApplicationBus : public QObject
{
    Q_OBJECT
public:
    enum Outcome {
        Running,   // this process owns the name and serves the interface
        HandedOver, // another process of the profile runs and was asked to come forward
        Refused,   // another one owns the name but did not answer
        NoBus      // no session bus: nothing to share
    };

    ApplicationBus(const QString &appId, const QString &profileFolder, bool defaultProfile,
                   QObject *parent = nullptr);

    // The name for a profile: the application id itself for the default profile, the id
    // with a mark of the folder for any other.
    static QString busName(const QString &appId, const QString &profileFolder, bool defaultProfile);
    static QString objectPath(const QString &appId);

    Outcome claim();
    QString name() const { return m_name; }

Q_SIGNALS:
    // Activate (or Open) was called: the window should come forward.
    void activated(const QVariantMap &platformData);

private:
    QString m_appId;
    QString m_name;
};
