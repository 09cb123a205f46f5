#pragma once
// The trades and fees dialog: the list of 在校生報檢職類, the entry boxes, add, edit (by a
// double-click on the list or by typing an existing code), delete and the trade list report.

#include "admin/TradeRules.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace admin {

class frmPRFSet : public QDialog {
    Q_OBJECT
public:
    explicit frmPRFSet(QWidget* parent = nullptr);

    // Refills the list from the table, in code order.
    void ShowData();
    // Empties the boxes but the code box, back to add mode.
    void RestTxt();

    // The event handlers, as the controls run them.
    void txtPRF_Change();
    void chkPRFMoney_Click();
    void lvListPRF_DblClick();
    void cmdEdit_Click(int index);

    bool inEditMode() const;
    // The entry as the boxes hold it.
    TradeEntry entry() const;

    static QString printStatusText();  // "在校生報檢資料列印中，請稍候．．．．"
    static QString reportName();       // "12在校生可報檢職類清單"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadRow(QTreeWidgetItem* row);
    void enterEditMode();
    void setFeeBoxUsable(bool usable);
    QTreeWidgetItem* findCode(const QString& code) const;

    TradeRules rules_;
    qint16 LoadingTrade = 0;

    QLineEdit* txtPRF = nullptr;
    QLineEdit* txtPRFName = nullptr;
    QLineEdit* txtPRFMoney = nullptr;
    QCheckBox* chkPRFMoney = nullptr;
    std::array<QCheckBox*, 2> chkFree{};
    QLineEdit* txtLastYear = nullptr;
    QTreeWidget* lvListPRF = nullptr;
    std::array<QPushButton*, 4> cmdEdit{};
    QWidget* picPrint = nullptr;
    QLabel* lblPrint = nullptr;
};

// Opens the dialog modally over parent (menuPRF).
void showPRFSet(QWidget* parent = nullptr);

}  // namespace admin
