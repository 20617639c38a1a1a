#pragma once

#include "platform/navigation/View.h"

#include <QtQml/qqmlregistration.h>

// The remind contents: one check box per entry of the shared list; every tick counts at once.
class RemindContentsView : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its navigator")
    Q_PROPERTY(QVariantList entries READ entryValues NOTIFY dataChanged FINAL)

public:
    explicit RemindContentsView(QObject *parent = nullptr);
    QList<QObject *> entries() const { return data().value<QList<QObject *>>(); }
    QVariantList entryValues() const { return tovObjectValues(entries()); }
    Q_INVOKABLE void tick(int index, bool selected);
};
