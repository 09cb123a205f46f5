/*
 * Builds the panel that lists unpaid class bills either per class or per student and sends the
 * ticked rows to PrintReport. Choosing a mode swaps the two lists and refills the departments;
 * each later choice feeds the next combo until a list can be filled, which is at the subject in
 * class mode and at the class, or a grade without classes, in person mode. The handlers learn the
 * mode from perPerson(), so the mode combo itself is the shared state. reset() reuses modeClick()
 * and uses the host's message flag to keep that call silent.
 */
#include "printing/ClassPrint.h"

#include "core/cascade/Cascade.h"
#include "core/mainwindow/PanelHost.h"
#include "core/modComm.h"
#include "platform/Error.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Widgets.h"
#include "printing/PanelWidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace printing {

// The two mode texts are also the key to the mode: perPerson() compares the combo's current text
// with perPersonModeText(), so the combo items and that comparison must keep using the same
// functions.
QString perClassModeText() { return QStringLiteral("以班為單位列印"); }
QString perPersonModeText() { return QStringLiteral("以個人為單位列印"); }
QString noClassBillText() { return QStringLiteral("目前沒有可列印之繳款單（可能尚未設定報檢資料或已全數銷帳完畢）！"); }

namespace {

QStringList personHeaders() {
    return {QStringLiteral("學號"), QStringLiteral("姓名"), QStringLiteral("帳單編號"), QStringLiteral("應繳費金額")};
}

QStringList classHeaders() {
    return {QStringLiteral("部別"), QStringLiteral("科別"), QStringLiteral("年"), QStringLiteral("班"),
            QStringLiteral("班級帳單筆數")};
}

// The class sheets' work table rebuilt for the ticked classes. A class it cannot hold is told
// as the rebuild's other failures are: after "本次操作未能完成！", since the sheet the operator
// asked for does not print.
void rebuildClassTable(const CheckList& classes) {
    // Just a Refusal is reworded here; any other exception passes unchanged to the guard around
    // the button's action.
    try {
        fillClassRegistrationTable(core::DBConn(), classes);
    } catch (const platform::Refusal& refusal) {
        throw platform::Refusal(failedOperationText() + QStringLiteral("\n") + refusal.message());
    }
}

}  // namespace

