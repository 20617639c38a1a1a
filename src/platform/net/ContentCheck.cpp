#include "platform/net/ContentCheck.h"

#include "platform/net/DownloadGuard.h"
#include "platform/net/ZipDirectory.h"

#include <QIODevice>
#include <QImage>
#include <QImageReader>

namespace {

bool refused(const ZipDirectory &zip)
{
    if (!zip.ok())
        qCInfo(lcDownload) << "not a whole archive:" << zip.error;
    return !zip.ok();
}

} // namespace

bool ContentCheck::isZipArchive(QIODevice &file)
{
    return !refused(ZipDirectory::read(file));
}

bool ContentCheck::isAndroidPackage(QIODevice &file)
{
    const ZipDirectory zip = ZipDirectory::read(file);
    if (refused(zip))
        return false;
    if (!zip.contains(QByteArrayLiteral("AndroidManifest.xml"))) {
        qCInfo(lcDownload) << "an archive without AndroidManifest.xml, so no app package";
        return false;
    }
    return true;
}

bool ContentCheck::isPicture(QIODevice &file)
{
    if (!file.seek(0))
        return false;
    QImageReader reader(&file);
    if (!reader.canRead())
        return false;
    // Decoded small: enough to find a body that is not a picture, cheap on big ones.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > 256 || size.height() > 256))
        reader.setScaledSize(size.scaled(256, 256, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return !reader.read().isNull();
}
