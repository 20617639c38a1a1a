#pragma once

#include <QNetworkAccessManager>
#include <QQmlNetworkAccessManagerFactory>

// A network access manager whose every reply is watched by a DownloadGuard: the pictures
// that QML images fetch follow the same redirect, size and stall rules as the app's own
// downloads.
class GuardedNetworkAccessManager : public QNetworkAccessManager
{
    Q_OBJECT
public:
    // A picture larger than this is refused: image readers hold the whole body.
    static constexpr qint64 kMaxBytes = 64LL * 1024 * 1024;

    explicit GuardedNetworkAccessManager(QObject *parent = nullptr);

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request,
                                 QIODevice *outgoingData) override;
};

// Gives a QML engine guarded managers. Called from the engine's loader threads.
class GuardedNetworkAccessManagerFactory : public QQmlNetworkAccessManagerFactory
{
public:
    QNetworkAccessManager *create(QObject *parent) override;
};
