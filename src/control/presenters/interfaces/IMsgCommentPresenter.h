#pragma once

#include "control/presenters/interfaces/PresenterCallbacks.h"

class MsgComment;

// Reading and writing comments. Each operation answers later through one of its callbacks.
class IMsgCommentPresenter
{
public:
    virtual ~IMsgCommentPresenter() = default;
    virtual void findCommentByBlogId(int blogId, int pageNo, int pageSize,
                                     const QObject *receiver = nullptr,
                                     ResultCallback onResult = {}, FaultCallback onFault = {}) = 0;
    virtual void saveComment(MsgComment *comment, const QObject *receiver = nullptr,
                             ResultCallback onResult = {}, FaultCallback onFault = {}) = 0;
};
