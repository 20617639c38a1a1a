#pragma once

#include "control/presenters/interfaces/PresenterCallbacks.h"

class MsgLaud;

// Lauding a post. Each operation answers later through one of its callbacks.
class IMsgLaudPresenter
{
public:
    virtual ~IMsgLaudPresenter() = default;
    virtual void saveLaud(MsgLaud *laud, const QObject *receiver = nullptr,
                          ResultCallback onResult = {}, FaultCallback onFault = {}) = 0;
};
