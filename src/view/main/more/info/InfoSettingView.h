#pragma once

#include "model/SettingManager.h"
#include "platform/navigation/View.h"

#include <QtQml/qqmlregistration.h>


// The reminder settings: the switch, sound and vibration, and the rows to the quiet period,
// the remind contents and the interval.
class InfoSettingView : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its navigator")
    Q_PROPERTY(SettingManager *settings READ settings CONSTANT FINAL)
    Q_PROPERTY(QUrl decorator READ decorator CONSTANT FINAL)

public:
    enum Row { QuietPeriod, RemindContents, Interval };
    Q_ENUM(Row)

    explicit InfoSettingView(QObject *parent = nullptr);
    SettingManager *settings() const;
    QUrl decorator() const;

    Q_INVOKABLE void switchChanged(bool on);
    Q_INVOKABLE void soundChanged(bool on);
    Q_INVOKABLE void vibrateChanged(bool on);
    Q_INVOKABLE void rowTapped(int row);
    Q_INVOKABLE QString rowCaption(int row) const;
};
