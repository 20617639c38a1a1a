#include "view/util/UpdateManager.h"

#include "platform/net/DownloadGuard.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
// The number a version part reads as: its leading decimal digits after any leading blanks,
// without leading zeros, so that numbers of any length compare exactly. None reads as 0.
QString partNumber(const QString &part)
{
    qsizetype i = 0;
    while (i < part.size() && part.at(i).isSpace())
        ++i;
    while (i < part.size() && part.at(i) == QLatin1Char('0'))
        ++i;
    const qsizetype from = i;
    while (i < part.size() && part.at(i) >= QLatin1Char('0') && part.at(i) <= QLatin1Char('9'))
        ++i;
    return part.mid(from, i - from);
}

int compareNumbers(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}
} // namespace

UpdateManager::UpdateManager(const QString &url, bool autoCheck, CallBack callBack, QObject *parent)
    : QObject(parent), m_url(url), m_autoCheck(autoCheck), m_callBack(std::move(callBack)),
      m_currentVersion(QStringLiteral(TOVALIN_VERSION_NUMBER))
{
    if (m_autoCheck)
        load();
}

UpdateManager::~UpdateManager()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void UpdateManager::load()
{
    if (m_reply || m_answered)
        return;
    if (!m_access) {
        m_access = new QNetworkAccessManager(this);
        m_access->setProxy(QNetworkProxy::NoProxy);
    }
    QNetworkRequest request{QUrl(m_url)};
    request.setTransferTimeout(kTimeoutMs);
    // The same redirect rule and a size budget as every other download.
    DownloadGuard::prepare(request);
    m_reply = m_access->get(request);
    DownloadGuard::watch(m_reply, kMaxBytes);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateManager::onFinished);
}

void UpdateManager::onFinished()
{
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    if (!reply)
        return;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200) {
        answer(-1);
        return;
    }
    QDomDocument doc;
    if (!doc.setContent(reply->readAll())) {
        answer(-1);
        return;
    }
    // Without a published version there is nothing to compare: the description is unusable.
    const QDomElement versions =
        doc.documentElement().firstChildElement(QStringLiteral("versions"));
    if (versions.isNull() || !versions.hasAttribute(QStringLiteral("version"))) {
        answer(-1);
        return;
    }
    m_xml = doc;
    if (isNewVersion(versions.attribute(QStringLiteral("version"))))
        answer(1, doc);
    else
        answer(0);
}

void UpdateManager::answer(int code, const QDomDocument &doc)
{
    m_answered = true;
    // One answer per check; the object goes once it has given it.
    deleteLater();
    if (m_callBack)
        m_callBack(code, doc);
}

bool UpdateManager::isNewVersion(const QString &published) const
{
    return isNewVersion(published, m_currentVersion);
}

bool UpdateManager::isNewVersion(const QString &published, const QString &installed)
{
    if (published == installed)
        return false;
    const QStringList p = published.split(QLatin1Char('.'));
    const QStringList c = installed.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < c.size(); ++i) {
        const QString cn = partNumber(c.at(i));
        const QString pn = i < p.size() ? partNumber(p.at(i)) : QString();
        const int order = compareNumbers(pn, cn);
        if (order < 0)
            return false;
        if (order > 0)
            return true;
    }
    // Every part of the installed version matched. A shorter published version only left
    // out trailing zeros of the same release (1.2 against 1.2.0): not newer.
    return p.size() >= c.size();
}
