#pragma once

#include "platform/Record.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A picture of a post stored under an address of its own: domain + linkAddress.
class MsgBlogExternal : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("wire record")
    TOV_FIELD(int, id, setId, 0)
    TOV_FIELD(int, blogId, setBlogId, 0)
    TOV_FIELD(QString, linkAddress, setLinkAddress)
    TOV_FIELD(QString, domain, setDomain)

public:
    Q_INVOKABLE explicit MsgBlogExternal(QObject *parent = nullptr) : QObject(parent) {}
};
