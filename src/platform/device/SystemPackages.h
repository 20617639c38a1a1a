#pragma once

#include <QString>

// Whether the system's package manager installed a file. Debian's package database lists the
// files of each installed package, one path a line, in <database>/<package>.list, or in
// <package>:<architecture>.list for a package that may be installed for several
// architectures at once.
namespace SystemPackages {
inline const QString kDebianDatabase = QStringLiteral("/var/lib/dpkg/info");
// No package lists this much; a larger list is not read.
constexpr qint64 kMaxListBytes = 8 * 1024 * 1024;

// True when the installed package lists file (the same file also through links).
bool owns(const QString &package, const QString &file, const QString &database = kDebianDatabase);
} // namespace SystemPackages
