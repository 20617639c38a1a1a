#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <type_traits>

// Field equality for the setters: an absent (null) text differs from the empty text.
template<class T>
inline bool tovSame(const T &a, const T &b)
{
    return a == b;
}
Q_ALWAYS_INLINE bool tovSame(const QString &a, const QString &b)
{
    return a.isNull() == b.isNull() && a == b;
}

// A list of objects as QML reads it: a list of values. This Qt's QML tools know no property
// of type QList<QObject *>, so lists meant for a page are declared as QVariantList.
template<class T>
inline QVariantList tovObjectValues(const QList<T *> &objects)
{
    QVariantList values;
    values.reserve(objects.size());
    for (T *object : objects)
        values.append(QVariant::fromValue<QObject *>(object));
    return values;
}

// One observable field of a record or setting: member, getter, setter and change signal.
// TOV_FIELD(QString, loginId, setLoginId) declares loginId(), setLoginId() and
// loginIdChanged(); an optional last argument is the member's initial value.
#define TOV_FIELD(Type, name, setter, ...)                                                         \
    Q_PROPERTY(Type name READ name WRITE setter NOTIFY name##Changed FINAL)                        \
public:                                                                                            \
    Type name() const { return m_##name; }                                                         \
    void setter(const std::type_identity_t<Type> &value)                                                               \
    {                                                                                              \
        if (tovSame(m_##name, value))                                                                     \
            return;                                                                                \
        m_##name = value;                                                                          \
        if (!signalsBlocked())                                                                     \
            Q_EMIT name##Changed();                                                                \
    }                                                                                              \
    Q_SIGNAL void name##Changed();                                                                 \
                                                                                                   \
private:                                                                                           \
    Type m_##name __VA_OPT__(= __VA_ARGS__);

// A read-only observable value that the class itself changes through setter().
#define TOV_READONLY(Type, name, setter, ...)                                                      \
    Q_PROPERTY(Type name READ name NOTIFY name##Changed FINAL)                                     \
public:                                                                                            \
    Type name() const { return m_##name; }                                                         \
    Q_SIGNAL void name##Changed();                                                                 \
                                                                                                   \
protected:                                                                                         \
    void setter(const std::type_identity_t<Type> &value)                                                               \
    {                                                                                              \
        if (tovSame(m_##name, value))                                                                     \
            return;                                                                                \
        m_##name = value;                                                                          \
        if (!signalsBlocked())                                                                     \
            Q_EMIT name##Changed();                                                                \
    }                                                                                              \
                                                                                                   \
private:                                                                                           \
    Type m_##name __VA_OPT__(= __VA_ARGS__);
