/*
 * Drives a department, subject, grade and class cascade that ends in a tickable class list, and
 * prints blank forms for the ticked classes. Each combo handler turns the current combo texts into
 * a query and hands it to a core filler for the level below; the class handler loads the list
 * itself. Choosing a higher level again means walking down again, because the list is filled only
 * at the class level. Printing copies the ticked rows into the work table first and starts the
 * report only when that succeeded.
 */
#include "printing/BlankFormsPanel.h"

#include "core/cascade/AllChoice.h"
#include "core/cascade/Cascade.h"
#include "core/mainwindow/PanelHost.h"
#include "core/modComm.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"
#include "printing/PanelPrint.h"
#include "printing/PanelWidgets.h"
#include "printing/SlipSearch.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace printing {

BlankFormsPanel::BlankFormsPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(core::panels::ClassBlankForms);

    auto* heading = ui::heading(this, {}, QStringLiteral("列印班級報檢調表(空白報名總表)"));

    cmbSpaceDepart = ui::combo(this, QStringLiteral("cmbSpaceDepart"));
    cmbSpaceSub = ui::combo(this, QStringLiteral("cmbSpaceSub"));
    cmbSpaceGrade = ui::combo(this, QStringLiteral("cmbSpaceGrade"));
    cmbSpaceClass = ui::combo(this, QStringLiteral("cmbSpaceClass"));
    lblSpaceClass = ui::label(this, QStringLiteral("lblSpaceClass"), QStringLiteral("班級："), cmbSpaceClass);

    // The model is created without a parent here; the CheckListView constructor below makes itself
    // the parent. The lambda must answer in the order of the four headers, and its default branch
    // serves column 3, the class.
    spaceRows = new CheckRows<RosterClass>({QStringLiteral("部別"), QStringLiteral("科別"), QStringLiteral("年級"),
                                            QStringLiteral("班別")},
                                           [](const RosterClass& r, int column) {
                                               switch (column) {
                                               case 0: return r.dept;
                                               case 1: return r.subject;
                                               case 2: return r.grade;
                                               default: return r.cls;
                                               }
                                           });
    lvPrintSpace = new CheckListView(QStringLiteral("lvPrintSpace"), spaceRows, this);

    // The button numbers 2 and 3 sit at array positions 0 and 1, which is how the layout below
    // addresses them.
    cmdSelectKind = {makeSelectKindButton(2, spaceRows, this), makeSelectKindButton(3, spaceRows, this)};
    // cmdPrintSpace_Click picks the report by button index, so these two captions must stay in
    // this order.
    ui::buttonArray(this, QStringLiteral("cmdPrintSpace"),
                    {QStringLiteral("列印選取班級之報名總表(報名時)"),
                     QStringLiteral("列印選取班級之報名調查表(報名前)")},
                    cmdPrintSpace, [this](int i) { cmdPrintSpace_Click(i); });

    QGridLayout* grid = cascadeRow(cmbSpaceDepart, cmbSpaceSub, cmbSpaceGrade, lblSpaceClass, cmbSpaceClass, this);

    auto* select = new QHBoxLayout;
    select->addStretch(1);
    select->addWidget(cmdSelectKind[0]);
    select->addWidget(cmdSelectKind[1]);
    auto* prints = new QHBoxLayout;
    prints->addWidget(cmdPrintSpace[0]);
    prints->addWidget(cmdPrintSpace[1]);

    auto* v = new QVBoxLayout(this);
    v->addWidget(heading);
    v->addLayout(grid);
    v->addWidget(lvPrintSpace, 1);
    v->addLayout(select);
    v->addLayout(prints);

    // QComboBox emits activated only when the user picks an entry, not when code fills a combo or
    // sets its index, so reset and the fillers do not set off these handlers.
    connectGuarded(cmbSpaceDepart, &QComboBox::activated, this, &BlankFormsPanel::cmbSpaceDepart_Click);
    connectGuarded(cmbSpaceSub, &QComboBox::activated, this, &BlankFormsPanel::cmbSpaceSub_Click);
    connectGuarded(cmbSpaceGrade, &QComboBox::activated, this, &BlankFormsPanel::cmbSpaceGrade_Click);
    connectGuarded(cmbSpaceClass, &QComboBox::activated, this, &BlankFormsPanel::cmbSpaceClass_Click);
}

