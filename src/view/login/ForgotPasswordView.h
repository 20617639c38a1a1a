#pragma once

#include "platform/navigation/View.h"
#include "view/login/ForgotPasswordLabels.h"

#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QRandomGenerator;
class UserSharedVO;

// Sets a new password for a parent who cannot sign in: the view makes a verification code,
// has it sent by SMS to the record's phone, checks the code typed back and asks the school's
// service to reset the password. Code, countdown and texts live only as long as the view.
class ForgotPasswordView : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its navigator")
    TOV_FIELD(QString, loginNametext, setLoginNametext, QStringLiteral(""))
    TOV_FIELD(QString, codetext, setCodetext, QStringLiteral(""))
    TOV_FIELD(QString, newpwdtext, setNewpwdtext, QStringLiteral(""))
    TOV_FIELD(QString, surenewpwdtext, setSurenewpwdtext, QStringLiteral(""))
    // Seconds left before another code may be requested, while isTimer.
    TOV_FIELD(int, s_num, setS_num, 0)
    TOV_FIELD(bool, isTimer, setIsTimer, false)
    TOV_FIELD(bool, isShowSoftKeyboard, setIsShowSoftKeyboard, false)
    Q_PROPERTY(QString codeButtonLabel READ codeButtonLabel NOTIFY s_numChanged FINAL)
    Q_PROPERTY(ForgotPasswordLabels labels READ labels CONSTANT FINAL)

public:
    static constexpr int kCountdownSeconds = 60;
    static QString kCodeHasSpace() { return tr("验证码不能含空格"); }

    explicit ForgotPasswordView(QObject *parent = nullptr);

    // Six decimal digits, each drawn on its own.
    static QString makeCode(QRandomGenerator *generator);
    static QString message(const QString &code);

    UserSharedVO *userSharedVO() const { return m_userSharedVO; }
    QString verCode() const { return m_verCode; }
    const QTimer &timer() const { return m_timer; }
    QString codeButtonLabel() const;
    ForgotPasswordLabels labels() const { return {}; }

    Q_INVOKABLE void requestCode();
    Q_INVOKABLE void resetPassword();
    Q_INVOKABLE void viewTapped();

public Q_SLOTS:
    void onTick();

protected:
    void onData(const QVariant &data) override;
    void onActivated() override;

private:
    void refuse(const QString &text, bool clearSecrets);

    QPointer<UserSharedVO> m_userSharedVO;
    QString m_verCode;
    QTimer m_timer;
};
