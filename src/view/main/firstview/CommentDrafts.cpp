/*
 * Stores unsent comment texts by post id in one object shared by the whole app.
 */
#include "view/main/firstview/CommentDrafts.h"

CommentDrafts *CommentDrafts::instance()
{
    static CommentDrafts drafts;
    return &drafts;
}

void CommentDrafts::keep(int postId, const QString &text)
{
    if (postId == 0 || text.isEmpty())
        m_texts.remove(postId);
    else
        m_texts.insert(postId, text);
}
