#include "AppUpdateView.h"

#include "events/AneEvent.h"
#include "model/TovLibModel.h"
#include "net/ContentCheck.h"
#include "net/FileDownload.h"

#include <QDir>
#include <QStandardPaths>

namespace {
const QString kNetworkFailed = QStringLiteral("网络出现问题，无法下载");
const QString kInstalling = QStringLiteral("下载完毕，正在安装...");
const QString kSaveFailed = QStringLiteral("安装包保存失败，无法安装");
const QString kIosNote = QStringLiteral("iPhone用户请从下列地址下载更新：");
} // namespace

QString AppUpdateView::s_documentsFolder;

AppUpdateView::AppUpdateView(QObject *parent)
    : PopUpContainer(parent), m_download(new FileDownload(this))
{
    setHeight(kHeight);
    m_download->setMaxBytes(kMaxPackageBytes);
    // An error page, a cut body or anything else that is not a whole archive is no package.
    m_download->setCheck([](QIODevice &body) { return ContentCheck::isZipArchive(body); });
    connect(m_download, &FileDownload::progress, this, &AppUpdateView::onProgress);
    connect(m_download, &FileDownload::failed, this,
            [this](FileDownload::Failure why) { onFailed(why); });
    connect(m_download, &FileDownload::saved, this, &AppUpdateView::onSaved);
}

AppUpdateView::~AppUpdateView() = default;

void AppUpdateView::setDocumentsFolder(const QString &folder)
{
    s_documentsFolder = folder;
}

void AppUpdateView::setNewVersion(const QDomDocument &doc)
{
    m_newVersion = doc;
    if (m_haveNote)
        return;
    m_haveNote = true;
    setReleaseNote(doc.documentElement().firstChildElement(QStringLiteral("releaseNote")).text());
}

QString AppUpdateView::versionsAttribute(const QString &name) const
{
    return m_newVersion.documentElement()
        .firstChildElement(QStringLiteral("versions"))
        .attribute(name);
}

QString AppUpdateView::downloadLocation() const
{
    return versionsAttribute(QStringLiteral("downloadLocation"));
}

QString AppUpdateView::downloadIOSLocation() const
{
    return versionsAttribute(QStringLiteral("downloadIOSLocation"));
}

void AppUpdateView::cancelAction()
{
    if (isLoading() || m_download->isRunning()) {
        m_download->cancel();
        setIsLoading(false);
    }
    close();
}

void AppUpdateView::updateAction()
{
    if (TovLibModel::getInstace()->osType() == TovLibModel::IOS) {
        const QString address = downloadIOSLocation();
        if (address.isEmpty())
            return;
        setReleaseNote(kIosNote);
        setUUrl(address);
        return;
    }
    if (isLoading())
        return;
    setIsLoading(true);
    setCurState(PRO_STATE);
    const QString documents =
        s_documentsFolder.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
            : s_documentsFolder;
    m_curFile = documents + QStringLiteral("/Tovalin/");
    QDir().mkpath(m_curFile);
    // A new download starts from an empty bar, not from where the last one stopped.
    setProgress(0);
    setLoadValue(QStringLiteral(""));
    m_download->start(QUrl(downloadLocation()), QDir(m_curFile).absoluteFilePath(PACKAGE_NAME));
}

void AppUpdateView::onProgress(qint64 received, qint64 total)
{
    if (total <= 0)
        return;
    const qint64 got = qBound<qint64>(0, received, total);
    setProgress(double(got) / double(total));
    setLoadValue(QString::number(got * 100 / total) + QLatin1Char('%'));
}

void AppUpdateView::onFailed(int why)
{
    setIsLoading(false);
    setCurState(TITLE_STATE);
    setTitleInfo(why == FileDownload::WriteError ? kSaveFailed : kNetworkFailed);
}

void AppUpdateView::onSaved(const QString &path)
{
    setTitleInfo(kInstalling);
    setCurState(TITLE_STATE);
    AneEvent e(AneEvent::EVENT_ANE_INSTALLAPK, path);
    e.dispatch();
    setIsLoading(false);
}
