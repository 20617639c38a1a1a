#pragma once

#include <QString>

class UserSharedVO;

// Reads and writes the sign-in record and the settings in the local store. The password is
// kept only in its protected form.
class AppSharedObjectUtil
{
public:
    // The folder that holds the store and its key (the profile folder).
    static void setStoreFolder(const QString &folder);
    static QString storeFolder();

    // A new record filled from the store; restores SettingManager when the stored remind
    // contents are present. A store that could not be read (a link in its place included)
    // gives the defaults and sets *unreadable (the file is set aside, so the next start does
    // not find it again); so does a remembered password that does not open.
    static UserSharedVO *getAppUserSharedObject(const QString &name, bool *unreadable = nullptr);
    // Writes the record and the current settings and puts them on disk at once; false when
    // that failed, and then the store holds what it held before.
    static bool setAppUserSahredObject(const QString &name, const UserSharedVO *record);
};
