#pragma once

#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>

// The desktop's light or dark preference, as the settings portal gives it
// (org.freedesktop.appearance color-scheme) and as it changes. Without a portal it stays
// without preference. Every call is asynchronous: a slow portal never holds up the window.
class ColorSchemePortal : public QObject
{
    Q_OBJECT
public:
    enum Scheme { NoPreference = 0, PreferDark = 1, PreferLight = 2 };
    Q_ENUM(Scheme)

    static inline const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
    static inline const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
    static inline const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
    static inline const QString kKey = QStringLiteral("color-scheme");

    explicit ColorSchemePortal(QObject *parent = nullptr);

    Scheme scheme() const { return m_scheme; }
    // A portal's value (nested in as many variants as the portal's version wraps it), as a
    // scheme; an unknown one is no preference.
    static Scheme fromValue(const QVariant &value);

Q_SIGNALS:
    void schemeChanged();

public Q_SLOTS:
    // The portal's SettingChanged(namespace, key, value) signal: every setting of the
    // portal comes here; only the colour scheme is read. (The bus calls public slots only.)
    void onSettingChanged(const QDBusMessage &message);

private:
    void setScheme(Scheme scheme);

    Scheme m_scheme = NoPreference;
};
