#pragma once

#include "control/presenters/PresenterOperation.h"
#include "control/presenters/interfaces/IMsgLaudPresenter.h"
#include "corla/view/presenter/CorlaPresenter.h"

// Sends the laud of a post; the stored laud reaches the callbacks unchanged.
class MsgLaudPresenter : public CorlaPresenter, public IMsgLaudPresenter
{
    Q_OBJECT
public:
    explicit MsgLaudPresenter(EventDispatcher *dispatcher = nullptr, QObject *parent = nullptr);

    void saveLaud(MsgLaud *laud, const QObject *receiver = nullptr, ResultCallback onResult = {},
                  FaultCallback onFault = {}) override;

private:
    PresenterOperation m_saveLaud;
};
