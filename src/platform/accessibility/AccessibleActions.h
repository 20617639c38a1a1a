#pragma once

#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// An element for assistive technologies that carries named actions: a screen reader lists
// them and can invoke each one, where a sighted user has a gesture, a long press or a menu.
// Its name and role are the item's Accessible properties; actionTriggered reports the
// invoked action. Drawn nothing, it takes no input of its own.
class AccessibleActions : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList actions READ actions WRITE setActions NOTIFY actionsChanged FINAL)

public:
    explicit AccessibleActions(QQuickItem *parent = nullptr);

    QStringList actions() const { return m_actions; }
    void setActions(const QStringList &actions);
    // The item's Accessible.name, Accessible.description and role, as set in QML.
    QString accessibleText(const char *property) const;

    // Invokes an action as an assistive technology does; false for an unknown one.
    Q_INVOKABLE bool trigger(const QString &action);

Q_SIGNALS:
    void actionsChanged();
    void actionTriggered(const QString &action);

private:
    QStringList m_actions;
};
