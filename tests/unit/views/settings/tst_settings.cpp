/*
 * Runs the settings pages on a navigator without a window and checks what they write to
 * SettingManager and InfoManager, which events the More page sends and what the feedback page
 * calls. The services, the channel, the controller and the user are made once, while init() gives
 * each case a new navigator with the More page at its root. The two managers are singletons and
 * keep their values from case to case, so most tests set their starting values first. Channel
 * calls also add up over the run and are counted from a number taken beforehand.
 */
#include "FakeChannel.h"
#include "FakeDeviceServices.h"
#include "ane/AneManager.h"
#include "control/TovController.h"
#include "corla/control/CorlaEventDispatcher.h"
#include "events/UserEvent.h"
#include "model/InfoManager.h"
#include "model/SettingManager.h"
#include "model/TovLibModel.h"
#include <QTimer>
#include "model/vo/MsgComment.h"
#include "platform/navigation/ViewNavigator.h"
#include "service/Services.h"
#include "view/main/more/AboutSettingView.h"
#include "view/main/more/FeedBackSettingView.h"
#include "view/main/more/FontSizeSettingView.h"
#include "view/main/more/MoreMainView.h"
#include "view/main/more/UserSettingView.h"
#include "view/main/more/info/DateSettingView.h"
#include "view/main/more/info/InfoSettingView.h"
#include "view/main/more/info/IntervalDataSettingView.h"
#include "view/main/more/info/RemindContentsView.h"
#include "vo/SettingInfoVO.h"
#include "vo/UserSharedVO.h"

#include <QtTest>

class TestSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void moreRowsAct_data();
    void moreRowsAct();
    // QtTest runs the slots in this order. This one counts on the list that init() installed, so
    // it has to come before remindContentsTickAtOnce(), which puts in a list of its own.
    void defaultRemindContentsOnlyWhenNoneRestored();
    void reminderSwitchDrivesThePoller();
    void intervalSavedOrLeftByBack();
    void remindContentsTickAtOnce();
    void quietPeriodSaved();
    void fontSizeMarkingAndSaving();
    void feedbackText_data();
    void feedbackText();
    void feedbackOutcomes();

private:
    template<class V>
    V *push(const QVariant &data = QVariant())
    {
        return m_nav->pushView<V>(data, Transition::none());
    }
    // Takes the data of a view that declares a Data type, so a test can write it as a braced list
    // with field names, as quietPeriodSaved() does.
    template<class V>
        requires ViewWithData<V>
    V *push(const typename V::Data &data)
    {
        return m_nav->pushView<V>(data, Transition::none());
    }
    FakeDeviceServices m_device;
    Services *m_services = nullptr;
    FakeChannel *m_channel = nullptr;
    TovController *m_controller = nullptr;
    // Replaced before each case, so a view pointer from an earlier case is no longer good.
    ViewNavigator *m_nav = nullptr;
    UserSharedVO m_user;
};

void TestSettings::initTestCase()
{
    m_services = new Services(RemotingSettings(), nullptr, this);
    m_channel = new FakeChannel(this);
    m_channel->attach(m_services);
    m_controller = new TovController(this);
    m_user.setLoginId("parent01");
    m_user.setLoginName("王芳");
    AneManager::getInstace()->addAneListener();
    // Reads the flag at each question, so a test goes offline just by clearing connected.
    TovLibModel::getInstace()->setCheckNetWork([this] { return m_device.connected ? 1 : 0; });
}

void TestSettings::init()
{
    // Null before the first case, which delete accepts. The old navigator goes before the new one
    // is built.
    delete m_nav;
    m_nav = new ViewNavigator(this);
    m_nav->setShown(true);
    m_nav->setFirstView(ViewNavigator::factory<MoreMainView>(), QVariant::fromValue<QObject *>(&m_user));
    // Making the More page has a side effect: if the settings hold no remind contents, the default
    // ones are installed.
    m_nav->ensureFirstView();
    m_device.toasts.clear();
    // feedbackOutcomes() ends offline, so the connection is restored here for whatever runs next.
    m_device.connected = true;
}

// A row has either a view name or an event name; the empty one tells the test what not to check.
void TestSettings::moreRowsAct_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("pushed");
    QTest::addColumn<QString>("event");
    QTest::newRow("account") << 0 << "UserSettingView" << "";
    QTest::newRow("reminders") << 1 << "InfoSettingView" << "";
    QTest::newRow("font size") << 2 << "FontSizeSettingView" << "";
    QTest::newRow("feedback") << 3 << "FeedBackSettingView" << "";
    QTest::newRow("update") << 4 << "" << "event_user_update";
    QTest::newRow("about") << 5 << "AboutSettingView" << "";
    QTest::newRow("sign out") << 6 << "" << "event_user_logout";
}

