#pragma once

#include "platform/Record.h"

#include <QCoreApplication>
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
    // The text shown for the option, in the app's language.
    Q_PROPERTY(QString label READ label NOTIFY siInfoChanged FINAL)

public:
    Q_INVOKABLE explicit SettingInfoVO(QObject *parent = nullptr) : QObject(parent) {}
    SettingInfoVO(int id, const QString &info, bool selected = false, QObject *parent = nullptr)
        : QObject(parent)
    {
        m_siId = id;
        m_siInfo = info;
        m_isSelected = selected;
    }

    // siInfo stays as the app writes it (in Chinese, marked with QT_TRANSLATE_NOOP in this
    // class's context): the store keeps it and every language reads it back.
    QString label() const { return shown(m_siInfo); }
    static QString shown(const QString &info)
    {
        return QCoreApplication::translate("SettingInfoVO", info.toUtf8().constData());
    }
};
