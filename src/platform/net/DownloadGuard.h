#pragma once

#include <QLoggingCategory>
#include <QObject>
#include <QTimer>
#include <QUrl>

class QNetworkReply;
class QNetworkRequest;

Q_DECLARE_LOGGING_CATEGORY(lcDownload)

// Keeps one download inside its budgets. A redirect is followed only to the same host and
// scheme, or to HTTPS; a body larger than its cap is stopped; and so is one that brings less
// than a trickle (kTrickleBytes) in a whole stall period, so that a server that sends one byte
// a second cannot hold a download open for ever. It stops the reply by aborting it and keeps
// the reason, which the reply's owner reads when the reply finishes.
class DownloadGuard : public QObject
{
    Q_OBJECT
public:
    enum Failure { NoFailure, RedirectRefused, TooLarge, Stalled };

    static constexpr int kStallMs = 30000;
    static constexpr qint64 kTrickleBytes = 1024;
    static constexpr int kMaxRedirects = 10;

    static bool mayFollow(const QUrl &from, const QUrl &to);
    // Lets the guard decide on every redirect of the request.
    static void prepare(QNetworkRequest &request);
    // Watches a reply made from a prepared request; the guard is the reply's child. A cap of
    // 0 or less means no cap.
    static DownloadGuard *watch(QNetworkReply *reply, qint64 maxBytes);
    static DownloadGuard *of(const QNetworkReply *reply);

    // The stall period of guards made from now on; tests shorten it.
    static void setStallPeriod(int ms);
    static int stallPeriod();

    Failure failure() const { return m_failure; }
    QString failureText() const { return m_failureText; }

private:
    DownloadGuard(QNetworkReply *reply, qint64 maxBytes);
    void onRedirected(const QUrl &to);
    void onProgress(qint64 received, qint64 total);
    void onMetaData();
    void fail(Failure failure, const QString &text);

    QNetworkReply *m_reply;
    QUrl m_hop;
    qint64 m_maxBytes;
    qint64 m_windowStart = 0;
    QTimer m_stall;
    Failure m_failure = NoFailure;
    QString m_failureText;
};
