#pragma once

#include <QPointer>
#include <QQuickItem>

class DecodedPicture;

// Draws a decoded picture stretched over the item, smoothly; nothing while it has none.
class PictureItem : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DecodedPicture *picture READ picture WRITE setPicture NOTIFY pictureChanged FINAL)

public:
    explicit PictureItem(QQuickItem *parent = nullptr);

    DecodedPicture *picture() const { return m_picture; }
    void setPicture(DecodedPicture *picture);

Q_SIGNALS:
    void pictureChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    void onPictureChanged();

    QPointer<DecodedPicture> m_picture;
    QMetaObject::Connection m_connection;
    bool m_newImage = true;
};