void TestSettings::moreRowsAct()
{
    QFETCH(int, row);
    QFETCH(QString, pushed);
    QFETCH(QString, event);
    auto *more = qobject_cast<MoreMainView *>(m_nav->activeView());
    QVERIFY(more);
    QCOMPARE(more->list().size(), 7);
    QVariantList payloads;
    // Keeps the data of each event, so the size of the list is also the number of events heard. It
    // refers to a local list and is therefore removed from the shared dispatcher below.
    Listener heard([&](Event &e) { payloads.append(e.data()); });
    if (!event.isEmpty())
        CorlaEventDispatcher::getInstance()->addEventListener(event, heard);
    for (int tap = 0; tap < 2; ++tap) { // a second tap on the same row acts again
        more->rowTapped(row);
        if (!pushed.isEmpty()) {
            // Root plus one page. The pop that follows brings the length back to 1, so the second
            // tap is measured in the same way.
            QCOMPARE(m_nav->length(), 2);
            QCOMPARE(m_nav->activeView()->viewName(), pushed);
            m_nav->popView();
        }
    }
    if (!event.isEmpty()) {
        CorlaEventDispatcher::getInstance()->removeEventListener(event, heard);
        QCOMPARE(payloads.size(), 2);
        // The update row sends true with its event.
        if (row == 4)
            QCOMPARE(payloads.first().toBool(), true);
    }
}

void TestSettings::defaultRemindContentsOnlyWhenNoneRestored()
{
    SettingManager *sm = SettingManager::getInstace();
    // init() made a More tab while the settings held no list: the default is installed.
    QVERIFY(sm->hasSettingInfoAC());
    QCOMPARE(sm->settingInfoStr(), QStringLiteral("学校通知,班级通知,作业,考试成绩"));
    const QList<SettingInfoVO *> installed = sm->settingInfoAC();
    // Stands for a list restored from the store; the More page made by the next init() must leave
    // it alone.
    sm->setSettingInfoAC({new SettingInfoVO(9, "恢复的", true)});
    init(); // a new More tab
    QCOMPARE(sm->settingInfoStr(), QStringLiteral("恢复的"));
    Q_UNUSED(installed)
}

void TestSettings::reminderSwitchDrivesThePoller()
{
    auto *view = push<InfoSettingView>(QVariant::fromValue<QObject *>(&m_user));
    InfoManager *poller = InfoManager::getInstace();
    view->switchChanged(true);
    QVERIFY(SettingManager::getInstace()->isOpenSetting());
    QVERIFY(poller->isOpenSetting());
    // The timer is looked up through a pointer that may be null, so it is tested before use.
    // Switching off stops the timer but keeps the object.
    QVERIFY(poller->timer() && poller->timer()->isActive());
    view->switchChanged(false);
    QVERIFY(!poller->timer()->isActive());
    QVERIFY(!SettingManager::getInstace()->isOpenSetting());
    QVERIFY(!poller->isOpenSetting());
    // Sound and vibration are stored even though the reminder switch is off by now.
    view->soundChanged(true);
    view->vibrateChanged(true);
    QVERIFY(SettingManager::getInstace()->isPlaySound());
    QVERIFY(SettingManager::getInstace()->isVibrate());
}

void TestSettings::intervalSavedOrLeftByBack()
{
    SettingManager *sm = SettingManager::getInstace();
    sm->setMinutsInterval(2);
    sm->setMinutsIntervalStr("两分钟");
    auto *view = push<IntervalDataSettingView>(sm->minutsInterval());
    // Holds the variable view by reference, so after view is set to a new page the same lambda
    // reads that page. It returns the ids of all marked choices, which would show a second mark
    // left behind.
    auto marked = [&view] {
        QList<int> ids;
        for (QObject *o : view->ac())
            if (auto *c = qobject_cast<SettingInfoVO *>(o); c && c->isSelected())
                ids.append(c->siId());
        return ids;
    };
    QCOMPARE(marked(), QList<int>{2});
    view->choose(10);
    QCOMPARE(marked(), QList<int>{10});
    m_nav->popView(); // back: nothing changes
    QCOMPARE(sm->minutsInterval(), 2.0);
    QCOMPARE(sm->minutsIntervalStr(), QStringLiteral("两分钟"));

    view = push<IntervalDataSettingView>(sm->minutsInterval());
    view->choose(10);
    // Saving closes the page as well as storing the number and its label, and passes the number on
    // to the poller.
    view->save();
    QCOMPARE(m_nav->length(), 1);
    QCOMPARE(sm->minutsInterval(), 10.0);
    QCOMPARE(sm->minutsIntervalStr(), QStringLiteral("十分钟"));
    QCOMPARE(InfoManager::getInstace()->minutsInterval(), 10);

    // 7 is not among the choices, and no nearby one is marked in its place.
    view = push<IntervalDataSettingView>(7); // no such choice: nothing marked
    QVERIFY(marked().isEmpty());
}

void TestSettings::remindContentsTickAtOnce()
{
    SettingManager *sm = SettingManager::getInstace();
    sm->setSettingInfoAC({new SettingInfoVO(1, "A", true), new SettingInfoVO(2, "B", true)});
    auto *view = push<RemindContentsView>(QVariant::fromValue(sm->settingInfoACObjects()));
    // The first argument is the row and the second the new tick. The settings change at once, with
    // no save: A goes and B is left, then nothing.
    view->tick(0, false);
    QCOMPARE(sm->settingInfoStr(), QStringLiteral("B"));
    view->tick(1, false);
    QCOMPARE(sm->settingInfoStr(), QString());
    m_nav->popView(); // the ticks stay
    QCOMPARE(sm->settingInfoStr(), QString());
}

