#pragma once

#include <QImage>
#include <QObject>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

// A picture as decoded for the screen: its pixels and the part of the whole picture they
// show, as fractions of its width and height (0, 0, 1, 1 for all of it).
class DecodedPicture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a picture loader")
    Q_PROPERTY(bool ready READ isReady NOTIFY changed FINAL)
    Q_PROPERTY(QRectF part READ part NOTIFY changed FINAL)
    Q_PROPERTY(QSize pixelSize READ pixelSize NOTIFY changed FINAL)

public:
    using QObject::QObject;

    QImage image() const { return m_image; }
    QRectF part() const { return m_part; }
    bool isReady() const { return !m_image.isNull(); }
    QSize pixelSize() const { return m_image.size(); }

    void set(const QImage &image, const QRectF &part)
    {
        m_image = image;
        m_part = part;
        Q_EMIT changed();
    }
    void clear()
    {
        if (m_image.isNull())
            return;
        m_image = QImage();
        m_part = QRectF();
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();

private:
    QImage m_image;
    QRectF m_part;
};
