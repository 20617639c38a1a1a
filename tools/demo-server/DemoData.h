#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// The demo school's state, in plain structs: the wire records are made from it per reply,
// so nothing here is shared with a client.
struct DemoExternal
{
    int id = 0;
    int blogId = 0;
    QString linkAddress; // below the service's /ext/ folder
};

struct DemoPost
{
    int id = 0;
    QString userId; // the sending teacher's account
    int receiverType = 0;
    QString receiverId;
    QString blogText;
    int blogType = 0;
    int sourceType = 0;
    int sourceId = 0;
    QDateTime sendTime;
    QString imgNames;
    int commentNum = 0;
    int laudNum = 0;
    QString userName;
    QList<DemoExternal> externals;
};

struct DemoComment
{
    int id = 0;
    int blogId = 0;
    QString userId;
    QString commentText;
    QDateTime sendTime;
    QString userName;
};

struct DemoLaud
{
    int id = 0;
    int blogId = 0;
    QString userId;
};

struct DemoFavorite
{
    int id = 0;
    QString userId;
    int msgBlogId = 0;
    QDateTime markTime;
    QString remark;
};

struct DemoAccount
{
    QString loginName;
    QString loginPsw;
    QString userName;
    QString phone;
    QString studentId;
    QString classId;
};

struct DemoPupil
{
    QString studentId;
    QString studentName;
    QString classId;
    QString enteryear;
    QString parentLoginName;
    QString parentName;
    QString parentMobile;
};

// Who a post reaches: the pupil itself, its class, its year of entry, or everyone.
struct DemoAudience
{
    QString userId;
    QString classId;
    QString enterYear;
    int blogType = 0; // 0: every type
};

template<class T> struct DemoPage
{
    QList<T> content;
    int totalCount = 0;
};

// The operations of the demo school on its in-memory state. Failures are messages for the
// caller's fault; nothing here knows about the wire.
class DemoData
{
public:
    // The post id that feedback is sent to as a comment. It names no post: what arrives there
    // is kept for the school alone, and no feed, detail or favourite shows it.
    static constexpr int FeedbackInbox = 1;

    // A fresh school from the seed (DemoSeed.cpp).
    static DemoData seeded();

    // Accounts. A refused sign-in is no error: the caller answers bLoggedIn false.
    const DemoAccount *login(const QString &loginName, const QString &loginPsw) const;
    // Empty on success, else the reason.
    QString changePassword(const QString &loginName, const QString &oldPsw, const QString &newPsw);
    bool resetPassword(const QString &loginName, const QString &pwd);
    const DemoPupil *pupilOf(const QString &parentLoginName) const;
    const DemoAccount *account(const QString &loginName) const;
    // Keeps text as the last message sent to phone; false without a phone or a text.
    bool sendSms(const QString &phone, const QString &text);
    QString lastSms(const QString &phone) const { return m_sms.value(phone); }

    // Posts, newest first.
    DemoPage<DemoPost> posts(const DemoAudience &audience, int pageNo, int pageSize) const;
    DemoPage<DemoPost> postsSince(const QDateTime &from, const DemoAudience &audience) const;
    const DemoPost *post(int id) const;
    // A post sent now to the pupil's class; returns its id.
    int addPost(const QString &text, const QDateTime &now);
    // count class notices sent before the seeded term, one an hour, each with two pictures of
    // its own and a parent's comment: a long feed to scroll through.
    void addOlderPosts(int count);
    // Whether any post sent in that month carries a picture with this base name.
    bool hasPicture(int year, int month, const QString &baseName) const;
    bool hasExternalPicture(const QString &linkAddress) const;

    DemoPage<DemoComment> comments(int blogId, int pageNo, int pageSize) const;
    // Empty message on success. A comment on the feedback inbox is kept as feedback.
    QString addComment(DemoComment &comment);
    QString addLaud(DemoLaud &laud);
    QString addFavorite(DemoFavorite &favorite);
    bool removeFavorite(int id);
    DemoPage<DemoFavorite> favorites(const QString &userId, int pageNo, int pageSize) const;
    int favoriteId(int blogId, const QString &userId) const;
    int laudId(int blogId, const QString &userId) const;

    const QList<DemoPost> &allPosts() const { return m_posts; }
    const QList<DemoComment> &allComments() const { return m_comments; }
    // The feedback received, oldest first.
    const QList<DemoComment> &feedback() const { return m_feedback; }
    const QList<DemoLaud> &allLauds() const { return m_lauds; }
    const QList<DemoFavorite> &allFavorites() const { return m_favorites; }

private:
    // Sets each post's counts from the stored comments and lauds, and the id counters past
    // the stored ids.
    void settle();
    DemoPost *findPost(int id);
    bool reaches(const DemoPost &post, const DemoAudience &audience) const;
    template<class T> static DemoPage<T> slice(const QList<T> &all, int pageNo, int pageSize);
    int nextId(const char *kind);

    QList<DemoAccount> m_accounts;
    QList<DemoPupil> m_pupils;
    QList<DemoPost> m_posts;
    QList<DemoComment> m_comments;
    QList<DemoComment> m_feedback;
    QList<DemoLaud> m_lauds;
    QList<DemoFavorite> m_favorites;
    QHash<QByteArray, int> m_lastIds;
    QHash<QString, QString> m_sms;
};
