#pragma once

#include "platform/Record.h"
#include "platform/navigation/View.h"
#include "view/main/more/info/DateSettingViewData.h"

#include <QDateTime>
#include <QtQml/qqmlregistration.h>

// The quiet period: a start and an end time in two spinners; saved only by the save button.
class DateSettingView : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its navigator")
    TOV_READONLY(QDateTime, startDate, setStartDate)
    TOV_READONLY(QDateTime, endDate, setEndDate)
    TOV_READONLY(int, startHours, setStartHours, 0)
    TOV_READONLY(int, startMinutes, setStartMinutes, 0)
    TOV_READONLY(int, endHours, setEndHours, 0)
    TOV_READONLY(int, endMinutes, setEndMinutes, 0)

public:
    using Data = DateSettingViewData;

    explicit DateSettingView(QObject *parent = nullptr);

    // A spinner's new value (hours and minutes of the day).
    Q_INVOKABLE void startChanged(int hours, int minutes);
    Q_INVOKABLE void endChanged(int hours, int minutes);
    Q_INVOKABLE void save();

protected:
    void onData(const QVariant &data) override;

private:
    void derive();
};
