/*
 * Turns a typed address into a school's root, asks the school presenter whether a school answers
 * there, and on success moves the app's configuration and the sign-in record to it. save() calls
 * rootOf(), then the asynchronous check, whose success callback calls apply(); until that answer
 * comes the old address stays in force. isChecking spans the wait, and both callbacks lower it.
 */
#include "view/login/SchoolSettingView.h"

#include "control/presenters/interfaces/ISchoolPresenter.h"
#include "events/AneEvent.h"
#include "events/UserEvent.h"
#include "model/AppConfig.h"
#include "model/TovModelLocator.h"
#include "platform/navigation/ViewNavigator.h"
#include "view/util/IconUtil.h"
#include "vo/UserSharedVO.h"

#include <QUrl>

SchoolSettingView::SchoolSettingView(QObject *parent) : View(parent)
{
    setTitle(tr("学校地址"));
    setTabBarVisible(false);
    addBackAction(tr("返回"),
                  IconUtil::instance()->pick(QStringLiteral("return"), IconUtil::densityClass()));
    addAction(tr("保存"), QUrl(), [this] { save(); });
    // The field opens on the address now in use, so that it can be corrected rather than typed
    // anew.
    setTxt_address(AppConfig::getInstance()->dataPrefix());
}

QString SchoolSettingView::rootOf(const QString &typed, QString *refusal)
{
    // Returns a null text, which save() tells from a root with isNull(); the reason is written
    // only when the caller passed somewhere to put it.
    const auto refuse = [refusal](const QString &text) {
        if (refusal)
            *refusal = text;
        return QString();
    };
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return refuse(kEmpty());
    const QUrl url(text, QUrl::StrictMode);
    // QUrl keeps schemes in lower case; a bare host reads as a path without one.
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return refuse(kNoScheme());
    // A root, or the main endpoint under it; a user name, a query or another path would
    // change what every call asks for.
    QString path = url.path();
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() ||
        url.hasFragment() || (!path.isEmpty() && path != AppConfig::REMOTE_PATH))
        return refuse(kMalformed());
    if (refusal)
        refusal->clear();
    return url.adjusted(QUrl::RemovePath | QUrl::StripTrailingSlash).toString(QUrl::FullyEncoded);
}

void SchoolSettingView::onData(const QVariant &data)
{
    // Data of another type leaves the record null, and apply() then changes the configuration
    // alone.
    m_userSharedVO = qobject_cast<UserSharedVO *>(data.value<QObject *>());
}

void SchoolSettingView::onActivated()
{
    Q_EMIT focusRequested(QStringLiteral("txt_address"));
}

void SchoolSettingView::save()
{
    if (isChecking())
        return;
    QString refusal;
    const QString root = rootOf(txt_address(), &refusal);
    if (root.isNull()) {
        AneEvent::toast(refusal);
        return;
    }
    ISchoolPresenter *school = TovModelLocator::getInstance()->schoolPresenter;
    if (!school)
        return;
    // Raised before the call, so that even an answer given at once finds it set and lowers it
    // last.
    setIsChecking(true);
    // Bound to this view: once the parent has left it, the answer changes nothing.
    school->checkSchool(
        AppConfig::endpointsAt(root).remotePrefix, this,
        [this, root](const QVariant &) {
            // The root is captured by value, because save() has returned by the time a later
            // answer arrives.
            setIsChecking(false);
            apply(root);
        },
        [this](const QString &fault) {
            setIsChecking(false);
            AneEvent::toast(fault);
        });
}

void SchoolSettingView::apply(const QString &root)
{
    const AppConfig::Endpoints endpoints = AppConfig::endpointsAt(root);
    AppConfig *config = AppConfig::getInstance();
    config->setRemotePrefix(endpoints.remotePrefix);
    config->setCodeServicePrefix(endpoints.codeServicePrefix);
    config->setDataPrefix(endpoints.dataPrefix);
    // The record is held by a QPointer and may have gone while the check ran.
    if (m_userSharedVO) {
        m_userSharedVO->setSchoolRemoteUrl(endpoints.remotePrefix);
        m_userSharedVO->setSchoolHttpUrl(endpoints.dataPrefix);
        m_userSharedVO->setRemotePrefix(endpoints.remotePrefix);
        m_userSharedVO->setDataPrefix(endpoints.dataPrefix);
        m_userSharedVO->setCodeServicePrefix(endpoints.codeServicePrefix);
    }
    setTxt_address(root);
    // Dispatched after the configuration and the record hold the new endpoints; sent earlier, it
    // could have the old ones stored.
    UserEvent save(UserEvent::EVENT_USER_SAVE);
    save.dispatch();
    AneEvent::toast(kSaved());
    if (ViewNavigator *nav = navigator())
        nav->popView();
}
