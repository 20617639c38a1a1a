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
    // Opens <folder>/<name>.store; a file that cannot be read opens empty (and is kept
    // aside as <name>.store.unreadable at the next flush, so nothing is lost).
    LocalStore(const QString &folder, const QString &name);

    bool contains(const QString &key) const;
    QVariant value(const QString &key) const; // invalid when missing
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);
    QStringList keys() const;
    bool flush();

    QString filePath() const { return m_path; }
    bool wasUnreadable() const { return m_unreadable; }
    QString errorString() const { return m_error; }

private:
    bool load();
    int indexOf(const QString &key) const;

    QString m_path;
    QList<QPair<QString, QVariant>> m_entries;
    bool m_unreadable = false;
    QString m_error;
};
