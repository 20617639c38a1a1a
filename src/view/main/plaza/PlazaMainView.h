#pragma once

#include "platform/navigation/View.h"

#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class UserSharedVO;

// The plaza tab's root: a static picture, an action-bar image without action, and the tab
// menu. It asks nothing of the server.
class PlazaMainView : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its navigator")
    Q_PROPERTY(QUrl picture READ picture CONSTANT FINAL)

public:
    explicit PlazaMainView(QObject *parent = nullptr);

    QUrl picture() const;
    UserSharedVO *user() const { return m_user; }

protected:
    void onData(const QVariant &data) override;

private:
    QPointer<UserSharedVO> m_user;
};
