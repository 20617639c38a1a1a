#pragma once

#include "platform/Record.h"
#include "platform/navigation/View.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "vo/UserSharedVO.h"

// Feedback: a text, optionally followed by a description of the device, sent to the school's
// service as a comment on post 1.
class FeedBackSettingView : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its navigator")
    TOV_FIELD(QString, txtArea, setTxtArea, QStringLiteral(""))
    TOV_FIELD(bool, cb, setCb, false)

public:
    explicit FeedBackSettingView(QObject *parent = nullptr);

    UserSharedVO *user() const { return m_user; }
    Q_INVOKABLE void send();
    // "name: version", or a plain description where the properties cannot be read.
    static QString deviceDescription(const QVariant &properties);

protected:
    void onData(const QVariant &data) override;
    void onActivated() override;

private:
    void sendWith(const QString &device);
    QPointer<UserSharedVO> m_user;
};
