#pragma once

#include "platform/navigation/View.h"
#include "view/interfaces/IView.h"
#include "view/login/LoginBusyIndicatorContainer.h"
#include "view/login/LoginLabels.h"
#include "vo/UserSharedVO.h"

#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The sign-in screen: checks the typed account and password, asks the school's service for
// the account and then the pupil, fills the shared sign-in record and announces the sign-in.
class LoginView : public View, public IView
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its navigator")
    // The texts of the account and password fields (txt_user, txt_psw).
    TOV_FIELD(QString, txt_user, setTxt_user, QStringLiteral(""))
    TOV_FIELD(QString, txt_psw, setTxt_psw, QStringLiteral(""))
    TOV_FIELD(bool, isShowSoftKeyboard, setIsShowSoftKeyboard, false)
    // The page's width in design units; the busy pop-up is sized from it.
    TOV_FIELD(double, width, setWidth, 480)
    Q_PROPERTY(UserSharedVO *userSharedVO READ userSharedVO NOTIFY dataChanged FINAL)
    // Captions and prompts of the page.
    Q_PROPERTY(LoginLabels labels READ labels CONSTANT FINAL)
    // One line under the school's name when the school's address is plain http; else empty.
    Q_PROPERTY(QString schoolNotice READ schoolNotice NOTIFY schoolNoticeChanged FINAL)

public:
    static constexpr int kTimeoutMs = 30000;
    static QString kNotEncrypted() { return tr("与学校的连接未加密"); }

    explicit LoginView(QObject *parent = nullptr);
    ~LoginView() override;

    bool CloseAction() override { return false; }

    // The first failed check's text, or a null text when the input may be sent.
    static QString checkUser(const QString &account, const QString &password);

    UserSharedVO *userSharedVO() const { return m_userSharedVO; }
    const QTimer &timer() const { return m_timer; }
    LoginBusyIndicatorContainer *loginBIC() const { return m_loginBIC; }

    LoginLabels labels() const { return {}; }
    QString schoolNotice() const;

    Q_INVOKABLE void signIn();
    Q_INVOKABLE void forgotPassword();
    Q_INVOKABLE void showAbout();
    Q_INVOKABLE void showSchool();
    Q_INVOKABLE void viewTapped();

public Q_SLOTS:
    void onTimeout();

Q_SIGNALS:
    void schoolNoticeChanged();

protected:
    void onData(const QVariant &data) override;
    void onCreated() override;
    void onActivated() override;

private:
    // What an accepted account check gives the record, kept until the pupil arrives.
    struct AccountFields
    {
        QString loginName, loginPsw, loginId, phoneNum;
    };

    static void loginAnswered(QPointer<LoginView> self, QPointer<UserSharedVO> record,
                              const QVariant &result);
    static void pupilAnswered(QPointer<UserSharedVO> record, const AccountFields &account,
                              const QVariant &result);
    void loginFailed(const QString &faultString);
    void showBusy();
    void closeBusy();
    void showRecord();

    QPointer<UserSharedVO> m_userSharedVO;
    QTimer m_timer;
    QPointer<LoginBusyIndicatorContainer> m_loginBIC;
};
