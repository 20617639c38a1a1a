#pragma once

#include "platform/Record.h"

#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class MsgBlog;

// One post row: what the row shows, derived from its post each time a post is assigned.
class MBlogListIRenderer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *data READ dataObject WRITE setDataObject NOTIFY dataChanged)
    TOV_READONLY(bool, gridVisible, setGridVisible, false)
    TOV_READONLY(int, gridRows, setGridRows, 0)
    TOV_READONLY(int, gridHeight, setGridHeight, 0)
    TOV_READONLY(QStringList, thumbnails, setThumbnails)
    TOV_READONLY(QUrl, sourceIcon, setSourceIcon)
    TOV_READONLY(int, infoFontSize, setInfoFontSize, 16)
    TOV_READONLY(QString, timeText, setTimeText)

public:
    static constexpr int kRowHeight = 135;

    // Two pictures to a row.
    static int rowsFor(int pictures) { return (pictures + 1) / 2; }
    static QUrl sourceIconFor(int sourceType);

    explicit MBlogListIRenderer(QObject *parent = nullptr);

    MsgBlog *msgBlog() const { return m_data; }
    QObject *dataObject() const;
    void setDataObject(QObject *data);
    void setData(MsgBlog *blog);

Q_SIGNALS:
    void dataChanged();

private:
    void derive();

    QPointer<MsgBlog> m_data;
};
