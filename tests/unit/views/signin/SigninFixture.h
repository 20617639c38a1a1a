#pragma once

#include "FakeChannel.h"
#include "FakeDeviceServices.h"
#include "control/TovController.h"
#include "model/AppConfig.h"
#include "model/TovLibModel.h"
#include "platform/navigation/ViewNavigator.h"
#include "service/Services.h"
#include "vo/UserSharedVO.h"

// One navigator with a shared record, the real presenters on a fake transport, and a fake
// device that collects the toasts: what every sign-in screen test starts from.
struct SigninFixture
{
    FakeDeviceServices device;
    Services services{RemotingSettings(), AppConfig::getInstance()};
    FakeChannel channel;
    TovController controller;
    ViewNavigator navigator;
    UserSharedVO record;

    SigninFixture()
    {
        channel.attach(&services);
        // The shell's network check, answered by the fake device.
        TovLibModel::getInstace()->setCheckNetWork([this] { return device.connected ? 1 : 0; });
    }
    ~SigninFixture() { TovLibModel::getInstace()->setCheckNetWork({}); }
    // A plain root under the view a test pushes, so that the pushed view can be popped.
    void pushRoot()
    {
        navigator.pushView([] { return new View(); });
    }
    QVariant recordData() { return QVariant::fromValue<QObject *>(&record); }
    // The calls made with the given remote method, by index into channel.calls().
    QList<int> callsOf(const QString &operation) const
    {
        QList<int> out;
        for (int i = 0; i < channel.count(); ++i)
            if (channel.calls().at(i).operation == operation)
                out.append(i);
        return out;
    }
};
