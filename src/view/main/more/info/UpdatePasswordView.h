#pragma once

#include "platform/navigation/View.h"
#include "view/main/more/info/UpdatePasswordLabels.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class UserSharedVO;

// The change of password: the old one is checked against the sign-in record on the device,
// the new one twice, then the school's service changes it.
class UpdatePasswordView : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its navigator")
    TOV_FIELD(QString, oldPwTI, setOldPwTI, QStringLiteral(""))
    TOV_FIELD(QString, newPwTI, setNewPwTI, QStringLiteral(""))
    TOV_FIELD(QString, nextPwTI, setNextPwTI, QStringLiteral(""))
    // Whether the busy indicator (busyIndic) shows: while a change is under way.
    TOV_FIELD(bool, busyIndic, setBusyIndic, false)
    Q_PROPERTY(UpdatePasswordLabels labels READ labels CONSTANT FINAL)

public:
    explicit UpdatePasswordView(QObject *parent = nullptr);

    UserSharedVO *user() const { return m_user; }
    UpdatePasswordLabels labels() const { return {}; }

    Q_INVOKABLE void change();

protected:
    void onData(const QVariant &data) override;

private:
    QPointer<UserSharedVO> m_user;
};
