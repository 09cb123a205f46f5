/*
 * Shows the classes of one department with their registered and paid counts and prints one of two
 * lists for the ticked ones. reset() fills the department combo, a choice there loads viewRows,
 * and the print buttons take the ticked rows back from that model. The check for registered
 * students therefore works on the counts loaded with the list and needs no query of its own.
 */
#include "printing/ClassStatsPanel.h"

#include "core/mainwindow/PanelHost.h"
#include "core/modComm.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Widgets.h"
#include "printing/PanelPrint.h"
#include "printing/PanelWidgets.h"
#include "printing/RosterClasses.h"
#include "printing/SlipSearch.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace printing {

ClassStatsPanel::ClassStatsPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(core::panels::ClassStats);

    auto* heading = ui::heading(this, {}, QStringLiteral("各班報檢統計"));

    cmbViewVunro = ui::combo(this, QStringLiteral("cmbViewVunro"));
    auto* deptLabel = ui::buddyLabel(this, QStringLiteral("部別："), cmbViewVunro);

    viewRows =
        new CheckRows<ClassPayment>({QStringLiteral("科系"), QStringLiteral("年級"), QStringLiteral("班別"),
                                     QStringLiteral("報名數"), QStringLiteral("已繳費數"), QStringLiteral("備註")},
                                    [](const ClassPayment& r, int column) {
                                        // The counts become text just for display; the row keeps
                                        // the numbers. The remark is worked out per cell: 30
                                        // registered and 30 paid gives the text, 30 and 29 leaves
                                        // it empty.
                                        switch (column) {
                                        case 0: return r.subject;
                                        case 1: return r.grade;
                                        case 2: return r.cls;
                                        case 3: return QString::number(r.registered);
                                        case 4: return QString::number(r.paid);
                                        default: return classPaymentRemark(r);
                                        }
                                    });
    lvViewVunro = new CheckListView(QStringLiteral("lvViewVunro"), viewRows, this);

    cmdSelectKind = {makeSelectKindButton(6, viewRows, this), makeSelectKindButton(7, viewRows, this)};
    ui::buttonArray(this, QStringLiteral("cmdPrintPayList"),
                    {QStringLiteral("列印班級繳費情形清單"), QStringLiteral("列印班級報檢清單")}, cmdPrintPayList,
                    [this](int i) { cmdPrintPayList_Click(i); });

    auto* top = new QHBoxLayout;
    top->addWidget(deptLabel);
    top->addWidget(cmbViewVunro);
    top->addStretch(1);
    top->addWidget(new QLabel(QStringLiteral("註：僅列出有報檢之班級"), this));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdSelectKind[0]);
    bottom->addWidget(cmdSelectKind[1]);
    bottom->addStretch(1);
    bottom->addWidget(cmdPrintPayList[0]);
    bottom->addWidget(cmdPrintPayList[1]);

    auto* v = new QVBoxLayout(this);
    v->addWidget(heading);
    v->addLayout(top);
    v->addWidget(lvViewVunro, 1);
    v->addLayout(bottom);

    // activated fires on the operator's choice and not when code fills the combo, so reset() loads
    // no classes.
    connectGuarded(cmbViewVunro, &QComboBox::activated, this, &ClassStatsPanel::cmbViewVunro_Click);
}

void ClassStatsPanel::reset() {
    // List and combo are emptied before the departments are read, so a database error does not
    // leave the former rows on show.
    viewRows->clear();
    emptyCombos({cmbViewVunro});
    fillCombo(cmbViewVunro, rosterDepartments(core::DBConn()));
}

void ClassStatsPanel::cmbViewVunro_Click() {
    // The query runs before the model is touched; if it raises, the list keeps its rows.
    QVector<ClassPayment> rows = classPayments(core::DBConn(), cmbViewVunro->currentText());
    viewRows->setRows(std::move(rows));
}

void ClassStatsPanel::cmdPrintPayList_Click(int index) {
    // The ticked classes are read from the model's rows, not from the cells they show.
    const QVector<ClassPayment> ticked = viewRows->checkedRows();
    // This also catches a click with nothing ticked, as an empty selection has no registered
    // student.
    if (!anyRegistered(ticked)) {
        ui::prompter().message(QStringLiteral("您所選的班級無人報檢！"), {}, ui::Icon::None);
        return;
    }
    // The department is passed separately because the print rows carry just subject, grade and
    // class.
    PrintReport(core::DBConn(), classPrintRows(ticked), index == 0 ? QStringLiteral("VCP") : QStringLiteral("VCPP"), {},
                {}, cmbViewVunro->currentText());
}

void installClassStatsPanel(core::PanelHost& host) {
    auto* panel = new ClassStatsPanel;
    host.installPanel(core::panels::ClassStats, panel, [panel] { panel->reset(); });
}

}  // namespace printing
