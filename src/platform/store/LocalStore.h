#pragma once

#include <QList>
#include <QLoggingCategory>
#include <QPair>
#include <QString>
#include <QVariant>

Q_DECLARE_LOGGING_CATEGORY(lcStore)

// A local key-value store opened by name: typed values (text, Boolean, whole and real
// numbers, date-times, lists of small records) kept in the order they were written, and put
// on disk atomically by flush(): after a crash or on a full disk the file holds the old or
// the new contents, and a failed flush says so.
class LocalStore
{
public:
    // Opens <folder>/<name>.store. A file that cannot be read opens empty and is set aside at
    // once under the first free name of <name>.store.unreadable, .unreadable.1, ...; a copy
    // set aside is never replaced.
    LocalStore(const QString &folder, const QString &name);

    bool contains(const QString &key) const;
    QVariant value(const QString &key) const; // invalid when missing
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);
    QStringList keys() const;
    bool flush();

    QString filePath() const { return m_path; }
    bool wasUnreadable() const { return m_unreadable; }
    // Where the unreadable file went; empty while it could not be moved (then flush()
    // refuses to write over it).
    QString setAsidePath() const { return m_asidePath; }
    QString errorString() const { return m_error; }

private:
    bool load();
    bool setAside();
    int indexOf(const QString &key) const;

    QString m_path;
    QList<QPair<QString, QVariant>> m_entries;
    bool m_unreadable = false;
    QString m_asidePath;
    QString m_error;
};
