#pragma once

#include <QHash>
#include <QString>

// The comments a parent began and did not send, one per post, kept while the app runs so
// that the composer opens on a post with its unsent text. Signing out forgets them all.
class CommentDrafts
{
public:
    static CommentDrafts *instance();

    QString text(int postId) const { return m_texts.value(postId); }
    // An empty text, or a post without an id, keeps nothing.
    void keep(int postId, const QString &text);
    void forget(int postId) { m_texts.remove(postId); }
    void clear() { m_texts.clear(); }
    bool isEmpty() const { return m_texts.isEmpty(); }

private:
    QHash<int, QString> m_texts;
};
