#include "platform/BackgroundTask.h"

namespace {
struct Pool : QThreadPool
{
    Pool()
    {
        setMaxThreadCount(2);
        setObjectName(QStringLiteral("BackgroundTask"));
    }
};
// Ends at exit after the work under way, which may still read what it was given.
Q_GLOBAL_STATIC(Pool, thePool)
} // namespace

QThreadPool *BackgroundTask::pool()
{
    return thePool();
}
