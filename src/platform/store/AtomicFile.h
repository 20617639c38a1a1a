#pragma once

#include <QByteArray>
#include <QString>

// The profile's own small files (the store, its key), kept only as regular files: a link, a
// folder or a device in their place is never followed or written through.
//
// write() replaces a file in one step: the bytes go to a new temporary file beside it, which
// is renamed over the old name only when every byte was written and synced. A link in its
// place is replaced itself, its target left as it was. On any failure the old file stays as
// it was and the reason is given.
class AtomicFile
{
public:
    enum class Access { OwnerOnly, OwnerOnlyIfPossible };
    enum class Kind { Missing, Regular, Other };

    static bool write(const QString &path, const QByteArray &bytes, Access access, QString *error);

    // What is at path itself, without following a link.
    static Kind kindOf(const QString &path);
    // The bytes of a regular file, at most maxBytes + 1 of them (so that an overlong file
    // shows), and whether others than its owner may read, write or run it. False with the
    // reason for anything else, a link included.
    static bool read(const QString &path, qint64 maxBytes, QByteArray *bytes, QString *error,
                     bool *openToOthers = nullptr);
    // Makes a regular file owner-only, reached without following a link.
    static bool makeOwnerOnly(const QString &path, QString *error);
    // Gives path the new name unless that name is taken (by anything, a link included); a
    // link is moved itself. False with the reason otherwise.
    static bool renameNoReplace(const QString &path, const QString &newPath, QString *error);
};
