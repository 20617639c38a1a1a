#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QObject>

// What the quiet-period screen is opened with: the period's start and end as now set.
class DateSettingViewData
{
    Q_GADGET
    Q_PROPERTY(QDateTime startDate MEMBER startDate FINAL)
    Q_PROPERTY(QDateTime endDate MEMBER endDate FINAL)
public:
    QDateTime startDate;
    QDateTime endDate;
};
