#pragma once

#include "platform/Record.h"

#include "model/vo/MsgBlog.h"
#include "vo/UserSharedVO.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>

class QTimer;

// The new-post poller: while reminders are on it asks the server every minutsInterval
// minutes for posts newer than fromTime and raises a local notification when there are some,
// silent inside the quiet period.
class InfoManager : public QObject
{
    Q_OBJECT
    TOV_FIELD(QDateTime, fromTime, setFromTime)
    TOV_FIELD(bool, isOpenSetting, setIsOpenSetting, false)
    TOV_FIELD(int, minutsInterval, setMinutsInterval, 0)
    TOV_FIELD(int, blogType, setBlogType, 0)
    Q_PROPERTY(QDateTime _startDate READ startDate_ WRITE setStartDate NOTIFY startDateChanged FINAL)
    Q_PROPERTY(QDateTime _endDate READ endDate_ WRITE setEndDate NOTIFY endDateChanged FINAL)

public:
    static constexpr int kTickMs = 60000;

    // The post presenter's findNewMsgBlog, installed by the controller, so that the model
    // needs no presenter: the answer reaches onResult unless receiver is gone by then.
    using NewPostQuery =
        std::function<void(const QDateTime &fromTime, const QString &userId, const QString &classId,
                           const QString &enterYear, int blogType, const QObject *receiver,
                           std::function<void(const QVariant &)> onResult)>;

    explicit InfoManager(QObject *parent = nullptr); // only through getInstace()
    ~InfoManager() override;
    static InfoManager *getInstace();

    void InitData(UserSharedVO *record, int blogType, bool isOpenSetting, int minutsInterval,
                  const QDateTime &startDate, const QDateTime &endDate);
    void timerStart();
    void timerStop();
    // The account has signed out: the timer stops and the record, the latest post and the
    // answers still outstanding are forgotten, so nothing more is asked or notified for it.
    // The settings stay; the next InitData starts afresh.
    void reset();

    void setNewPostQuery(NewPostQuery query) { m_newPostQuery = std::move(query); }

    // Quiet when the moment's hour and minute lie strictly inside the period from start to
    // end, which runs past midnight when end is earlier in the day. Equal ends (or an absent
    // one) make no period.
    static bool isQuiet(const QDateTime &start, const QDateTime &end, const QDateTime &now);

    QDateTime startDate_() const { return m_startDate; }
    void setStartDate(const QDateTime &value);
    QDateTime endDate_() const { return m_endDate; }
    void setEndDate(const QDateTime &value);

    UserSharedVO *record() const { return m_record; }
    MsgBlog *latestBlog() const { return m_latestBlog; }
    QTimer *timer() const { return m_timer; }
    int timeNum() const { return m_timeNum; }

public Q_SLOTS:
    // One minute has passed.
    void onTimer();

Q_SIGNALS:
    void startDateChanged();
    void endDateChanged();
    // An answer for the signed-in account told of count posts newer than fromTime.
    void newPostsFound(int count);

private:
    void onNewMsgBlog(const QVariant &page);

    QDateTime m_startDate;
    QDateTime m_endDate;
    QPointer<UserSharedVO> m_record;
    QPointer<MsgBlog> m_latestBlog;
    QTimer *m_timer = nullptr;
    int m_timeNum = 0;
    NewPostQuery m_newPostQuery;
    // The receiver of the requests for the current record; replaced with it, so that an
    // answer for an earlier record is dropped.
    QObject *m_account = nullptr;
    static InfoManager *s_instance;
};
