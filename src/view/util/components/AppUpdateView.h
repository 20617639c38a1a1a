#pragma once

#include "platform/navigation/PopUpContainer.h"

#include <QDomDocument>
#include <QtQml/qqmlregistration.h>

class FileDownload;

// The update pop-up: the release note of a newer version and, on Android, the download of
// the new package, which is then handed to the system's installer. On iOS it only shows the
// address from which iPhone users update. Where no installer takes the package, it says
// where the package was saved and opens that folder on request. On a Linux system it
// downloads nothing: it announces the version and, where the system's package manager
// installed the app, opens the software centre on the app's page.
class AppUpdateView : public PopUpContainer
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("opened by the update check")
    TOV_READONLY(QString, titleInfo, setTitleInfo, tr("提示"))
    TOV_READONLY(QString, releaseNote, setReleaseNote, QStringLiteral(""))
    TOV_READONLY(QString, uUrl, setUUrl, QStringLiteral(""))
    TOV_READONLY(QString, loadValue, setLoadValue, QStringLiteral(""))
    TOV_READONLY(QString, curState, setCurState, QStringLiteral("titleState"))
    TOV_READONLY(bool, isLoading, setIsLoading, false)
    // The downloaded share, 0 to 1: the fill bar's width over the track's.
    TOV_READONLY(double, progress, setProgress, 0)
    // The package that no installer took, empty otherwise.
    TOV_READONLY(QString, savedPath, setSavedPath, QString())
    // Where a Linux system's update comes from, empty elsewhere.
    TOV_READONLY(QString, systemNote, setSystemNote, QString())
    Q_PROPERTY(QString cancelLabel READ cancelLabel NOTIFY labelsChanged FINAL)
    Q_PROPERTY(QString updateLabel READ updateLabel NOTIFY labelsChanged FINAL)
    // Whether the second button has an update to start.
    Q_PROPERTY(bool updateOffered READ updateOffered NOTIFY labelsChanged FINAL)

public:
    static inline const QString TITLE_STATE = QStringLiteral("titleState");
    static inline const QString PRO_STATE = QStringLiteral("proState");
    static inline const QString PACKAGE_NAME = QStringLiteral("Tovalin.apk");
    static constexpr double kHeight = 240;
    // No package comes near this; a body past it is not one.
    static constexpr qint64 kMaxPackageBytes = 512LL * 1024 * 1024;

    explicit AppUpdateView(QObject *parent = nullptr);
    ~AppUpdateView() override;

    QDomDocument newVersion() const { return m_newVersion; }
    // The note is taken from the first description only: later ones keep what is shown.
    void setNewVersion(const QDomDocument &doc);

    QString downloadLocation() const;
    QString downloadIOSLocation() const;

    // The download folder: the documents folder followed by "/Tovalin/"; absent until the
    // first download. Tests put the documents folder elsewhere.
    QString curFile() const { return m_curFile; }
    static void setDocumentsFolder(const QString &folder);

    QString cancelLabel() const;
    QString updateLabel() const;
    bool updateOffered() const { return m_road != Road::SelfInstalled; }

    // The app's page in the software centre.
    static QUrl softwareCentreLink();

    Q_INVOKABLE void cancelAction();
    Q_INVOKABLE void updateAction();

Q_SIGNALS:
    void labelsChanged();

private:
    // How this system updates the app.
    enum class Road { Package, SoftwareCentre, SelfInstalled };
    static Road systemRoad();
    void setRoad(Road road);
    void openSoftwareCentre();
    QString versionsAttribute(const QString &name) const;
    void onProgress(qint64 received, qint64 total);
    void onFailed(int why);
    void onSaved(const QString &path);
    bool handOver(const QString &path);
    void showSaved(const QString &path);
    void leaveSaved();
    void openSavedFolder();

    QDomDocument m_newVersion;
    Road m_road = Road::Package;
    bool m_haveNote = false;
    QString m_curFile;
    FileDownload *m_download = nullptr;
    // What the saved package was downloaded from, and the note it covers.
    QString m_savedFrom;
    QString m_noteBeforeSaved;
    static QString s_documentsFolder;
};
