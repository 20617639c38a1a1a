/*
 * Tells what kind of file a download is by handing the device to ZipDirectory or PictureReader and
 * turning the result into a yes or no.
 */
#include "platform/net/ContentCheck.h"

#include "platform/image/PictureReader.h"
#include "platform/net/DownloadGuard.h"
#include "platform/net/ZipDirectory.h"

#include <QIODevice>

namespace {

bool refused(const ZipDirectory &zip)
{
    // The reason goes to the log here, since the callers pass on just a bool.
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
    return PictureReader::isPicture(file);
}
