#pragma once

#include "platform/Record.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The signed-in user's state of one post; 0 where there is no favourite or laud.
class MsgDetail : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("wire record")
    TOV_FIELD(int, favoriteId, setFavoriteId, 0)
    TOV_FIELD(int, laudId, setLaudId, 0)

public:
    Q_INVOKABLE explicit MsgDetail(QObject *parent = nullptr) : QObject(parent) {}
};
