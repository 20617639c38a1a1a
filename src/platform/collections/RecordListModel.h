#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace amf {
class RecordGraph;
}

// A list of records for a ListView: one role, "record", the QObject itself. Records decoded
// from a reply stay with their reply's graph, of which each row holds a share; other records
// without an owner (or still owned by their pending call) come under the list. Records that
// leave it are ended once nothing on screen needs them and no other list holds them.
class RecordListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("filled by its owner")
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Roles { RecordRole = Qt::UserRole + 1 };

    explicit RecordListModel(QObject *parent = nullptr);
    ~RecordListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_records.size()); }
    Q_INVOKABLE QObject *get(int index) const;
    QList<QObject *> records() const { return m_records; }
    template<class T>
    T *at(int index) const
    {
        return qobject_cast<T *>(get(index));
    }

    void append(QObject *record);
    void append(const QList<QObject *> &records);
    void insert(int position, QObject *record);
    void replaceAll(const QList<QObject *> &records);
    void clear() { replaceAll({}); }

Q_SIGNALS:
    void countChanged();

private:
    // The graph whose share the row now holds, if any.
    amf::RecordGraph *adopt(QObject *record);
    void release(const QList<QObject *> &records, const QList<amf::RecordGraph *> &graphs);
    QList<QObject *> m_records;
    QList<amf::RecordGraph *> m_graphs; // per row: the graph it holds a share of, or null

};