void BlankFormsPanel::reset() {
    spaceRows->clear();
    emptyCombos({cmbSpaceDepart, cmbSpaceSub, cmbSpaceGrade, cmbSpaceClass});
    // An earlier grade choice may have left the class combo and its label hidden, so both are
    // brought back before a new cascade starts.
    cmbSpaceClass->show();
    lblSpaceClass->show();
    {
        // Adding the first item to an empty combo makes it current and emits index signals. The
        // blocker keeps that quiet, and index -1 then leaves the subject unchosen although one
        // entry is on offer.
        const QSignalBlocker block(cmbSpaceSub);
        cmbSpaceSub->addItem(core::AllChoice);
        cmbSpaceSub->setCurrentIndex(-1);
    }
    fillCombo(cmbSpaceDepart, rosterDepartments(core::DBConn()));
}

// The filler also receives the lower combos and the list, because their contents belong to the
// previous department.
void BlankFormsPanel::cmbSpaceDepart_Click() {
    const CascadeQuery q = rosterSubjects(cmbSpaceDepart->currentText());
    core::FillSubCombo(core::DBConn(), cmbSpaceSub, cmbSpaceGrade, cmbSpaceClass, lvPrintSpace, 1, q.sql, q.params);
}

void BlankFormsPanel::cmbSpaceSub_Click() {
    const CascadeQuery q = rosterGrades(cmbSpaceDepart->currentText(), cmbSpaceSub->currentText());
    core::FillGradeCombo(core::DBConn(), cmbSpaceGrade, cmbSpaceClass, lvPrintSpace, 1, q.sql, q.params);
}

void BlankFormsPanel::cmbSpaceGrade_Click() {
    const CascadeQuery q =
        rosterClassChoices(cmbSpaceDepart->currentText(), cmbSpaceSub->currentText(), cmbSpaceGrade->currentText());
    core::FillClassCombo(core::DBConn(), cmbSpaceClass, lvPrintSpace, 1, q.sql, q.params, nullptr, lblSpaceClass);
    // A hidden class combo can never be activated by the user, so the last step is run from here;
    // without this call the list would stay empty for such a grade. isHidden is used because it
    // tells whether the combo itself was hidden, while isVisible is also false whenever the panel
    // is not showing.
    if (cmbSpaceClass->isHidden())
        cmbSpaceClass_Click();
}

void BlankFormsPanel::cmbSpaceClass_Click() {
    spaceRows->clear();
    // A hidden combo passes nullopt, which is different from passing an empty class name: it says
    // that no class was chosen at all.
    const std::optional<QString> cls =
        cmbSpaceClass->isHidden() ? std::nullopt : std::optional<QString>(cmbSpaceClass->currentText());
    spaceRows->setRows(rosterClasses(core::DBConn(), cmbSpaceDepart->currentText(), cmbSpaceSub->currentText(),
                                     cmbSpaceGrade->currentText(), cls));
}

void BlankFormsPanel::cmdPrintSpace_Click(int index) {
    const QVector<RosterClass> classes = spaceRows->checkedRows();
    if (classes.isEmpty())
        return;
    // A failed fill ends the click here, since the work table would not hold the rows of the
    // ticked classes.
    if (!guardedPanel([&] { fillBlankFormTable(core::DBConn(), classes); }))
        return;
    // Button 0 prints "VS", button 1 prints "VSC"; both read the same freshly filled work table.
    PrintReport(core::DBConn(), *spaceRows, index == 0 ? QStringLiteral("VS") : QStringLiteral("VSC"));
}

void installBlankFormsPanel(core::PanelHost& host) {
    // The reset callback keeps a raw pointer, so the panel must live as long as the host may call
    // it.
    auto* panel = new BlankFormsPanel;
    host.installPanel(core::panels::ClassBlankForms, panel, [panel] { panel->reset(); });
}

}  // namespace printing
