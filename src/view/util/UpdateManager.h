#pragma once

#include <QDomDocument>
#include <QObject>
#include <QPointer>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// One update check: loads the update description and tells whether it publishes a newer
// version than the installed one. It answers once and then deletes itself.
class UpdateManager : public QObject
{
    Q_OBJECT
public:
    // -1 with no document: the description could not be loaded or read; 0 with no document:
    // nothing newer; 1 with the whole description: a newer version.
    using CallBack = std::function<void(int code, const QDomDocument &doc)>;

    static constexpr int kTimeoutMs = 15000;
    // A description is a few lines; a body past this is not one.
    static constexpr qint64 kMaxBytes = 1024 * 1024;

    explicit UpdateManager(const QString &url, bool autoCheck = true, CallBack callBack = {},
                           QObject *parent = nullptr);
    ~UpdateManager() override;

    // Starts loading the description (the constructor does so with the automatic check).
    void load();

    QString url() const { return m_url; }
    bool autoCheck() const { return m_autoCheck; }
    QString currentVersion() const { return m_currentVersion; }
    QDomDocument xml() const { return m_xml; }

    bool isNewVersion(const QString &published) const;
    static bool isNewVersion(const QString &published, const QString &installed);

private:
    void onFinished();
    void answer(int code, const QDomDocument &doc = QDomDocument());

    QString m_url;
    bool m_autoCheck = true;
    CallBack m_callBack;
    QString m_currentVersion;
    QDomDocument m_xml;
    QNetworkAccessManager *m_access = nullptr;
    QPointer<QNetworkReply> m_reply;
    bool m_answered = false;
};
