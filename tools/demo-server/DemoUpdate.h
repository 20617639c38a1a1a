#pragma once

#include <QByteArray>
#include <QString>

// The update host's two files: the description and the package it points to.
class DemoUpdate
{
public:
    static constexpr int PackageSize = 384 * 1024;
    static inline const QString PublishedVersion = QStringLiteral("9.9.0");

    // With offerUpdate false the published version is the app's own, so no update is offered.
    static QByteArray configXml(const QString &baseUrl, bool offerUpdate);
    // A deterministic ZIP archive of PackageSize bytes with the app's manifest at its top.
    static QByteArray package();
};