// The flag comes as a function that yields a reference, so each use reads or writes the host's
// present value instead of a copy taken now. An empty function is allowed: showNoDataMsg() then
// gives 0 and reset() skips its writes.
ClassPrintPanel::ClassPrintPanel(std::function<qint16&()> flag, QWidget* parent)
    : QWidget(parent), flag_(std::move(flag)) {
    setObjectName(core::panels::ClassPrint);

    auto* heading = ui::heading(this, {}, QStringLiteral("列印班級繳費單或報名表"));

    cmbVunroPrint = ui::combo(this, QStringLiteral("cmbVunroPrint"), 0);
    cmbVunroPrint->addItems({perClassModeText(), perPersonModeText()});
    // Without a selection the current text is empty, so perPerson() is false and the panel behaves
    // as in class mode.
    cmbVunroPrint->setCurrentIndex(-1);
    cmbVunroPrintDepart = ui::combo(this, QStringLiteral("cmbVunroPrintDepart"), 0);
    cmbVunroPrintSub = ui::combo(this, QStringLiteral("cmbVunroPrintSub"), 0);
    cmbPrintGrade = ui::combo(this, QStringLiteral("cmbPrintGrade"), 0);
    cmbPrintClass = ui::combo(this, QStringLiteral("cmbPrintClass"), 0);

    auto* modeLabel = ui::buddyLabel(this, QStringLiteral("查詢類別："), cmbVunroPrint);
    auto* departLabel = ui::buddyLabel(this, QStringLiteral("部別："), cmbVunroPrintDepart);
    auto* subLabel = ui::buddyLabel(this, QStringLiteral("科別："), cmbVunroPrintSub);
    lblPrintGrade = ui::label(this, QStringLiteral("lblPrintGrade"), QStringLiteral("年級："), cmbPrintGrade);
    lblPrintClass = ui::label(this, QStringLiteral("lblPrintClass"), QStringLiteral("班級："), cmbPrintClass);

    // The case numbers must follow the order of personHeaders(); the default branch serves the
    // last column, the amount.
    personRows = new CheckRows<PersonBill>(personHeaders(), [](const PersonBill& r, int column) {
        switch (column) {
        case 0: return r.studentNo;
        case 1: return r.name;
        case 2: return r.cancelcode;
        default: return r.amount;
        }
    });
    // The same pairing holds with classHeaders(), where the default branch gives the number of
    // bills.
    classRows = new CheckRows<ClassBillCount>(classHeaders(), [](const ClassBillCount& r, int column) {
        switch (column) {
        case 0: return r.dept;
        case 1: return r.subject;
        case 2: return r.grade;
        case 3: return r.cls;
        default: return r.bills;
        }
    });
    lvVunroPrint[0] = new CheckListView(QStringLiteral("lvVunroPrint(0)"), personRows, this);
    lvVunroPrint[1] = new CheckListView(QStringLiteral("lvVunroPrint(1)"), classRows, this);

    lblPrintCount = ui::label(this, QStringLiteral("lblPrintCount"), QStringLiteral("共找到 0 筆可列印帳單資料"));

    // The order of the captions must match the cases in payClick(): 0 slips, 1 sign-off sheet, 2
    // registration forms, 3 confirmation sheet.
    ui::buttonArray(this, QStringLiteral("cmdVunroPay"),
                    {QStringLiteral("列印選取之繳費單"), QStringLiteral("列印選取班級簽收單"),
                     QStringLiteral("列印報名表"), QStringLiteral("列印報名確認單")},
                    cmdVunroPay, [this](int i) { payClick(i); });

    auto* grid = new QGridLayout;
    grid->addWidget(modeLabel, 0, 0);
    grid->addWidget(cmbVunroPrint, 0, 1);
    grid->addWidget(departLabel, 0, 2);
    grid->addWidget(cmbVunroPrintDepart, 0, 3);
    grid->addWidget(subLabel, 0, 4);
    grid->addWidget(cmbVunroPrintSub, 0, 5);
    grid->addWidget(lblPrintGrade, 1, 2);
    grid->addWidget(cmbPrintGrade, 1, 3);
    grid->addWidget(lblPrintClass, 1, 4);
    grid->addWidget(cmbPrintClass, 1, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);

    auto* status = new QHBoxLayout;
    status->addWidget(lblPrintCount);
    status->addStretch(1);
    status->addWidget(new QLabel(QStringLiteral("僅列印未繳款資料"), this));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : cmdVunroPay)
        buttons->addWidget(b);

    auto* v = new QVBoxLayout(this);
    v->addWidget(heading);
    v->addLayout(grid);
    // Both lists sit in the same column with the same stretch. One of them is hidden at a time, so
    // the other gets the whole space.
    v->addWidget(lvVunroPrint[1], 1);
    v->addWidget(lvVunroPrint[0], 1);
    v->addLayout(status);
    v->addLayout(buttons);

    // The cascade levels answer the operator's choice; code that fills or empties them runs none.
    connect(cmbVunroPrint, &QComboBox::activated, this, [this] { modeClick(); });
    connect(cmbVunroPrintDepart, &QComboBox::activated, this, [this] { departmentClick(); });
    connect(cmbVunroPrintSub, &QComboBox::activated, this, [this] { subjectClick(); });
    connect(cmbPrintGrade, &QComboBox::activated, this, [this] { gradeClick(); });
    connect(cmbPrintClass, &QComboBox::activated, this, [this] { classClick(); });

    // Until a mode is chosen the panel shows the per-class layout.
    lblPrintGrade->hide();
    cmbPrintGrade->hide();
    lblPrintClass->hide();
    cmbPrintClass->hide();
    lvVunroPrint[0]->hide();
}

