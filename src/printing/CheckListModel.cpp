/*
 * Keeps one mark per row next to a row store that the derived CheckRows owns, and tells Qt views
 * about changes to both. The row count comes from the marks, so store and marks have to change
 * between the same begin and end notices or a view would ask for rows that are not there. The
 * number of ticked rows is kept up to date at each change, which lets anyChecked and checkedCount
 * answer without a scan.
 */
#include "printing/CheckListModel.h"

#include <algorithm>

namespace printing {

CheckListModel::CheckListModel(const QStringList& headers, QObject* parent) : ui::HeaderedTableModel(headers, parent) {}

// A valid parent has no rows because the table is flat.
int CheckListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(checked_.size()); }

QVariant CheckListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return text(index.row(), index.column());
    if (role == Qt::CheckStateRole && index.column() == 0)
        return checked_.at(index.row()) ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool CheckListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0 || index.row() >= rowCount())
        return false;
    // Only Qt::Checked ticks the row; a partially checked value clears it.
    setChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags CheckListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool CheckListModel::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || count < 1 || row < 0 || row + count > rowCount())
        return false;
    // Removing everything goes through clear, one model reset in place of a row removal notice.
    if (row == 0 && count == rowCount()) {
        clear();
        return true;
    }
    beginRemoveRows({}, row, row + count - 1);
    eraseStored(row, count);
    // The ticks must be counted before the marks are removed. With marks 1, 0, 1, 1 and rows 2 to
    // 3 going, the count drops from 3 to 1.
    checkedCount_ -= int(std::count(checked_.cbegin() + row, checked_.cbegin() + row + count, char(1)));
    checked_.remove(row, count);
    endRemoveRows();
    return true;
}

void CheckListModel::setHeaders(const QStringList& headers) {
    // With the same number of columns a header notice is enough and the view keeps its state; a
    // different number changes the table's shape and needs a reset. The marks survive either way.
    if (headers.size() == this->headers().size()) {
        replaceHeaders(headers);
        emit headerDataChanged(Qt::Horizontal, 0, int(headers.size()) - 1);
        return;
    }
    beginResetModel();
    replaceHeaders(headers);
    endResetModel();
}

bool CheckListModel::isChecked(int row) const { return checked_.at(row) != 0; }

void CheckListModel::setChecked(int row, bool checked) {
    // Leaving when the mark already stands keeps checkedCount_ right: ticking a ticked row again
    // would otherwise count it twice.
    if (row < 0 || row >= rowCount() || (checked_.at(row) != 0) == checked)
        return;
    checked_[row] = checked ? 1 : 0;
    checkedCount_ += checked ? 1 : -1;
    const QModelIndex i = index(row, 0);
    emit dataChanged(i, i, {Qt::CheckStateRole});
}

void CheckListModel::setAllChecked(bool checked) {
    const int n = rowCount();
    if (n == 0)
        return;
    checked_.fill(checked ? 1 : 0);
    checkedCount_ = checked ? n : 0;
    emit dataChanged(index(0, 0), index(n - 1, 0), {Qt::CheckStateRole});
}

void CheckListModel::clear() {
    beginResetModel();
    clearStored();
    checked_.clear();
    checkedCount_ = 0;
    endResetModel();
}

CheckList CheckListModel::checkList() const {
    CheckList out;
    const int n = rowCount();
    // The headers decide how many texts are taken from each row, so the column function must
    // answer for that many columns.
    const int columns = columnCount();
    out.reserve(n);
    for (int r = 0; r < n; ++r) {
        ListRow row;
        row.checked = isChecked(r);
        row.columns.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.columns << text(r, c);
        out.push_back(std::move(row));
    }
    return out;
}

// Sends no notice itself; the caller wraps it in a model reset, as setRows does. The fill also
// resizes the marks to the new row count.
void CheckListModel::marksReset(int rows) {
    checked_.fill(0, rows);
    checkedCount_ = 0;
}

// New rows arrive unticked, so checkedCount_ stays as it is.
void CheckListModel::marksAppended(int rows) { checked_.insert(checked_.size(), rows, 0); }

}  // namespace printing
