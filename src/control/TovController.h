#pragma once

#include "corla/control/CorlaController.h"
#include "corla/control/ICorlaController.h"

class TovModelLocator;
class VemuUsersPresenter;
class MsgBlogPresenter;
class MsgCommentPresenter;
class MsgFavoritePresenter;
class MsgLaudPresenter;
class SchoolPresenter;

// The app's registry: every remote request type with its command, heard on the controller
// itself, and the presenters that send them. Requests and replies never touch the global bus.
class TovController : public CorlaController, public ICorlaController
{
    Q_OBJECT
public:
    explicit TovController(QObject *parent = nullptr);
    ~TovController() override;

    void buildListeners() override;
    void buildCommands() override;
    void buildPresenters() override;
    void buildServices() override;

private:
    TovModelLocator *m_locator;
    VemuUsersPresenter *m_vemuUsersPresenter = nullptr;
    MsgBlogPresenter *m_msgBlogPresenter = nullptr;
    MsgCommentPresenter *m_msgCommentPresenter = nullptr;
    MsgFavoritePresenter *m_msgFavoritePresenter = nullptr;
    MsgLaudPresenter *m_msgLaudPresenter = nullptr;
    SchoolPresenter *m_schoolPresenter = nullptr;
};
