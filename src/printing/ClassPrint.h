#pragma once
// Printing for the school's classes (panel picVunro(1), "列印班級繳費單或報名表"): the unpaid
// in-school bills of chosen classes or of chosen students of one class, printed as payment
// slips or registration forms, and for whole classes as a sign-off sheet or a registration
// confirmation sheet. The two sheets print the work table 班級報名清單報表用, which
// fillClassRegistrationTable rebuilds from the ticked classes just before they print.

#include "printing/CheckListModel.h"
#include "printing/PrintReport.h"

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

// The label of a student's trade in the work table, built from a 報檢職類 value v (5-character
// trade code, 2-character exemption text, optional subsidy text) and the trade's name:
// code + " " + name + exemption, then "【補助:" + subsidies + "】" when v has more.
QString confirmedTradeLabel(const QString& v, const QString& tradeName);

// Rebuilds 班級報名清單報表用 from the ticked class rows (row text 部別, sub-items 科, 年, 班;
// an empty 班 stands for the whole grade): emptied, then one row per crosstab row of each
// ticked class, its trade columns by position and 確定職類 the label of the student's trade.
// Raises db::DbError with a message for the operator when a trade code is no longer among
// 在校生報檢職類 or a class has more trades than the work table holds; the rows written until
// then stay. Returns the number of rows written.
qint64 fillClassRegistrationTable(const CheckList& classes);

// One class of the per-class list: its unpaid bills.
struct ClassBillCount {
    QString dept, subject, grade;
    QString cls;  // empty for a grade without classes
    QString bills;  // 班級未繳款人數 as it stands
};
// The classes of the department with unpaid bills, of one subject or, for "全部", of every
// subject; classes descending, then by subject and grade. Raises db::DbError.
QVector<ClassBillCount> unpaidClassBills(const QString& dept, const QString& subject);

// One unpaid bill of the per-person list.
struct PersonBill {
    QString studentNo, name, cancelcode;
    QString amount;  // 總金額 as it stands
};
// The unpaid bills of one class (cls) or of a grade without classes (nullopt), by student
// number, a student's bills by cancel code. Raises db::DbError.
QVector<PersonBill> unpaidPersonBills(const QString& dept, const QString& subject, const QString& grade,
                                      const std::optional<QString>& cls);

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
    std::array<CheckListView*, 2> lvVunroPrint{};  // 0: per person, 1: per class
    CheckRows<PersonBill>* personRows = nullptr;    // the rows of lvVunroPrint(0)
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