void TestSettings::quietPeriodSaved()
{
    SettingManager *sm = SettingManager::getInstace();
    const QDateTime day(QDate(2026, 5, 1), QTime(9, 0));
    // Start and end are equal at first, so the times found later can come only from the two
    // changes below.
    sm->setStartDate(day);
    sm->setEndDate(day);
    auto *view = push<DateSettingView>({.startDate = sm->startDate(), .endDate = sm->endDate()});
    view->startChanged(22, 30);
    view->endChanged(7, 5);
    QCOMPARE(view->startHours(), 22);
    QCOMPARE(view->endMinutes(), 5);
    view->save();
    QCOMPARE(sm->startDate().time(), QTime(22, 30));
    QCOMPARE(sm->endDate().time(), QTime(7, 5));
    // The poller must get the new start too; it is read by property name.
    QCOMPARE(InfoManager::getInstace()->property("_startDate").toDateTime().time(), QTime(22, 30));
    // The end, 7:05, is earlier in the day than the start, 22:30, so it is worded as the next day.
    // Minutes have no leading zero: 5 gives "7:5".
    QCOMPARE(sm->dateIntervalStr(), QStringLiteral("当日22:30-次日7:5"));
}

void TestSettings::fontSizeMarkingAndSaving()
{
    SettingManager *sm = SettingManager::getInstace();
    sm->setInfoFontSize(16);
    auto *view = push<FontSizeSettingView>(sm->infoFontSize());
    QCOMPARE(view->infoFontSize(), 16);
    view->choose(20);
    // Going back drops the choice of 20 and the size stays 16; only the second round, with save(),
    // stores it.
    m_nav->popView();
    QCOMPARE(sm->infoFontSize(), 16);
    view = push<FontSizeSettingView>(sm->infoFontSize());
    view->choose(20);
    view->save();
    QCOMPARE(sm->infoFontSize(), 20);
}

void TestSettings::feedbackText_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("propertiesKnown");
    QTest::addColumn<QString>("expected");
    // Two blanks follow the text even when no device is added.
    QTest::newRow("plain") << false << true << "abc  ";
    QTest::newRow("with device") << true << true << "abc  TestPhone: 12";
    QTest::newRow("device unknown") << true << false << "abc  unknown device";
}

void TestSettings::feedbackText()
{
    QFETCH(bool, ticked);
    QFETCH(bool, propertiesKnown);
    QFETCH(QString, expected);
    // Done before the page is made, so the device has no properties at any point of this case.
    if (!propertiesKnown)
        m_device.properties.reset();
    auto *view = push<FeedBackSettingView>(QVariant::fromValue<QObject *>(&m_user));
    view->setTxtArea("abc");
    view->setCb(ticked);
    const int before = m_channel->count();
    view->send();
    QCOMPARE(m_channel->count(), before + 1);
    QCOMPARE(m_channel->last().operation, QStringLiteral("saveComment"));
    // The comment sent is the first argument of the call. Its text is the typed one with the
    // device part joined on, and its user id comes from the user given to the page.
    auto *comment = qobject_cast<MsgComment *>(m_channel->last().arguments.value(0).value<QObject *>());
    QVERIFY(comment);
    QCOMPARE(comment->commentText(), expected);
    QCOMPARE(comment->blogId(), 1);
    QCOMPARE(comment->userId(), QStringLiteral("parent01"));
    // The fake device is shared, so its name and version are put back for the cases that follow.
    m_device.properties = QVariantMap{{"name", "TestPhone"}, {"version", "12"}};
}

void TestSettings::feedbackOutcomes()
{
    auto *view = push<FeedBackSettingView>(QVariant::fromValue<QObject *>(&m_user));
    const int before = m_channel->count();
    view->send(); // empty: nothing happens
    QCOMPARE(m_channel->count(), before);
    view->setTxtArea("谢谢老师");
    view->send();
    // The latest call is at count() - 1, as earlier tests left theirs in the same channel.
    m_channel->answer(m_channel->count() - 1, QVariant::fromValue<QObject *>(m_channel->makeRecord<MsgComment>(m_channel->count() - 1)));
    QCOMPARE(m_device.lastToast(), QStringLiteral("意见反馈发送成功！"));
    QCOMPARE(view->txtArea(), QStringLiteral("谢谢老师"));
    // The text is still in the field after a success, so it can be sent again without typing.
    view->send();
    m_channel->fail(m_channel->count() - 1, "服务器繁忙");
    QCOMPARE(m_device.lastToast(), QStringLiteral("服务器繁忙"));
    view->send();
    // The connection drops after the call has gone out. The network is therefore looked at when
    // the fault arrives, and its own message takes the place of the fault's text.
    m_device.connected = false;
    m_channel->fail(m_channel->count() - 1, "Send failed");
    QCOMPARE(m_device.lastToast(), QStringLiteral("无法连接到网络，请检查网络配置"));
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
