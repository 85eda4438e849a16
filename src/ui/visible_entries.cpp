/*
 * Keeps the list's rows in step with the contents, query and filter, telling the view about small
 * moves instead of a reset where it can. Both entry points express the old rows as indices into
 * the current contents, compute the new ones and pass the two to one routine that emits the row
 * signals. While it runs, the rows are split between two vectors; the count and the data lookup
 * read both, so a view that asks between two signals gets an answer matching what it has been told
 * so far.
 */
#include "visible_entries.h"

#include "entry_presentation.h"

#include <span>
#include <unordered_map>

void VisibleEntries::setContents(const VaultContents* contents, std::string_view query,
                                 const CategoryFilter& filter)
{
    std::vector<int> previous;
    // With equal entries the old indices still point at the same items, so the search by id is
    // skipped.
    if (contents && contents_ && contents->entries() == contents_->entries()) {
        previous = rows_;
    } else if (!rows_.empty()) {
        // The keys are views into the new contents' ids, which outlive this map. Should an id
        // occur twice, emplace keeps the first index.
        std::unordered_map<std::string_view, int> indexOf;
        if (contents) {
            indexOf.reserve(contents->entries().size());
            for (std::size_t i = 0; i < contents->entries().size(); ++i) {
                indexOf.emplace(contents->entries()[i].id, static_cast<int>(i));
            }
        }
        previous.reserve(rows_.size());
        for (const int row : rows_) {
            // rows_ still refers to the old contents here, so this translation has to finish
            // before contents_ is replaced below.
            const auto found = indexOf.find(contents_->entries()[static_cast<std::size_t>(row)].id);
            previous.push_back(found == indexOf.end() ? -1 : found->second);
        }
    }

    contents_.reset();
    if (contents) {
        contents_ = *contents;
    }
    moveTo(std::move(previous), visibleRows(query, filter));
    if (!rows_.empty()) {
        // The moves announce only rows that come or go. A kept row may have a new title or
        // subtitle, so the whole range is reported as changed.
        emit dataChanged(index(0), index(static_cast<int>(rows_.size()) - 1));
    }
}

void VisibleEntries::setSelection(std::string_view query, const CategoryFilter& filter)
{
    moveTo(rows_, visibleRows(query, filter));
}

std::vector<int> VisibleEntries::visibleRows(std::string_view query, const CategoryFilter& filter) const
{
    std::vector<int> rows;
    if (!contents_) {
        return rows;
    }
    const std::vector<std::size_t> visible = contents_->visibleEntries(query, filter);
    rows.reserve(visible.size());
    for (const std::size_t entry : visible) {
        rows.push_back(static_cast<int>(entry));
    }
    return rows;
}

// Example: from {0, 1, 3} to {1, 2, 3}, with no view set, row 0 is removed, entry 1 stays, entry 2
// is inserted at row 1 and entry 3 stays.
void VisibleEntries::moveTo(std::vector<int> previous, std::vector<int> target)
{
    const int oldCount = rowCount();
    const std::size_t entryCount = contents_ ? contents_->entries().size() : 0;
    std::vector<char> inPrevious(entryCount, 0);
    std::vector<char> inTarget(entryCount, 0);
    for (const int entry : previous) {
        if (entry >= 0) {
            inPrevious[static_cast<std::size_t>(entry)] = 1;
        }
    }
    for (const int entry : target) {
        inTarget[static_cast<std::size_t>(entry)] = 1;
    }

    // Runs of inserts and removals cannot express two kept entries changing places, so that case
    // resets the model.
    if (!sameOrder(previous, target, inPrevious, inTarget)) {
        beginResetModel();
        rows_ = std::move(target);
        endResetModel();
    } else {
        // This reads the current row count and the view's delegates, so it must come before rows_
        // is emptied.
        const std::size_t exactRows = rowsWithDelegates();
        rows_.clear();
        rows_.reserve(target.size());
        // From here the count is the placed rows plus the pending ones. It starts at the old count
        // and may change only between a begin call and its matching end call.
        pending_ = std::move(previous);
        pendingStart_ = 0;
        const auto kept = [&](std::size_t i) { return pending_[i] >= 0 && inTarget[pending_[i]]; };
        const auto added = [&](std::size_t j) { return !inPrevious[target[j]]; };
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < pending_.size() || j < target.size()) {
            const int first = static_cast<int>(rows_.size());
            if (i >= exactRows) {
                replaceRest(i, target, j);
                break;
            }
            if (i < pending_.size() && !kept(i)) {
                std::size_t end = i;
                while (end < pending_.size() && !kept(end)) {
                    ++end;
                }
                beginRemoveRows({}, first, first + static_cast<int>(end - i) - 1);
                // The removed run leaves the count here, after beginRemoveRows and before
                // endRemoveRows, as Qt requires.
                pendingStart_ = i = end;
                endRemoveRows();
            } else if (j < target.size() && added(j)) {
                std::size_t end = j;
                while (end < target.size() && added(end)) {
                    ++end;
                }
                beginInsertRows({}, first, first + static_cast<int>(end - j) - 1);
                rows_.insert(rows_.end(), target.begin() + static_cast<std::ptrdiff_t>(j),
                             target.begin() + static_cast<std::ptrdiff_t>(end));
                j = end;
                endInsertRows();
            } else {
                // The same entry in both: it stays in its place.
                rows_.push_back(target[j++]);
                // One row moves from the pending side to the placed side, so the count is
                // unchanged and no signal is due.
                pendingStart_ = ++i;
            }
        }
        pending_.clear();
        pendingStart_ = 0;
    }
    if (rowCount() != oldCount) {
        emit countChanged();
    }
}