// Without a flag the answer is 0, which suppresses the message about missing bills.
qint16 ClassPrintPanel::showNoDataMsg() const { return flag_ ? flag_() : qint16(0); }

bool ClassPrintPanel::perPerson() const { return cmbVunroPrint->currentText() == perPersonModeText(); }

void ClassPrintPanel::modeClick() {
    guardedPanel(
        [this] {
            // Rows and count of the former mode go first, so that nothing ticked there can be
            // printed under the new mode.
            lblPrintCount->setText(QStringLiteral("共找到 0 筆可列印帳單資料"));
            personRows->clear();
            classRows->clear();
            const bool person = perPerson();
            lblPrintGrade->setVisible(person);
            cmbPrintGrade->setVisible(person);
            lblPrintClass->setVisible(person);
            cmbPrintClass->setVisible(person);
            // The sign-off and confirmation sheets cover whole classes, so their buttons disappear
            // in person mode. Buttons 0 and 2 serve both modes.
            cmdVunroPay[1]->setVisible(!person);
            cmdVunroPay[3]->setVisible(!person);
            lvVunroPrint[0]->setVisible(person);
            lvVunroPrint[1]->setVisible(!person);
            if (person)
                personRows->setHeaders(personHeaders());
            else
                classRows->setHeaders(classHeaders());

            emptyCombos({cmbPrintClass, cmbPrintGrade, cmbVunroPrintSub, cmbVunroPrintDepart});
            fillCombo(cmbVunroPrintDepart, classBillDepartments(core::DBConn()));
            // An empty department combo means there is nothing to print. The flag decides whether
            // the operator hears of it: reset() holds it at 0 during its own call, while a choice
            // in the combo normally meets the 1 that reset() left behind.
            if (cmbVunroPrintDepart->count() == 0 && showNoDataMsg() != 0)
                ui::prompter().message(noClassBillText());
        },
        ui::ErrorTitle);
}

void ClassPrintPanel::departmentClick() {
    guardedPanel(
        [this] {
            const CascadeQuery q = classBillSubjects(cmbVunroPrintDepart->currentText());
            core::FillSubCombo(core::DBConn(), cmbVunroPrintSub, cmbPrintGrade, cmbPrintClass, lvVunroPrint[1],
                               perPerson() ? 0 : 1, q.sql, q.params);
        },
        ui::ErrorTitle);
}

void ClassPrintPanel::subjectClick() {
    guardedPanel(
        [this] {
            const QString subject = cmbVunroPrintSub->currentText();
            // Class mode ends the cascade here, since grade and class are columns of the list and
            // not further choices. The count label shows the number of rows in the list, not the
            // sum of their bills column.
            if (!perPerson()) {
                classRows->clear();
                classRows->setRows(unpaidClassBills(core::DBConn(), cmbVunroPrintDepart->currentText(), subject));
                lblPrintCount->setText(QStringLiteral("共找到 ") + QString::number(classRows->rowCount()) +
                                       QStringLiteral(" 筆可列印帳單資料"));
                return;
            }
            // A grade without classes may have left the class label and combo hidden. They must be
            // back before the next grade is chosen, because gradeClick() and classClick() read
            // that hidden state.
            lblPrintGrade->show();
            cmbPrintGrade->show();
            lblPrintClass->show();
            cmbPrintClass->show();
            const CascadeQuery q = classBillGrades(cmbVunroPrintDepart->currentText(), subject);
            core::FillGradeCombo(core::DBConn(), cmbPrintGrade, cmbPrintClass, lvVunroPrint[0], 0, q.sql, q.params);
        },
        ui::ErrorTitle);
}

