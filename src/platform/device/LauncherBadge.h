#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

// The count on the app's launcher icon, as the desktop and phone shells read it: the
// launcher-entry Update signal on the session bus, and Query for a shell that starts later.
class LauncherBadge : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.Unity.LauncherEntry")

public:
    static inline const QString kPath = QStringLiteral("/org/tovalin/Tovalin/LauncherEntry");
    static inline const QString kInterface = QStringLiteral("com.canonical.Unity.LauncherEntry");

    // appUri names the desktop entry: "application://<id>.desktop".
    explicit LauncherBadge(const QString &appUri, QObject *parent = nullptr);
    ~LauncherBadge() override;

    // 0 hides the count. Sends the signal only when the count changes.
    void setCount(int count);
    int count() const { return m_count; }
    QVariantMap properties() const;

public Q_SLOTS:
    // Answers a shell that asks what the entry shows: the app's URI and its properties.
    Q_SCRIPTABLE QString Query(QVariantMap &properties) const;

private:
    QString m_appUri;
    int m_count = 0;
    bool m_registered = false;
};
