#pragma once
// The registration statistics dialog: per trade, the registrations and the reconciled ones,
// split by special identity and exemption type, and the four statistics reports.

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace payments {

class frmSum : public QDialog {
    Q_OBJECT
public:
    explicit frmSum(QWidget* parent = nullptr);

    // The load: rebuilds 報檢總統計表 and fills the lists. False when there is no registration
    // (the message is shown; the dialog must not be shown). Raises db::DbError.
    bool load();

    // Lists the rows of the SELECT, which carry the columns of 報檢總統計表.
    void ShowLvData(const QString& sql);

    void cmdDo_Click(qint16 index);

    // The status text and the report of each report button.
    static QString statusText(int index);
    static QString reportName(int index);

    std::array<QLabel*, 15> lblSub{};  // only lblSub(0) and lblSub(14) exist
    QTreeWidget* lvShowSum = nullptr;
    QTreeWidget* lvCancelShow = nullptr;
    std::array<QPushButton*, 4> cmdDo{};
    QWidget* picPrint = nullptr;
    QLabel* lblPrint = nullptr;

protected:
    // Keeps the printing banner in the middle of the dialog at any size.
    void resizeEvent(QResizeEvent* event) override;
};

// menuSum: opens the dialog modally over parent, unless the load finds no registration or
// fails (its message shown).
void showSum(QWidget* parent = nullptr);

}  // namespace payments
