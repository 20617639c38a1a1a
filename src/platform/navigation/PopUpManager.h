#pragma once

#include "platform/Record.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class PopUpContainer;

// The layer of open pop-ups, in the order they were opened; the window draws it.
class PopUpManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the window's pop-up layer")
    Q_PROPERTY(QVariantList openPopUps READ openPopUpValues NOTIFY openPopUpsChanged FINAL)

public:
    static PopUpManager *instance();

    QList<QObject *> openPopUps() const;
    QVariantList openPopUpValues() const { return tovObjectValues(openPopUps()); }
    void add(PopUpContainer *popUp);
    void remove(PopUpContainer *popUp);

Q_SIGNALS:
    void openPopUpsChanged();

private:
    QList<QPointer<PopUpContainer>> m_open;
};
