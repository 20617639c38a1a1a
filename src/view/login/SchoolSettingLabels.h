#pragma once

#include <QCoreApplication>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The fixed captions and prompts of the school's address page.
// A type of its own, so that the QML lint finds a page naming a text that is not there.
class SchoolSettingLabels
{
    Q_GADGET
    // Its texts are the view's, translated in the view's context.
    Q_DECLARE_TR_FUNCTIONS(SchoolSettingView)
    QML_VALUE_TYPE(schoolSettingLabels)
    Q_PROPERTY(QString address MEMBER address CONSTANT FINAL)
    Q_PROPERTY(QString addressPrompt MEMBER addressPrompt CONSTANT FINAL)
    Q_PROPERTY(QString hint MEMBER hint CONSTANT FINAL)
    Q_PROPERTY(QString checking MEMBER checking CONSTANT FINAL)
    Q_PROPERTY(QString save MEMBER save CONSTANT FINAL)
public:
    QString address = tr("学校地址");
    QString addressPrompt = tr("请输入学校提供的地址");
    QString hint = tr("请输入学校告诉您的地址，例如 https://school.example.cn。"
                      "保存前会先试着连接学校。");
    QString checking = tr("正在连接学校…");
    QString save = tr("保存");
};