void ClassPrintPanel::gradeClick() {
    guardedPanel(
        [this] {
            // The list keeps its rows until a class is chosen (or the grade turns out to have none).
            const CascadeQuery q = classBillClasses(cmbVunroPrintDepart->currentText(), cmbVunroPrintSub->currentText(),
                                                    cmbPrintGrade->currentText());
            core::FillClassCombo(core::DBConn(), cmbPrintClass, nullptr, 0, q.sql, q.params, nullptr, lblPrintClass);
            // A hidden class label marks a grade without classes, so no further choice will come
            // and the students are listed at once. isHidden() reports an explicit hide;
            // isVisible() would also be false while the panel itself is not on screen.
            if (lblPrintClass->isHidden())
                classClick();
        },
        ui::ErrorTitle);
}

void ClassPrintPanel::classClick() {
    guardedPanel(
        [this] {
            // The old rows go before the query runs, so a failing query cannot leave students of
            // another class under the new choice.
            personRows->clear();
            // For a grade without classes no class is passed at all, which keeps that case apart
            // from a class whose text is empty.
            const std::optional<QString> cls =
                cmbPrintClass->isHidden() ? std::nullopt : std::optional<QString>(cmbPrintClass->currentText());
            personRows->setRows(unpaidPersonBills(core::DBConn(), cmbVunroPrintDepart->currentText(),
                                                  cmbVunroPrintSub->currentText(), cmbPrintGrade->currentText(), cls));
            lblPrintCount->setText(QStringLiteral("共找到 ") + QString::number(personRows->rowCount()) +
                                   QStringLiteral(" 筆可列印之繳費單資料"));
        },
        ui::ErrorTitle);
}

void ClassPrintPanel::payClick(int index) {
    const bool person = perPerson();
    // The two models are different CheckRows types, so the conditional needs one side cast to
    // their common base. The reference avoids a copy and stays good because the panel keeps both
    // models.
    const CheckListModel& list = person ? static_cast<const CheckListModel&>(*personRows) : *classRows;
    // With nothing ticked the click has no effect and shows no message.
    if (!list.anyChecked())
        return;
    guardedPanel(
        [&] {
            // The mode picks the print kind for the two shared buttons: button 0 prints "V" for
            // students and "VC" for classes, button 2 "VPaper" and "VCPaper".
            switch (index) {
            case 0: PrintReport(core::DBConn(), list, person ? QStringLiteral("V") : QStringLiteral("VC")); break;
            case 2:
                PrintReport(core::DBConn(), list, person ? QStringLiteral("VPaper") : QStringLiteral("VCPaper"));
                break;
            case 1:
            case 3:
                // Both sheets print from the work table, so it must be rebuilt for the ticked
                // classes first. If the rebuild throws, PrintReport is not reached and no sheet
                // with the former classes comes out.
                rebuildClassTable(list.checkList());
                PrintReport(core::DBConn(), list, index == 1 ? QStringLiteral("VCL") : QStringLiteral("VCLPaper"));
                break;
            default: break;
            }
        },
        ui::ErrorTitle);
}

void ClassPrintPanel::reset() {
    emptyCombos({cmbVunroPrintDepart, cmbVunroPrintSub, cmbPrintGrade, cmbPrintClass});
    personRows->clear();
    classRows->clear();
    if (flag_)
        flag_() = 0;
    {
        // The index changes without signals, since modeClick() is called directly below. With no
        // selection it sets up the class layout and loads the departments.
        const QSignalBlocker block(cmbVunroPrint);
        cmbVunroPrint->setCurrentIndex(-1);
    }
    modeClick();
    // Raised again so that a later mode choice by the operator does report an empty department
    // list.
    if (flag_)
        flag_() = 1;
}

void installClassPrintPanel(core::PanelHost& host) {
    // The lambda keeps a pointer to the host and follows it at each use of the flag, so the host
    // must live as long as the panel may call it.
    core::PanelHost* h = &host;
    auto* panel = new ClassPrintPanel([h]() -> qint16& { return h->ShowNoDataMsg(); });
    host.installPanel(core::panels::ClassPrint, panel, [panel] { panel->reset(); });
}

}  // namespace printing
