#pragma once
// Printing for the school's classes (panel picVunro(1), "列印班級繳費單或報名表"): the unpaid
// in-school bills of chosen classes or of chosen students of one class, printed as payment
// slips or registration forms, and for whole classes as a sign-off sheet or a registration
// confirmation sheet. What it lists, and the work table that the two sheets print, are
// ClassBills' rules.

#include "printing/CheckListView.h"
#include "printing/ClassBills.h"
#include "printing/PanelPrint.h"

#include <QString>
#include <QVector>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace core {
class PanelHost;
}

namespace printing {

// The texts of the mode combo cmbVunroPrint, in their order.
QString perClassModeText();   // "以班為單位列印"
QString perPersonModeText();  // "以個人為單位列印"

// The box shown when no class has an unpaid bill.
QString noClassBillText();  // "目前沒有可列印之繳款單（可能尚未設定報檢資料或已全數銷帳完畢）！"

// The panel. Widgets carry their names as objectName.
class ClassPrintPanel : public QWidget {
    Q_OBJECT
public:
    // flag: the main window's ShowNoDataMsg.
    explicit ClassPrintPanel(std::function<qint16&()> flag, QWidget* parent = nullptr);

    QComboBox* cmbVunroPrint = nullptr;
    QComboBox* cmbVunroPrintDepart = nullptr;
    QComboBox* cmbVunroPrintSub = nullptr;
    QComboBox* cmbPrintGrade = nullptr;
    QComboBox* cmbPrintClass = nullptr;
    QLabel* lblPrintGrade = nullptr;
    QLabel* lblPrintClass = nullptr;
    std::array<CheckListView*, 2> lvVunroPrint{};    // 0: per person, 1: per class
    CheckRows<PersonBill>* personRows = nullptr;     // the rows of lvVunroPrint(0)
    CheckRows<ClassBillCount>* classRows = nullptr;  // the rows of lvVunroPrint(1)
    QLabel* lblPrintCount = nullptr;
    std::array<QPushButton*, 4> cmdVunroPay{};

    // The Clicks.
    void modeClick();
    void departmentClick();
    void subjectClick();
    void gradeClick();
    void classClick();
    void payClick(int index);

    bool perPerson() const;

    // Opening the panel from imgVunro(1) (the switcher brings it to the front): the cascade
    // combos and both lists emptied, ShowNoDataMsg 0, the mode combo without a selection (its
    // Click runs, silently), ShowNoDataMsg 1.
    void reset();

private:
    qint16 showNoDataMsg() const;
    std::function<qint16&()> flag_;
};

// Installs picVunro(1) in the main window with its reset: the class group's switcher brings it
// to the front and runs host.resetPanel(core::panels::ClassPrint).
void installClassPrintPanel(core::PanelHost& host);

}  // namespace printing
