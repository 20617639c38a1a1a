#pragma once

#include "platform/Record.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class TabbedViewNavigator;

// The view menu that the menu key toggles; its entries are those of the active view. One entry
// at a time is the current one, the one highlighted, which Enter runs: the first as the menu
// opens, then the one the arrow keys or the pointer move to.
class ViewMenu : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the shell")
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged FINAL)
    Q_PROPERTY(QVariantList items READ itemValues NOTIFY isOpenChanged FINAL)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged FINAL)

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

    int currentIndex() const { return m_current; }
    // An entry that does not exist is not taken.
    void setCurrentIndex(int index);
    // The arrow keys: step entries down (positive) or up, stopping at the first and the last.
    Q_INVOKABLE void moveCurrent(int step);
    Q_INVOKABLE void triggerCurrent() { trigger(m_current); }

Q_SIGNALS:
    void isOpenChanged();
    void currentIndexChanged();

private:
    QPointer<TabbedViewNavigator> m_tabs;
    bool m_open = false;
    int m_current = 0;
};
