#pragma once

#include <QByteArray>
#include <QString>

// Replaces a small file in one step: the bytes go to a temporary file beside it, which is
// renamed over the old one only when every byte was written and synced. On any failure the
// old file stays as it was and the reason is given.
class AtomicFile
{
public:
    enum class Access { OwnerOnly, OwnerOnlyIfPossible };

    static bool write(const QString &path, const QByteArray &bytes, Access access, QString *error);
};
