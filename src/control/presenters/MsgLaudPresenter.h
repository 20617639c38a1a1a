#pragma once

#include "PresenterOperation.h"
#include "interfaces/IMsgLaudPresenter.h"
#include "view/presenter/CorlaPresenter.h"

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
