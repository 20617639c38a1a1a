#pragma once

#include <QDateTime>
#include <QString>

// The newest post a parent has seen in the feed, kept per account in a small file of its own
// beside the store (not in the store's record, whose keys and order are fixed). The file names
// its account, so that a mark is never taken for another one.
class SeenPostsFile
{
public:
    struct Mark
    {
        QDateTime time; // the post's time, UTC
        int id = 0;
        bool isValid() const { return time.isValid(); }
        // Later in time; at the same moment, the higher id.
        bool isBefore(const Mark &other) const;
    };

    // The most a mark's file may hold; anything longer is not read.
    static constexpr qint64 kMaxBytes = 4096;

    SeenPostsFile(const QString &folder, const QString &account);

    QString path() const { return m_path; }
    // The stored mark of the account; invalid when there is none, it is another account's, or
    // the file cannot be read.
    Mark read() const;
    // Replaces the file in one step; false (the old file untouched) with the reason logged.
    bool write(const Mark &mark) const;
    // Forgets the mark; false when a file stays behind.
    bool remove() const;

private:
    QString m_path;
    QString m_account;
};
