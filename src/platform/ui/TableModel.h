#pragma once
// The part every read-only list model shares: a fixed row of column headers, one column each,
// and no tree below the rows. A model adds its rows (rowCount) and what each cell shows (data).

#include <QAbstractTableModel>
#include <QStringList>

namespace ui {

class HeaderedTableModel : public QAbstractTableModel {
public:
    HeaderedTableModel(QStringList headers, QObject* parent)
        : QAbstractTableModel(parent), headers_(std::move(headers)) {}

    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(headers_.size());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return headers_.value(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    const QStringList& headers() const { return headers_; }

protected:
    // For a model whose columns change (the caller resets the model or tells the views).
    void replaceHeaders(QStringList headers) { headers_ = std::move(headers); }

private:
    QStringList headers_;
};

}  // namespace ui
