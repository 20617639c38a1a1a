#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class MsgBlog;

// Find in what is loaded: the rows of a post list narrowed to one kind of post and to those
// whose text holds the search words. The list underneath keeps every row and goes on paging;
// this only chooses which of them show.
class PostFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of its list")
    // 0: every kind; otherwise the sourceType shown (1 notices, 2 homework, 3 exams, 4 messages).
    Q_PROPERTY(int kind READ kind WRITE setKind NOTIFY kindChanged FINAL)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged FINAL)
    // A kind or search words narrow the list.
    Q_PROPERTY(bool isFiltering READ isFiltering NOTIFY filteringChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
    Q_PROPERTY(QStringList kindLabels READ kindLabels CONSTANT FINAL)
    Q_PROPERTY(QString searchPrompt READ searchPrompt CONSTANT FINAL)
    Q_PROPERTY(QString kindPrompt READ kindPrompt CONSTANT FINAL)
    Q_PROPERTY(QString loadMoreText READ loadMoreText CONSTANT FINAL)
    Q_PROPERTY(QString noMatchText READ noMatchText CONSTANT FINAL)

public:
    static constexpr int kKinds = 4;

    explicit PostFilterModel(QObject *parent = nullptr);

    // The kind's word for a post's sourceType; empty for a type outside the four.
    static QString kindName(int sourceType);
    static QStringList kindLabels();
    static QString searchPrompt() { return tr("搜索已加载的消息"); }
    static QString noMatchText() { return tr("没有符合条件的消息"); }
    static QString kindPrompt() { return tr("按类别筛选"); }
    // While narrowed the list may not scroll: a button under it pages on.
    static QString loadMoreText() { return tr("加载更多"); }

    int kind() const { return m_kind; }
    // A kind outside 0 to 4 shows every kind.
    Q_INVOKABLE void setKind(int kind);
    QString searchText() const { return m_searchText; }
    Q_INVOKABLE void setSearchText(const QString &text);
    Q_INVOKABLE void clearFilter();
    bool isFiltering() const { return m_kind != 0 || !m_words.isEmpty(); }
    int count() const { return rowCount(); }

    // The row underneath a shown row; -1 for none.
    Q_INVOKABLE int sourceRow(int shownRow) const;
    MsgBlog *postAt(int shownRow) const;

Q_SIGNALS:
    void kindChanged();
    void searchTextChanged();
    void filteringChanged();
    void countChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    void refilter(bool wasFiltering);

    int m_kind = 0;
    QString m_searchText;
    QStringList m_words; // every one must be in the text
};
