#pragma once

#include <QString>

class QTextStream;

// Reads a reply saved to a file (an AMF remoting envelope as the server sent it) and prints
// what the app would make of it: the result on out (exit code 0), or the fault on err (1).
// Uses no network and starts no thread, so that it runs where threads do not.
class SavedReply
{
public:
    // Exit code 2 when the file cannot be read or is larger than a reply may be.
    static int print(const QString &path, bool dump, QTextStream &out, QTextStream &err);
};
