/*
 * Supplies two tables, the post office lines and the paid bills, each from a vector whose order is
 * the row order. Replacing a whole vector resets the model, while smaller changes are announced as
 * a row insert, a row removal or a data change, so that attached views keep step. The column
 * numbers in each data() must match the order of the texts in its headers().
 */
#include "payments/PayListModels.h"

#include <QColor>

namespace payments {

// ---- the post office list ----

PostOfficeListModel::PostOfficeListModel(QObject* parent) : ui::HeaderedTableModel(headers(), parent) {}

QStringList PostOfficeListModel::headers() {
    return {QStringLiteral("銷帳編號流水碼"), QStringLiteral("繳款日期"), QStringLiteral("繳款金額"),
            QStringLiteral("繳款地點"), QStringLiteral("銷帳結果")};
}

void PostOfficeListModel::setLines(const QVector<PostOfficeLine>& lines) {
    beginResetModel();
    lines_ = lines;
    endResetModel();
}

void PostOfficeListModel::resultsChanged() {
    // Without lines the last row would be -1, and the changed range would have no valid lower
    // corner.
    if (lines_.isEmpty())
        return;
    // The colour follows the result, so every column of a row may change.
    emit dataChanged(index(0, 0), index(int(lines_.size()) - 1, columnCount() - 1),
                     {Qt::DisplayRole, Qt::ForegroundRole});
}

// The table is flat: a valid parent is a cell, and cells have no child rows.
int PostOfficeListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(lines_.size()); }

QVariant PostOfficeListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= lines_.size())
        return {};
    const PostOfficeLine& l = lines_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0: return l.key;
        case 1: return l.payDate;
        case 2: return l.amountText;
        case 3: return l.place;
        case 4: return l.result;
        default: return {};
        }
    // The match is on the exact text, so it must follow any change of that wording; other results
    // leave the colour to the view.
    case Qt::ForegroundRole:
        // The lines that found no bill stand out in a long list.
        return l.result == u"銷帳失敗" ? QVariant(QColor(Qt::red)) : QVariant();
    default: return {};
    }
}

// ---- the paid list ----

PaidListModel::PaidListModel(QObject* parent) : ui::HeaderedTableModel(headers(), parent) {}

QStringList PaidListModel::headers() {
    return {QStringLiteral("部別"), QStringLiteral("科別"),     QStringLiteral("年級"),    QStringLiteral("班別"),
            QStringLiteral("姓名"), QStringLiteral("銷帳日期"), QStringLiteral("銷帳編號")};
}

void PaidListModel::setRows(const QVector<PaidRow>& rows) {
    beginResetModel();
    rows_ = rows;
    endResetModel();
}

void PaidListModel::append(const PaidRow& row) {
    const int at = int(rows_.size());
    // The new row's number is the old size, so with 3 rows it is row 3; it must be announced
    // before rows_ grows.
    beginInsertRows({}, at, at);
    rows_.append(row);
    endInsertRows();
}

void PaidListModel::removeAt(int row) {
    // A row outside the list is ignored, since announcing the removal of a missing row would break
    // the model's contract with its views.
    if (row < 0 || row >= rows_.size())
        return;
    beginRemoveRows({}, row, row);
    rows_.removeAt(row);
    endRemoveRows();
}

int PaidListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant PaidListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size() || role != Qt::DisplayRole)
        return {};
    const PaidRow& r = rows_.at(index.row());
    switch (index.column()) {
    case 0: return r.dept;
    case 1: return r.subject;
    case 2: return r.grade;
    case 3: return r.cls;
    case 4: return r.name;
    case 5: return r.payDate;
    case 6: return r.code;
    default: return {};
    }
}

}  // namespace payments
