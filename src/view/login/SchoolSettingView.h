#pragma once

#include "platform/navigation/View.h"
#include "view/login/SchoolSettingLabels.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class UserSharedVO;

// The school's address: the parent types the address that the school gave, the view checks
// that it is a web address and that a school's service answers there, and only then points
// the app's endpoints and the sign-in record at it and has the store written.
class SchoolSettingView : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its navigator")
    TOV_FIELD(QString, txt_address, setTxt_address, QStringLiteral(""))
    // A check is on its way; the address may not be sent again until it answers.
    TOV_FIELD(bool, isChecking, setIsChecking, false)
    Q_PROPERTY(SchoolSettingLabels labels READ labels CONSTANT FINAL)

public:
    static QString kEmpty() { return tr("请输入学校的地址"); }
    static QString kNoScheme() { return tr("学校地址应以 http:// 或 https:// 开头"); }
    static QString kMalformed() { return tr("学校地址的格式不对，请按学校给的地址输入"); }
    static QString kSaved() { return tr("学校地址已保存"); }

    explicit SchoolSettingView(QObject *parent = nullptr);

    // The installation's root (scheme://host[:port]) of a typed address, or a null text with
    // the reason in *refusal. Blanks around the address are dropped; the school may give the
    // root or its main endpoint.
    static QString rootOf(const QString &typed, QString *refusal);

    UserSharedVO *userSharedVO() const { return m_userSharedVO; }
    SchoolSettingLabels labels() const { return {}; }

    Q_INVOKABLE void save();

protected:
    void onData(const QVariant &data) override;
    void onActivated() override;

private:
    void apply(const QString &root);

    QPointer<UserSharedVO> m_userSharedVO;
};
