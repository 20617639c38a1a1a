#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <optional>

class INotificationService;

// What the device offers every app. The desktop implementation runs on Qt; tests use a
// recording fake; an Android one would be one more implementation.
class IDeviceServices
{
public:
    virtual ~IDeviceServices() = default;

    virtual void showToast(const QString &text) = 0;
    virtual bool isNetworkConnected() = 0;
    virtual QString manufacturer() const = 0;
    // The kind of system: "android", "ios", "linux" (or the kernel's name elsewhere).
    virtual QString systemType() const = 0;
    // Whether the system's package manager installed this app, so that its software centre
    // updates it.
    virtual bool isSystemPackage() = 0;
    // Hands a link to the desktop's handler of its scheme; false where none takes it.
    virtual bool openUrl(const QUrl &url) = 0;
    virtual void activateApplication() = 0;
    virtual void exitApplication() = 0;
    virtual void setClipboardText(const QString &text) = 0;
    virtual QString clipboardText() const = 0;
    // The system-properties map, or nothing where the system offers none.
    virtual std::optional<QVariantMap> systemProperties() = 0;
    // A new client of the notification service, or nullptr where the system refuses one.
    virtual INotificationService *createNotificationService() = 0;
    // Hands a package file to the system's installer; false with a reason where it refuses.
    virtual bool installPackage(const QString &path, QString *error) = 0;
    // Shows a folder in the system's file manager; false where none opens.
    virtual bool openFolder(const QString &path) = 0;
    // The soft keyboard (on the desktop there is none to show).
    virtual void requestSoftKeyboard(bool visible) = 0;
    // The count on the app's launcher icon; 0 hides it.
    virtual void setLauncherCount(int count) = 0;

    static IDeviceServices *instance();
    static void setInstance(IDeviceServices *services);
};
