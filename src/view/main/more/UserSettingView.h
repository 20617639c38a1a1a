#pragma once

#include "platform/navigation/View.h"

#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class UserSharedVO;

// The account information: a picture and four fields of the sign-in record, each under its
// caption; the right button leads to the change of password.
class UserSettingView : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its navigator")
    Q_PROPERTY(UserSharedVO *user READ user NOTIFY userChanged FINAL)
    // Caption i belongs to the record field fields[i].
    Q_PROPERTY(QStringList captions READ captions CONSTANT FINAL)
    Q_PROPERTY(QStringList fields READ fields CONSTANT FINAL)
    Q_PROPERTY(QUrl userPicture READ userPicture CONSTANT FINAL)

public:
    explicit UserSettingView(QObject *parent = nullptr);

    UserSharedVO *user() const { return m_user; }
    QStringList captions() const;
    QStringList fields() const;
    QUrl userPicture() const;

    Q_INVOKABLE void changePassword();

Q_SIGNALS:
    void userChanged();

protected:
    void onData(const QVariant &data) override;

private:
    QPointer<UserSharedVO> m_user;
};
