#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The desktop's keyboard focus. Enter and Return press the focused button as Space does (a
// control of the style takes Space only), and it tells whether the user moves through the
// window with the keyboard: a key that moves the focus sets that, a pointer press clears it,
// and the window draws a focus frame while it is set.
class KeyboardFocus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged FINAL)

public:
    // The one instance, watching the application's events from its first use.
    static KeyboardFocus *instance();
    static KeyboardFocus *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    bool isShown() const { return m_shown; }
    static bool movesFocus(int qtKey);

Q_SIGNALS:
    void shownChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KeyboardFocus(QObject *parent);
    void setShown(bool shown);

    bool m_shown = false;
};
