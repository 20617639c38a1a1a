#pragma once

#include "platform/Record.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>

// One cell of a row's picture grid: the picture at the address its item names. A tap on it
// is a tap on its row.
class ImageIRenderer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant data READ data WRITE setData NOTIFY dataChanged FINAL)
    TOV_READONLY(QString, source, setSource)

public:
    explicit ImageIRenderer(QObject *parent = nullptr) : QObject(parent) {}

    QVariant data() const { return m_data; }
    void setData(const QVariant &data);

Q_SIGNALS:
    void dataChanged();

private:
    QVariant m_data;
};
