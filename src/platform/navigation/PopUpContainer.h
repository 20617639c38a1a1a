#pragma once

#include "platform/Record.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// A pop-up: opened over an owner, modal or not, and closed again. The window draws the
// open ones (the page named as the pop-up's class), centred when asked.
class PopUpContainer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("opened by its owner")
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged FINAL)
    Q_PROPERTY(bool isModal READ isModal NOTIFY isOpenChanged FINAL)
    Q_PROPERTY(QString popUpName READ popUpName CONSTANT FINAL)
    TOV_FIELD(double, width, setWidth, -1)
    TOV_FIELD(double, height, setHeight, -1)
    TOV_FIELD(bool, centered, setCentered, false)

public:
    explicit PopUpContainer(QObject *parent = nullptr);
    ~PopUpContainer() override;

    bool isOpen() const { return m_open; }
    bool isModal() const { return m_modal; }
    QString popUpName() const { return QString::fromLatin1(metaObject()->className()); }
    QObject *owner() const { return m_owner; }

    void open(QObject *owner, bool modal = false);
    Q_INVOKABLE void close();
    void centerPopUp() { setCentered(true); }

Q_SIGNALS:
    void isOpenChanged();
    void opened();
    void closed();

private:
    bool m_open = false;
    bool m_modal = false;
    QPointer<QObject> m_owner;
};
