#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The fixed captions and prompts of the school's address page.
// A type of its own, so that the QML lint finds a page naming a text that is not there.
class SchoolSettingLabels
{
    Q_GADGET
    QML_VALUE_TYPE(schoolSettingLabels)
    Q_PROPERTY(QString address MEMBER address CONSTANT FINAL)
    Q_PROPERTY(QString addressPrompt MEMBER addressPrompt CONSTANT FINAL)
    Q_PROPERTY(QString hint MEMBER hint CONSTANT FINAL)
    Q_PROPERTY(QString checking MEMBER checking CONSTANT FINAL)
    Q_PROPERTY(QString save MEMBER save CONSTANT FINAL)
public:
    QString address = QStringLiteral("学校地址");
    QString addressPrompt = QStringLiteral("请输入学校提供的地址");
    QString hint = QStringLiteral("请输入学校告诉您的地址，例如 https://school.example.cn。"
                                  "保存前会先试着连接学校。");
    QString checking = QStringLiteral("正在连接学校…");
    QString save = QStringLiteral("保存");
};
