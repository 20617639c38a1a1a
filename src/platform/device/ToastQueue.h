#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The toasts of the desktop: shown one after another in the app's own window, each for
// about two seconds.
class ToastQueue : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the window's toast queue")
    Q_PROPERTY(QString current READ current NOTIFY currentChanged FINAL)
    Q_PROPERTY(bool showing READ showing NOTIFY currentChanged FINAL)

public:
    static constexpr int kDurationMs = 2000;
    explicit ToastQueue(QObject *parent = nullptr);

    QString current() const { return m_current; }
    bool showing() const { return m_showing; }
    QStringList pending() const { return m_pending; }

    void show(const QString &text);
    Q_INVOKABLE void next(); // the timer's slot: the shown toast ends

Q_SIGNALS:
    void currentChanged();

private:
    QTimer m_timer;
    QString m_current;
    bool m_showing = false;
    QStringList m_pending;
};
