#pragma once

#include "platform/Record.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// One entry of an option list: a remind content, an interval or font-size choice, or an
// option of a pop-up.
class SettingInfoVO : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the views")
    TOV_FIELD(int, siId, setSiId, 0)
    TOV_FIELD(QString, siInfo, setSiInfo)
    TOV_FIELD(bool, isSelected, setIsSelected, false)

public:
    Q_INVOKABLE explicit SettingInfoVO(QObject *parent = nullptr) : QObject(parent) {}
    SettingInfoVO(int id, const QString &info, bool selected = false, QObject *parent = nullptr)
        : QObject(parent)
    {
        m_siId = id;
        m_siInfo = info;
        m_isSelected = selected;
    }
};
