#pragma once
// The class registration panel picVunro(0) "班級報檢資料管理": the roster cascade down to one
// class, the class list lvVunroList (one row per student with the student's bill), and the
// actions on the ticked students: register them for one trade, clear their unpaid bills, and
// edit one student's bill in frmPersonFix. Every action finds the student of a row by the
// row's 身分證, never by cell text: a 學號 is unique only within a department.

#include "classgroup/ClassRegistration.h"
#include "printing/CheckListView.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace core {
class PanelHost;
}
namespace ui {
class InputBlock;
}
namespace registration {
struct PersonFixBill;
}

namespace classgroup {

// One row of the class list: the student (身分證, the key every action on the row uses, is
// never shown) and the texts of columns 2 to 7.
struct ClassListRow {
    QString idCard;     // 身分證
    QString studentNo;  // 學號, column 0
    QString name;       // 姓名, column 1
    QStringList bill;  // columns 2 to 7: 職類, 免試別, 免試年, 補助項目, 一般手工電銲細項, 應繳金額
    static constexpr int kBillColumns = 6;
};
using ClassList = printing::CheckRows<ClassListRow>;

class VunroPanel : public QWidget {
    Q_OBJECT
public:
    // host: the main window, for the status banner and the shared welding boxes' Click (may
    // be nullptr: then no banner is shown).
    explicit VunroPanel(core::PanelHost* host, QWidget* parent = nullptr);
    ~VunroPanel() override;

    QLabel* lblSub11 = nullptr;  // "班級報檢資料管理"
    QComboBox* cmbDepart = nullptr;
    QComboBox* cmbSub = nullptr;
    QComboBox* cmbGrade = nullptr;
    QLabel* lblClass = nullptr;
    QComboBox* cmbClass = nullptr;
    QLineEdit* txtVunroPRF = nullptr;
    QLabel* lblPRFName = nullptr;
    QComboBox* cmbVunroDstng = nullptr;
    QGroupBox* Frame5 = nullptr;
    std::array<QCheckBox*, 3> chk00400{};  // chk00400(3)..chk00400(5)
    QGroupBox* Frame6 = nullptr;
    std::array<QRadioButton*, 4> optDstngYearC{};
    QPushButton* cmdVunroClassPRF = nullptr;
    std::array<QPushButton*, 2> cmdSelectKind{};  // cmdSelectKind(0), cmdSelectKind(1)
    QLabel* Label5 = nullptr;
    QLabel* lblClassCount = nullptr;
    QCheckBox* chkVunroShow = nullptr;
    printing::CheckListView* lvVunroList = nullptr;  // over classList()
    QLabel* Label4 = nullptr;
    QPushButton* cmdVunro = nullptr;

    // What imgVunro(0) does to the panel: everything emptied, the departments listed.
    void reset();

    // The handlers (also run by code where the panel's steps say so).
    void cmbDepart_Click();
    void cmbSub_Click();
    void cmbGrade_Click();
    void cmbClass_Click();  // lists the chosen class (or grade)
    void chkVunroShow_Click();
    void txtVunroPRF_Change();
    void cmbVunroDstng_Click();
    void cmdVunroClassPRF_Click();
    void cmdVunro_Click();
    void lvVunroList_DblClick();

    // The rows of lvVunroList.
    ClassList* classList() const { return list_; }

    // Opens the bill edit dialog for the bill (replaceable for tests; by default frmPersonFix
    // on the main window).
    std::function<void(const registration::PersonFixBill& bill, QWidget* parent)> editBill;

private:
    void listClass();
    void refreshRow(int row);
    void setBillColumns(int row, const QStringList& columns);
    void sizeColumns();
    void clearYearOption(int i);
    void setBusy(bool busy, const QString& banner = {});

    // Runs the row loop of a run in one transaction. When it stops on a failed write (its final
    // commit included) the rows it wrote for (touched) are read again from the data file, and the
    // error travels on to the handler's box; a failed read there travels on in its place.
    void runRows(db::Connection& conn, const QVector<int>& touched,
                 const std::function<void(const FlushWrites& flush)>& loop);

    core::PanelHost* host_;
    ClassList* list_ = nullptr;
    std::unique_ptr<ui::InputBlock> inputBlock_;
};

}  // namespace classgroup