// Example: with {4, 5, 6, 9} left to visit and {4, 7, 8, 9} left to place, head and tail are both
// 1, so two rows are removed as one block and two inserted. A gone entry, -1, equals no target row
// and so falls in the removed block.
void VisibleEntries::replaceRest(std::size_t visited, const std::vector<int>& target, std::size_t placed)
{
    const auto oldRows = std::span(pending_).subspan(visited);
    const auto newRows = std::span(target).subspan(placed);
    const std::size_t common = std::min(oldRows.size(), newRows.size());
    std::size_t head = 0;
    while (head < common && oldRows[head] == newRows[head]) {
        ++head;
    }
    std::size_t tail = 0;
    // Limiting the tail to what the head left over keeps a row from being counted at both ends.
    while (tail < common - head && oldRows[oldRows.size() - 1 - tail] == newRows[newRows.size() - 1 - tail]) {
        ++tail;
    }
    rows_.insert(rows_.end(), newRows.begin(), newRows.begin() + static_cast<std::ptrdiff_t>(head));
    pendingStart_ = visited + head;
    const int first = static_cast<int>(rows_.size());
    const std::size_t removed = oldRows.size() - head - tail;
    if (removed > 0) {
        beginRemoveRows({}, first, first + static_cast<int>(removed) - 1);
        pendingStart_ += removed;
        endRemoveRows();
    }
    const auto inserted = newRows.subspan(head, newRows.size() - head - tail);
    if (!inserted.empty()) {
        beginInsertRows({}, first, first + static_cast<int>(inserted.size()) - 1);
        rows_.insert(rows_.end(), inserted.begin(), inserted.end());
        endInsertRows();
    }
    // The shared tail passes from pending to placed without a signal, as the count stays the same.
    rows_.insert(rows_.end(), newRows.end() - static_cast<std::ptrdiff_t>(tail), newRows.end());
    pendingStart_ = pending_.size();
}

std::size_t VisibleEntries::rowsWithDelegates() const
{
    const auto all = static_cast<std::size_t>(rowCount());
    if (!view_) {
        return all;
    }
    // From the row in the middle of the view down through the rows the view has delegates for, which
    // reach through its cache buffer below the visible area. Content coordinates, as indexAt takes them.
    const qreal middle = view_->property("contentY").toReal() + view_->height() / 2;
    int last = -1;
    if (!QMetaObject::invokeMethod(view_, "indexAt", Q_RETURN_ARG(int, last), Q_ARG(qreal, 0),
                                   Q_ARG(qreal, middle)) ||
        last < 0) {
        // The rows end above the middle of the view, or it is not a list view.
        return all;
    }
    QQuickItem* next = nullptr;
    // itemAtIndex gives null for a row without a delegate, which ends the walk.
    while (QMetaObject::invokeMethod(view_, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, next),
                                     Q_ARG(int, last + 1)) &&
           next) {
        ++last;
    }
    // The view keeps the delegate of its current row wherever that is.
    const int current = view_->property("currentIndex").toInt();
    // Adding 1 turns the last index into a count: with last 11 and a current row of 40 the result
    // is 41, capped at the number of rows. A current index of -1 has no effect.
    return std::min(all, static_cast<std::size_t>(std::max(last, current)) + 1);
}

// Walks both lists once, skipping entries that only one of them has. For {2, 5} against {5, 2},
// entry 2 meets 5, which is in both lists, so the order differs.
bool VisibleEntries::sameOrder(const std::vector<int>& previous, const std::vector<int>& target,
                               const std::vector<char>& inPrevious, const std::vector<char>& inTarget) const
{
    std::size_t j = 0;
    for (const int entry : previous) {
        if (entry < 0 || !inTarget[entry]) {
            continue;
        }
        while (j < target.size() && !inPrevious[target[j]]) {
            ++j;
        }
        if (j == target.size() || target[j] != entry) {
            return false;
        }
        ++j;
    }
    return true;
}

int VisibleEntries::entryAt(int row) const
{
    const auto position = static_cast<std::size_t>(row);
    // In the example of moveTo, once entry 1 is placed, rows_ has one row and pendingStart_ is 2,
    // so row 1 reads pending_[2], which is entry 3.
    return position < rows_.size() ? rows_[position] : pending_[pendingStart_ + position - rows_.size()];
}

const VaultEntry* VisibleEntries::first() const
{
    return rows_.empty() ? nullptr : &contents_->entries()[static_cast<std::size_t>(rows_.front())];
}

int VisibleEntries::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid()) {
        return 0;
    }
    return static_cast<int>(rows_.size() + (pending_.size() - pendingStart_));
}

QVariant VisibleEntries::data(const QModelIndex& index, int role) const
{
    // checkIndex bounds the row by rowCount, which entryAt relies on because it does no range
    // check of its own.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const int entryIndex = entryAt(index.row());
    // A view may ask for a row whose entry is gone before its removal has been announced; it gets
    // an empty value.
    if (entryIndex < 0) {
        return {};
    }
    const VaultEntry& entry = contents_->entries()[static_cast<std::size_t>(entryIndex)];
    switch (role) {
    case IdRole:
        return QString::fromStdString(entry.id);
    case Qt::DisplayRole:
    case TitleRole:
        return QString::fromStdString(entry.content.title);
    case SubtitleRole:
        return EntryPresentation::subtitle(entry);
    default:
        return {};
    }
}

QHash<int, QByteArray> VisibleEntries::roleNames() const
{
    return {{IdRole, "entryId"}, {TitleRole, "title"}, {SubtitleRole, "subtitle"}};
}
