#pragma once

#include <QCoreApplication>
#include <QString>

class MsgBlog;

// A post as a screen reader reads it, in one line: the author, the kind, the time, the text,
// and how many pictures, comments and lauds it has.
class PostDescription
{
    Q_DECLARE_TR_FUNCTIONS(PostDescription)

public:
    static QString of(const MsgBlog *post);
};
