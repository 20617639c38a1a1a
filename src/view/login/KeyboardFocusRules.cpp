#include "view/login/KeyboardFocusRules.h"

#include "platform/device/IDeviceServices.h"
#include "platform/input/SoftKeyboard.h"
#include "platform/navigation/View.h"

KeyboardFocusRules::KeyboardFocusRules(View *view, FlagSetter setFlag) : QObject(view)
{
    SoftKeyboard *keyboard = SoftKeyboard::instance();
    connect(keyboard, &SoftKeyboard::activating, this, [setFlag] { setFlag(true); });
    connect(keyboard, &SoftKeyboard::activated, this, [setFlag] { setFlag(true); });
    connect(keyboard, &SoftKeyboard::deactivated, this, [view, setFlag] {
        setFlag(false);
        Q_EMIT view->focusCleared();
    });
}

void KeyboardFocusRules::viewTapped(bool shown)
{
    if (!shown)
        return;
    if (IDeviceServices *device = IDeviceServices::instance())
        device->requestSoftKeyboard(true);
}
