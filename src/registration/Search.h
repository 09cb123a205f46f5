#pragma once
// picPerson(1), the search for an unpaid individual bill to change or delete, over the search
// rules of BillSearch.h.

#include "platform/ui/TableModel.h"
#include "registration/BillSearch.h"

#include <QAbstractTableModel>
#include <QString>
#include <QVector>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace registration {

struct PersonFixBill;

// lvFixSearch's rows: the bills the search rule returned, in its order, as 銷帳編號, 身分證號,
// 姓名, 應繳金額. The panel reads a row's bill from here, never from the view's text.
class FixListModel : public ui::HeaderedTableModel {
    Q_OBJECT
public:
    explicit FixListModel(QObject* parent = nullptr);

    void setRows(QVector<FixRow> rows);
    const QVector<FixRow>& rows() const { return rows_; }
    const FixRow& row(int i) const { return rows_.at(i); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    static QStringList headers();

private:
    QVector<FixRow> rows_;
};

// picPerson(1): lists the unpaid individual bills; a double-click edits one in frmPersonFix,
// "刪除繳費單" deletes the selected one after two questions.
class SearchPanel : public QWidget {
    Q_OBJECT
public:
    explicit SearchPanel(QWidget* parent = nullptr);

    QComboBox* cmbFixFind = nullptr;
    QLineEdit* txtFixSearch = nullptr;
    QPushButton* cmdFixSearch = nullptr;
    QTreeView* lvFixSearch = nullptr;  // over fixList()
    QLabel* lblFixSearch = nullptr;
    QPushButton* cmdFixPersonDel = nullptr;

    // What opening the panel does: empty the condition, kind "身分證號", search, focus.
    void open();

    void cmdFixSearch_Click();
    void lvFixSearch_DblClick();
    void cmdFixPersonDel_Click();

    // The rows of lvFixSearch.
    FixListModel* fixList() const { return list_; }

    // Shows the bill edit dialog modally for the bill (frmPersonFix).
    std::function<void(const PersonFixBill& bill, QWidget* parent)> editBill;

private:
    // The row the operator chose (the first when none is current); nothing when the list is empty.
    std::optional<FixRow> selectedRow() const;

    FixListModel* list_ = nullptr;
};

}  // namespace registration
