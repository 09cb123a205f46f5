#pragma once
// The check-box lists of the print panels: a table model over the rows a rule returned, each
// row with its check mark, shown in a list view that carries the control's name. Ticking or
// clearing every row is one pass over the marks and one change notice, however long the list;
// the panels read the rows and marks from the model, never from the cells' text.

#include "platform/ui/TableModel.h"
#include "printing/PrintReport.h"

#include <QStringList>
#include <QVector>
#include <functional>
#include <utility>

namespace printing {

// The marks and the Qt side of a check list (its headers those of the shared base); the rows
// belong to CheckRows. Its view is CheckListView.
class CheckListModel : public ui::HeaderedTableModel {
    Q_OBJECT
public:
    explicit CheckListModel(const QStringList& headers, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Removing rows removes their marks with them (a cascade empties the list this way).
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

    void setHeaders(const QStringList& headers);

    bool isChecked(int row) const;
    void setChecked(int row, bool checked);
    // Every row ticked (or cleared) at once.
    void setAllChecked(bool checked);
    bool anyChecked() const { return checkedCount_ > 0; }
    int checkedCount() const { return checkedCount_; }

    // Every row removed.
    void clear();

    // The text of a cell: column 0 is the row text, column i sub-item i.
    virtual QString text(int row, int column) const = 0;
    // The rows as the print dispatcher reads them: the mark and the columns' texts.
    CheckList checkList() const;

protected:
    // For CheckRows: the row store changes inside these, the marks follow.
    virtual int storedRows() const = 0;
    virtual void eraseStored(int row, int count) = 0;
    virtual void clearStored() = 0;
    void marksReset(int rows);  // every row unticked
    void marksAppended(int rows);

private:
    QVector<char> checked_;
    int checkedCount_ = 0;
};

// A check list over rows of type Row; columns(row, i) gives the text of column i.
template <class Row>
class CheckRows final : public CheckListModel {
public:
    using Columns = std::function<QString(const Row&, int)>;

    CheckRows(const QStringList& headers, Columns columns, QObject* parent = nullptr)
        : CheckListModel(headers, parent), columns_(std::move(columns)) {}

    // The list becomes these rows, none ticked.
    void setRows(QVector<Row> rows) {
        beginResetModel();
        rows_ = std::move(rows);
        marksReset(int(rows_.size()));
        endResetModel();
    }
    // The rows are added after those the list holds, not ticked.
    void appendRows(const QVector<Row>& rows) {
        if (rows.isEmpty())
            return;
        beginInsertRows({}, int(rows_.size()), int(rows_.size() + rows.size()) - 1);
        rows_ += rows;
        marksAppended(int(rows.size()));
        endInsertRows();
    }
    // One row replaced in place; its mark stays.
    void setRow(int i, Row row) {
        rows_[i] = std::move(row);
        emit dataChanged(index(i, 0), index(i, columnCount() - 1));
    }

    const Row& row(int i) const { return rows_.at(i); }
    const QVector<Row>& rows() const { return rows_; }
    // The ticked rows, in list order.
    QVector<Row> checkedRows() const {
        QVector<Row> out;
        out.reserve(checkedCount());
        for (int i = 0; i < int(rows_.size()); ++i)
            if (isChecked(i))
                out.push_back(rows_.at(i));
        return out;
    }

    QString text(int row, int column) const override { return columns_(rows_.at(row), column); }

protected:
    int storedRows() const override { return int(rows_.size()); }
    void eraseStored(int row, int count) override { rows_.remove(row, count); }
    void clearStored() override { rows_.clear(); }

private:
    Columns columns_;
    QVector<Row> rows_;
};

}  // namespace printing
