#pragma once

#include "records/vault_contents.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rows of the item list: the entries that VaultContents::visibleEntries yields for the query and the
// filter, in stored order. A new query, filter or contents moves the rows by inserting and removing only
// those that come and go, so the list keeps the delegates of the rows that stay. Past the last row that the
// list view has a delegate for, the rows that differ go as one block and the new ones come as one: a view
// pays for every run of rows it is told about, and thousands of scattered runs cost it far more than the
// filtering.
class VisibleEntries : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by PanelState.")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    // The ListView that shows the rows; without one every row moves on its own.
    Q_PROPERTY(QQuickItem* view READ view WRITE setView)

public:
    enum Role { IdRole = Qt::UserRole + 1, TitleRole, SubtitleRole };

    using QAbstractListModel::QAbstractListModel;

    // New contents, or none; the model keeps a copy, which shares their entries. Rows of entries with the
    // same id in both keep their place and have their data updated.
    void setContents(const VaultContents* contents, std::string_view query, const CategoryFilter& filter);
    // Another query or filter over the same contents.
    void setSelection(std::string_view query, const CategoryFilter& filter);

    // The entry of the first row; null when there is none.
    const VaultEntry* first() const;

    QQuickItem* view() const { return view_; }
    void setView(QQuickItem* view) { view_ = view; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    std::vector<int> visibleRows(std::string_view query, const CategoryFilter& filter) const;
    // Moves from the rows `previous` (indices into the current contents; -1 for an entry that is gone) to
    // `target`. Inserts and removes runs of rows when the entries both have in common keep their order;
    // resets otherwise.
    void moveTo(std::vector<int> previous, std::vector<int> target);
    // How many of the current rows, from the first, the view may have delegates for.
    std::size_t rowsWithDelegates() const;
    // Moves the rows still to be visited, from `pending_[visited]` on, to `target` from `placed` on: keeps
    // the rows that both begin and end with, removes the others as one block and inserts the new ones as
    // one.
    void replaceRest(std::size_t visited, const std::vector<int>& target, std::size_t placed);
    bool sameOrder(const std::vector<int>& previous, const std::vector<int>& target,
                   const std::vector<char>& inPrevious, const std::vector<char>& inTarget) const;
    // The index into the contents of the entry shown at `row`; -1 for an entry that is gone.
    int entryAt(int row) const;

    QPointer<QQuickItem> view_;
    // A copy, which shares the entries: the rows are found again in new contents by their ids.
    std::optional<VaultContents> contents_;
    // The rows. While they move, `rows_` holds the rows already in place and `pending_` from `pendingStart_`
    // on the rows still to be visited, in the order of the previous rows.
    std::vector<int> rows_;
    std::vector<int> pending_;
    std::size_t pendingStart_ = 0;
};
