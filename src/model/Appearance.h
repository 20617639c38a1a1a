#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// Light or dark: the system's preference, unless the parent forces one under 字体调整. The
// choice is the device's, kept in a small file of its own beside the store.
class Appearance : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)
    Q_PROPERTY(QStringList modeLabels READ modeLabels CONSTANT)
    Q_PROPERTY(QString caption READ caption CONSTANT)

public:
    enum Mode { FollowSystem = 0, Light = 1, Dark = 2 };
    Q_ENUM(Mode)

    static Appearance *instance();
    // The one instance, for every engine.
    static Appearance *create(QQmlEngine *, QJSEngine *);

    static QStringList modeLabels();
    static QString caption() { return tr("显示模式"); }

    int mode() const { return m_mode; }
    bool dark() const { return m_mode == Dark || (m_mode == FollowSystem && m_systemDark); }
    bool systemDark() const { return m_systemDark; }

    // Reads the choice kept in folder (follow the system when there is none); later choices
    // are written there.
    void load(const QString &folder);
    // The parent's choice; an unknown one follows the system. False when it could not be kept.
    Q_INVOKABLE bool setMode(int mode);
    // What the system prefers now.
    void setSystemDark(bool dark);

Q_SIGNALS:
    void modeChanged();
    void darkChanged();

private:
    // Only through instance(): this Qt's engines make their own of a type they can construct.
    explicit Appearance(QObject *parent = nullptr);
    void apply(int mode, bool systemDark);

    int m_mode = FollowSystem;
    bool m_systemDark = false;
    QString m_path;
};
