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
        // Only the view on screen moves the focus, and not from inside another move: a
        // covered sign-in view and the view over it took the focus from each other, each
        // move hiding the keyboard again, until the stack ran out.
        static bool clearing = false;
        if (!view->isActive() || clearing)
            return;
        clearing = true;
        Q_EMIT view->focusCleared();
        clearing = false;
    });
}

void KeyboardFocusRules::viewTapped(bool shown)
{
    if (!shown)
        return;
    if (IDeviceServices *device = IDeviceServices::instance())
        device->requestSoftKeyboard(true);
}
