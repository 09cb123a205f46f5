#pragma once
// The two long lists of the payment group as models over the rows the rules return: the post
// office file's lines (lvPayList) and the paid list (lvPayReport). The views show what the
// rows hold; the panels read the rows, never the views' text.

#include "payments/PaymentEntry.h"
#include "payments/PostOfficeFile.h"
#include "platform/ui/TableModel.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

namespace payments {

// lvPayList: one row per PostOfficeLine (銷帳編號流水碼, 繳款日期, 繳款金額, 繳款地點, 銷帳結果);
// a line that found no bill ("銷帳失敗") is shown in red.
class PostOfficeListModel : public ui::HeaderedTableModel {
    Q_OBJECT
public:
    explicit PostOfficeListModel(QObject* parent = nullptr);

    // The lines shown; the model keeps a copy that results() updates.
    void setLines(const QVector<PostOfficeLine>& lines);
    const QVector<PostOfficeLine>& lines() const { return lines_; }
    QVector<PostOfficeLine>& lines() { return lines_; }
    // The result column was filled in (after a run).
    void resultsChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    static QStringList headers();

private:
    QVector<PostOfficeLine> lines_;
};

// lvPayReport: one row per PaidRow (部別, 科別, 年級, 班別, 姓名, 銷帳日期, 銷帳編號).
class PaidListModel : public ui::HeaderedTableModel {
    Q_OBJECT
public:
    explicit PaidListModel(QObject* parent = nullptr);

    void setRows(const QVector<PaidRow>& rows);
    void append(const PaidRow& row);
    void removeAt(int row);
    const QVector<PaidRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    static QStringList headers();

private:
    QVector<PaidRow> rows_;
};

}  // namespace payments
