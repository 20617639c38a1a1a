#pragma once

#include "platform/navigation/PopUpContainer.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The general modal pop-up: a title and either a message with up to two buttons or a list
// of choices. It decides nothing: a button or choice with a callback goes back to the caller,
// which closes the pop-up; a button without one just closes it.
class AlertPopupView : public PopUpContainer
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("opened by its owner")
    TOV_FIELD(QString, titleInfo, setTitleInfo, QStringLiteral(""))
    TOV_FIELD(QString, shortInfo, setShortInfo, QStringLiteral(""))
    TOV_FIELD(QString, copyInfo, setCopyInfo, QStringLiteral(""))
    TOV_FIELD(bool, isHaveButton, setIsHaveButton, false)
    TOV_FIELD(QString, okLabel, setOkLabel, QStringLiteral(""))
    TOV_FIELD(QString, cancelLabel, setCancelLabel, QStringLiteral(""))
    Q_PROPERTY(QVariantList longInfoAC READ longInfoAC NOTIFY longInfoChanged FINAL)
    Q_PROPERTY(QString longLabelField READ longLabelField NOTIFY longInfoChanged FINAL)
    Q_PROPERTY(QStringList choiceLabels READ choiceLabels NOTIFY longInfoChanged FINAL)

public:
    using SelectedFn = std::function<void(const QVariant &)>;
    using OkFn = std::function<void(const QVariantList &)>;
    using CancelFn = std::function<void()>;

    explicit AlertPopupView(QObject *parent = nullptr);

    void setLongInfo(const QVariantList &choices, const QString &labelField, SelectedFn selected);
    void setReturnResult(const QString &okLabel, OkFn okCallBack = nullptr,
                         const QString &cancelLabel = QString(), CancelFn cancelCallBack = nullptr);

    QVariantList longInfoAC() const { return m_longInfoAC; }
    QString longLabelField() const { return m_longLabelField; }
    QStringList choiceLabels() const;
    QString labelOf(const QVariant &choice) const;

    Q_INVOKABLE void okTapped();
    Q_INVOKABLE void cancelTapped();
    Q_INVOKABLE void choiceTapped(int index);

Q_SIGNALS:
    void longInfoChanged();

private:
    QVariantList m_longInfoAC;
    QString m_longLabelField = QStringLiteral("");
    SelectedFn m_selectedResultFun;
    OkFn m_okResultCallBack;
    CancelFn m_cancelResultCallBack;
};
