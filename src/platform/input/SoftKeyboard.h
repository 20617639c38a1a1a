#pragma once

#include <QObject>

// The soft keyboard's notices: about to show, shown, gone. On a device they follow the input
// method's visibility; tests (and a platform that reports the keyboard itself) raise them
// through the notify functions.
class SoftKeyboard : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged FINAL)

public:
    static SoftKeyboard *instance();

    bool isVisible() const { return m_visible; }

    void notifyActivating();
    void notifyActivated();
    void notifyDeactivated();

Q_SIGNALS:
    void activating();
    void activated();
    void deactivated();
    void visibleChanged();

private:
    explicit SoftKeyboard(QObject *parent = nullptr);
    void followInputMethod();

    bool m_visible = false;
};
