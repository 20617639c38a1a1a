#pragma once

#include "platform/collections/RecordListModel.h"
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The comment list of the panel. Comments come in one page, so the end of a scroll does
// nothing.
class CommentListComponent : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the comment panel")
    Q_PROPERTY(RecordListModel *dataProvider READ dataProvider NOTIFY dataProviderChanged FINAL)

public:
    explicit CommentListComponent(QObject *parent = nullptr) : QObject(parent) {}

    RecordListModel *dataProvider() const { return m_dataProvider.data(); }
    void setDataProvider(RecordListModel *model);

Q_SIGNALS:
    void dataProviderChanged();

private:
    QPointer<RecordListModel> m_dataProvider;
};
