#pragma once

// The road of a presenter operation for the integration tests: a fresh demo school service,
// Services pointed at it through AppConfig, and the controller with its presenters.
#include "DemoSchoolService.h"
#include "control/TovController.h"
#include "control/events/MsgBlogEvent.h"
#include "control/presenters/interfaces/IMsgBlogPresenter.h"
#include "control/presenters/interfaces/IMsgCommentPresenter.h"
#include "control/presenters/interfaces/IMsgFavoritePresenter.h"
#include "control/presenters/interfaces/IMsgLaudPresenter.h"
#include "control/presenters/interfaces/IVemuUsersPresenter.h"
#include "corla/control/CorlaEventDispatcher.h"
#include "model/AppConfig.h"
#include "model/TovModelLocator.h"
#include "model/vo/MsgBlog.h"
#include "model/vo/MsgBlogExternal.h"
#include "model/vo/MsgComment.h"
#include "model/vo/MsgDetail.h"
#include "model/vo/MsgFavorite.h"
#include "model/vo/MsgLaud.h"
#include "model/vo/PageResult.h"
#include "model/vo/Students.h"
#include "model/vo/VemuUsers.h"
#include "platform/Clock.h"
#include "service/Services.h"

#include <QMetaProperty>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

using Invoke = std::function<void(TovModelLocator *, ResultCallback, FaultCallback)>;
using Check = std::function<void(const QVariant &)>;
using Arrange = std::function<void()>;
Q_DECLARE_METATYPE(Invoke)
Q_DECLARE_METATYPE(Check)
Q_DECLARE_METATYPE(Arrange)

// The receiver of requests whose replies a test always wants: the application outlives them.
// (qApp would be a QGuiApplication, which a test without a window does not have.)
inline QObject *app()
{
    return QCoreApplication::instance();
}

inline const QDateTime Now(QDate(2026, 2, 10), QTime(9, 30));
constexpr int ReplyLimitMs = 10000;

// Records of a reply belong to its call's token, which goes once the reply is delivered; the
// test keeps them, nested records included, as a view would.
inline void keep(const QVariant &value, QObject *keeper, int depth = 0)
{
    if (depth > 8)
        return;
    if (QObject *o = PageResult::object(value)) {
        if (o->parent() == keeper)
            return;
        o->setParent(keeper);
        const QMetaObject *mo = o->metaObject();
        for (int i = QObject::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i)
            keep(mo->property(i).read(o), keeper, depth + 1);
    } else if (value.metaType().id() == QMetaType::QVariantList) {
        for (const QVariant &item : value.toList())
            keep(item, keeper, depth + 1);
    } else if (value.metaType().id() == QMetaType::QVariantMap) {
        for (const QVariant &item : value.toMap())
            keep(item, keeper, depth + 1);
    }
}

// What reached one operation's callbacks, and in which order across operations.
struct Callbacks
{
    QObject *keeper = nullptr;
    QString name;
    QStringList *order = nullptr;
    QVariantList results;
    QStringList faults;

    int answers() const { return int(results.size() + faults.size()); }
    ResultCallback ok()
    {
        return [this](const QVariant &v) {
            keep(v, keeper);
            results.append(v);
            if (order)
                order->append(name);
        };
    }
    FaultCallback error()
    {
        return [this](const QString &text) {
            faults.append(text);
            if (order)
                order->append(name);
        };
    }
};

class DemoRoad
{
public:
    std::unique_ptr<DemoSchoolService> service;
    std::unique_ptr<QObject> keeper; // the records of one test
    Services *services = nullptr;
    TovController *controller = nullptr;
    TovModelLocator *locator = TovModelLocator::getInstance();

    // From init() and cleanup().
    void setUp()
    {
        Clock::setFixed(Now);
        keeper = std::make_unique<QObject>();
        service = std::make_unique<DemoSchoolService>();
        QVERIFY(service->listen(0));
        AppConfig::getInstance()->applyDeployment(QStringLiteral("127.0.0.1"), service->port());
        useServices(RemotingSettings());
        controller = new TovController;
    }
    void tearDown()
    {
        delete controller;
        controller = nullptr;
        delete services;
        services = nullptr;
        service.reset();
        keeper.reset();
        Clock::setFixed({});
    }

    Callbacks callbacks(const QString &name = {}, QStringList *order = nullptr)
    {
        return Callbacks{keeper.get(), name, order, {}, {}};
    }
    void useServices(const RemotingSettings &settings)
    {
        delete services;
        services = new Services(settings, AppConfig::getInstance());
    }
    static QString remoteAt(const QString &base) { return base + AppConfig::REMOTE_PATH; }

    // The records as the detail and the composer send them.
    MsgComment *comment()
    {
        auto *c = new MsgComment(keeper.get());
        c->setBlogId(15);
        c->setCommentText(QStringLiteral("谢谢老师，照片很好看！"));
        c->setSendTime(QDateTime(QDate(2026, 2, 10), QTime(9, 0)));
        c->setUserId(QStringLiteral("parent01"));
        c->setUserName(QStringLiteral("王芳"));
        return c;
    }
    MsgLaud *laud(int blogId)
    {
        auto *l = new MsgLaud(keeper.get());
        l->setBlogId(blogId);
        l->setUserId(QStringLiteral("parent01"));
        return l;
    }
    MsgFavorite *favorite()
    {
        auto *f = new MsgFavorite(keeper.get());
        f->setUserId(QStringLiteral("parent01"));
        f->setMsgBlogId(15);
        f->setMarkTime(QDateTime(QDate(2026, 2, 10), QTime(9, 5)));
        return f;
    }
};
