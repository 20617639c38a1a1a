#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QThreadPool>
#include <functional>
#include <memory>

// Work that would hold up the window (decoding a large picture, reading a whole file) runs on
// a worker thread; its result comes back on the thread of the object that asked, as a reply
// does. Once that object is gone nothing comes back, and the work only finishes.
namespace BackgroundTask {

// The pool that runs them: at most two at a time, so that pictures do not crowd the cores.
QThreadPool *pool();

template<class Result>
void run(QObject *context, std::function<Result()> work, std::function<void(Result)> done)
{
    auto promise = std::make_shared<QPromise<Result>>();
    auto *watcher = new QFutureWatcher<Result>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, done = std::move(done)] {
                         watcher->deleteLater();
                         if (watcher->future().resultCount() > 0)
                             done(watcher->future().result());
                     });
    watcher->setFuture(promise->future());
    promise->start();
    pool()->start([promise, work = std::move(work)] {
        promise->addResult(work());
        promise->finish();
    });
}

} // namespace BackgroundTask
