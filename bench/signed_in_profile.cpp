// Writes a profile folder whose store holds a signed-in parent whose endpoints are on the
// given host and port, as the app leaves it after a sign-in with the password not kept.
// Usage: signed_in_profile FOLDER PORT
#include "model/AppConfig.h"
#include "view/util/AppSharedObjectUtil.h"
#include "vo/UserSharedVO.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = false;
    const int port = args.size() == 3 ? args.at(2).toInt(&ok) : 0;
    if (!ok || port <= 0 || port > 65535) {
        std::fprintf(stderr, "usage: signed_in_profile FOLDER PORT\n");
        return 2;
    }
    if (!QDir().mkpath(args.at(1))) {
        std::fprintf(stderr, "signed_in_profile: cannot make %s\n", qPrintable(args.at(1)));
        return 1;
    }
    AppConfig::setDeployment(QStringLiteral("127.0.0.1"), port);
    AppSharedObjectUtil::setStoreFolder(QDir(args.at(1)).absolutePath());
    AppConfig *config = AppConfig::getInstance();
    UserSharedVO record;
    record.setLoginId(QStringLiteral("parent01"));
    record.setLoginName(QStringLiteral("王芳"));
    record.setIsLogin(true);
    record.setStudentId(QStringLiteral("S1001"));
    record.setStudentName(QStringLiteral("李小明"));
    record.setClassId(QStringLiteral("C301"));
    record.setEnterYear(QStringLiteral("2021"));
    record.setSchoolName(QStringLiteral("Sorvik学校"));
    record.setRemotePrefix(config->remotePrefix());
    record.setCodeServicePrefix(config->codeServicePrefix());
    record.setDataPrefix(config->dataPrefix());
    record.setSchoolHttpUrl(config->dataPrefix());
    if (!AppSharedObjectUtil::setAppUserSahredObject(QStringLiteral("Tovalin"), &record)) {
        std::fprintf(stderr, "signed_in_profile: the store could not be written\n");
        return 1;
    }
    return 0;
}
