#pragma once

#include "platform/navigation/View.h"

#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class SettingInfoVO;
#include "vo/UserSharedVO.h"

// One row of the More tab's menu.
class MoreMenuRow : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a row of the More tab")
    Q_PROPERTY(QString label MEMBER label CONSTANT FINAL)
    Q_PROPERTY(QUrl icon MEMBER icon CONSTANT FINAL)
public:
    MoreMenuRow(const QString &l, const QUrl &i, QObject *parent) : QObject(parent), label(l), icon(i) {}
    QString label;
    QUrl icon;
};

// The More tab's root: a menu of seven rows to the account, reminder, font-size, feedback,
// update, about and sign-out.
class MoreMainView : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its navigator")
    Q_PROPERTY(QVariantList list READ listValues CONSTANT FINAL)
    Q_PROPERTY(QUrl decorator READ decorator CONSTANT FINAL)

public:
    enum Row { Account, Reminders, FontSize, Feedback, Update, About, SignOut };
    Q_ENUM(Row)

    explicit MoreMainView(QObject *parent = nullptr);

    QList<QObject *> list() const { return m_list; }
    QVariantList listValues() const { return tovObjectValues(m_list); }
    QUrl decorator() const;
    UserSharedVO *user() const { return m_user; }
    // The default remind contents, installed when nothing was restored.
    QList<SettingInfoVO *> ac() const { return m_ac; }

    // Acts on every tap, the selected row's too.
    Q_INVOKABLE void rowTapped(int row);

protected:
    void onData(const QVariant &data) override;
    void onCreated() override;

private:
    QPointer<UserSharedVO> m_user;
    QList<QObject *> m_list;
    QList<SettingInfoVO *> m_ac;
};
