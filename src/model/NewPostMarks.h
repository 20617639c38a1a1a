#pragma once

#include "model/SeenPostsFile.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QTimer>
#include <memory>
#include <QtQml/qqmlregistration.h>

class MsgBlog;

// What is new in the feed since the parent last looked. A loaded post newer than the newest
// one seen is new until its row has been on screen for kSeenAfterMs (a fling past it does not
// count); then the mark moves up to it and is kept in the account's own file. The poller's
// news of posts not loaded yet wait as `pending` until a refresh brings them. `waiting`, new
// rows not yet seen plus pending ones, is what the tab and the launcher show.
class NewPostMarks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("one for the signed-in account")
    Q_PROPERTY(int waiting READ waiting NOTIFY waitingChanged FINAL)
    Q_PROPERTY(int pending READ pending NOTIFY pendingChanged FINAL)

public:
    static constexpr int kSeenAfterMs = 1500;

    static NewPostMarks *instance();
    explicit NewPostMarks(QObject *parent = nullptr);
    ~NewPostMarks() override;

    // The account signed in: its mark is read from folder. An account with no mark yet takes
    // the newest post of its first page as seen, so a first sign-in marks nothing.
    void open(const QString &folder, const QString &account);
    // Sign-out: the marks, the count and the account's file are forgotten.
    void forget();
    bool isOpen() const { return m_file != nullptr; }

    // A feed page was shown; a refresh (replace) starts the rows' marks afresh and takes in
    // the pending posts.
    void pageArrived(const QList<MsgBlog *> &rows, bool replace);
    // The poller learnt of count posts newer than the feed's last page.
    void postsAnnounced(int count);
    // The row of post came on screen or left it.
    void setOnScreen(const MsgBlog *post, bool shown);

    bool isNew(const MsgBlog *post) const;
    int waiting() const { return int(m_new.size()) + m_pending; }
    int pending() const { return m_pending; }
    SeenPostsFile::Mark seen() const { return m_seen; }
    QTimer *seenTimer() { return &m_timer; }

public Q_SLOTS:
    // The seen timer's handler: rows on screen long enough lose their mark.
    void seeDue();

Q_SIGNALS:
    void waitingChanged();
    void pendingChanged();
    // Some post's new state changed.
    void marksChanged();

private:
    static SeenPostsFile::Mark markOf(const MsgBlog *post);
    void setPending(int pending);
    void clearRows();
    void advanceTo(const SeenPostsFile::Mark &mark);
    void schedule();

    std::unique_ptr<SeenPostsFile> m_file;
    SeenPostsFile::Mark m_seen;
    QHash<int, SeenPostsFile::Mark> m_new;  // post id -> its mark, for new rows not seen yet
    QHash<int, QDateTime> m_onScreenSince; // new rows now on screen
    int m_pending = 0;
    QTimer m_timer;
};
