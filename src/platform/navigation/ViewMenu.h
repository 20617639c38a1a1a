#pragma once

#include "platform/Record.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class TabbedViewNavigator;

// The view menu that the menu key toggles; its entries are those of the active view.
class ViewMenu : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the shell")
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged FINAL)
    Q_PROPERTY(QVariantList items READ itemValues NOTIFY isOpenChanged FINAL)

public:
    explicit ViewMenu(TabbedViewNavigator *tabs, QObject *parent = nullptr);

    bool isOpen() const { return m_open; }
    QList<QObject *> items() const;
    QVariantList itemValues() const { return tovObjectValues(items()); }

    Q_INVOKABLE void open();
    Q_INVOKABLE void close();
    Q_INVOKABLE void toggle();
    // Runs an entry, closing the menu first.
    Q_INVOKABLE void trigger(int index);

Q_SIGNALS:
    void isOpenChanged();

private:
    QPointer<TabbedViewNavigator> m_tabs;
    bool m_open = false;
};
