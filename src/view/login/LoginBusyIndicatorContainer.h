#pragma once

#include "platform/navigation/PopUpContainer.h"

#include <QtQml/qqmlregistration.h>

// The busy pop-up of a sign-in attempt: a spinning indicator beside one line of status text.
// It fills the size its opener gives it.
class LoginBusyIndicatorContainer : public PopUpContainer
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("opened by the sign-in view")
    TOV_FIELD(QString, statusInfo, setStatusInfo, tr("登录服务器中"))

public:
    explicit LoginBusyIndicatorContainer(QObject *parent = nullptr) : PopUpContainer(parent) {}
};
