#pragma once

#include "platform/Record.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariantList>

// Small records for the codec tests: every field kind the app's records use.
class Picture : public QObject
{
    Q_OBJECT
    TOV_FIELD(int, id, setId, 0)
    TOV_FIELD(QString, link, setLink)

public:
    Q_INVOKABLE explicit Picture(QObject *parent = nullptr) : QObject(parent) {}
};

class Post : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("transient", "thumbs")
    TOV_FIELD(int, id, setId, 0)
    TOV_FIELD(QString, text, setText)
    TOV_FIELD(QDateTime, sent, setSent)
    TOV_FIELD(bool, hidden, setHidden, false)
    TOV_FIELD(double, score, setScore, 0)
    TOV_FIELD(QStringList, names, setNames)
    TOV_FIELD(QStringList, thumbs, setThumbs)
    TOV_FIELD(QVariantList, pictures, setPictures)
    TOV_FIELD(int, level, setLevel, 1)

public:
    Q_INVOKABLE explicit Post(QObject *parent = nullptr) : QObject(parent) {}
};

class Mark : public QObject
{
    Q_OBJECT
    TOV_FIELD(int, id, setId, 0)
    Q_PROPERTY(Post *post READ post WRITE setPost NOTIFY postChanged)

public:
    Q_INVOKABLE explicit Mark(QObject *parent = nullptr) : QObject(parent) {}
    Post *post() const { return m_post; }
    void setPost(Post *post)
    {
        if (m_post == post)
            return;
        m_post = post;
        Q_EMIT postChanged();
    }
    Q_SIGNAL void postChanged();

private:
    Post *m_post = nullptr;
};

// Fields that start out other than null, zero or empty: a reply's null or zero must still
// reach them.
class Draft : public QObject
{
    Q_OBJECT
    TOV_FIELD(QString, note, setNote, QStringLiteral("draft"))
    TOV_FIELD(QStringList, tags, setTags, {QStringLiteral("new")})
    TOV_FIELD(QVariantList, items, setItems, {1})
    TOV_FIELD(bool, shown, setShown, true)
    TOV_FIELD(double, weight, setWeight, 1.5)
    TOV_FIELD(QDateTime, due, setDue, QDateTime::fromMSecsSinceEpoch(86400000, Qt::UTC))

public:
    Q_INVOKABLE explicit Draft(QObject *parent = nullptr) : QObject(parent) {}
};

// No invokable constructor: the codec cannot make it.
class Unmakeable : public QObject
{
    Q_OBJECT
    TOV_FIELD(int, id, setId, 0)

public:
    explicit Unmakeable(QObject *parent = nullptr) : QObject(parent) {}
};
