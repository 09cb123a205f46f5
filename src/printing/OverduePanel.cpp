/*
 * Lets the operator narrow the unpaid class bills by department, subject, grade and class, tick
 * students and print their slips with a new deadline. Each combo's handler feeds the next level,
 * and fillList() ends the chain. The hidden state of lblPPClass tells fillList() that the grade
 * has no classes. Typed grace days are filtered by character in eventFilter() and checked as a
 * whole in cmdPP_Click(), while OverdueSlips supplies the queries, limits and deadline.
 */
#include "printing/OverduePanel.h"

#include "core/cascade/Cascade.h"
#include "core/mainwindow/PanelHost.h"
#include "core/modComm.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Widgets.h"
#include "printing/ClassBills.h"
#include "printing/PanelPrint.h"
#include "printing/PanelWidgets.h"
#include "printing/SlipSearch.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace printing {

OverduePanel::OverduePanel(QWidget* parent) : QWidget(parent) {
    setObjectName(core::panels::ClassOverdue);

    auto* heading = ui::heading(this, {}, QStringLiteral("補印個人繳款單(限郵局繳款)"));

    cmbPPDep = ui::combo(this, QStringLiteral("cmbPPDep"));
    cmbPPSub = ui::combo(this, QStringLiteral("cmbPPSub"));
    cmbPPGrade = ui::combo(this, QStringLiteral("cmbPPGrade"));
    cmbPPClass = ui::combo(this, QStringLiteral("cmbPPClass"));
    lblPPClass = ui::label(this, QStringLiteral("lblPPClass"), QStringLiteral("班級："), cmbPPClass);

    txtPayEndDate = new QLineEdit(this);
    txtPayEndDate->setObjectName(QStringLiteral("txtPayEndDate"));
    // One character is enough, since the accepted digits run from 0 to 4.
    txtPayEndDate->setMaxLength(1);
    txtPayEndDate->setMaximumWidth(40);
    // Sends the box's events through eventFilter() before the box handles them, so a refused
    // character never shows up in it.
    txtPayEndDate->installEventFilter(this);
    lblPayEndDate = ui::label(this, QStringLiteral("lblPayEndDate"), {});

    ppRows = new CheckRows<OverdueRow>({QStringLiteral("學號"), QStringLiteral("姓名"), QStringLiteral("帳單銷帳編號"),
                                        QStringLiteral("應繳費金額(含簡章費)")},
                                       [](const OverdueRow& r, int column) {
                                           // The 元 is added to the displayed cell;
                                           // OverdueRow::amount itself stays without it.
                                           switch (column) {
                                           case 0: return r.studentNo;
                                           case 1: return r.name;
                                           case 2: return r.cancelcode;
                                           default: return r.amount + QStringLiteral("元");
                                           }
                                       });
    lvPPList = new CheckListView(QStringLiteral("lvPPList"), ppRows, this);

    lblC = ui::label(this, QStringLiteral("lblC"), QStringLiteral("班級未繳款人數(含未報名)："));
    cmdSelectKind = {makeSelectKindButton(4, ppRows, this), makeSelectKindButton(5, ppRows, this)};
    cmdPP = ui::button(this, QStringLiteral("cmdPP"), QStringLiteral("列印"));

    QGridLayout* grid = cascadeRow(cmbPPDep, cmbPPSub, cmbPPGrade, lblPPClass, cmbPPClass, this);

    auto* grace = new QHBoxLayout;
    grace->addWidget(ui::buddyLabel(this, QStringLiteral("設定補繳費寬容天數(自補單日起算)："), txtPayEndDate));
    grace->addWidget(txtPayEndDate);
    grace->addWidget(new QLabel(QStringLiteral("天"), this));
    grace->addWidget(lblPayEndDate);
    grace->addStretch(1);
    auto* warning = new QLabel(QStringLiteral("若跨假日最多不得超過四日"), this);
    warning->setStyleSheet(QStringLiteral("color: red;"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblC);
    bottom->addStretch(1);
    bottom->addWidget(cmdSelectKind[0]);
    bottom->addWidget(cmdSelectKind[1]);
    bottom->addWidget(cmdPP);

    auto* v = new QVBoxLayout(this);
    v->addWidget(heading);
    v->addLayout(grid);
    v->addLayout(grace);
    v->addWidget(warning);
    v->addWidget(lvPPList, 1);
    v->addLayout(bottom);

    connectGuarded(cmbPPDep, &QComboBox::activated, this, &OverduePanel::cmbPPDep_Click);
    connectGuarded(cmbPPSub, &QComboBox::activated, this, &OverduePanel::cmbPPSub_Click);
    connectGuarded(cmbPPGrade, &QComboBox::activated, this, &OverduePanel::cmbPPGrade_Click);
    connectGuarded(cmbPPClass, &QComboBox::activated, this, &OverduePanel::cmbPPClass_Click);
    // textChanged also reports changes made by code or by pasting, so the deadline label follows
    // the box however its text came about.
    connect(txtPayEndDate, &QLineEdit::textChanged, this, &OverduePanel::txtPayEndDate_Change);
    connectGuarded(cmdPP, &QPushButton::clicked, this, &OverduePanel::cmdPP_Click);
}

void OverduePanel::reset() {
    ppRows->clear();
    emptyCombos({cmbPPDep, cmbPPSub, cmbPPGrade, cmbPPClass});
    fillCombo(cmbPPDep, classBillDepartments(core::DBConn()));
    // An empty combo means that no department has an unpaid class bill, so the cascade cannot
    // start and the operator is told why.
    if (cmbPPDep->count() == 0)
        ui::prompter().message(QStringLiteral("目前沒有需列印之繳費單（可能尚未設定報檢資料或已全部銷帳完畢）"), {},
                               ui::Icon::Information);
    lblC->clear();
}

void OverduePanel::cmbPPDep_Click() {
    const CascadeQuery q = overdueSubjects(cmbPPDep->currentText());
    core::FillSubCombo(core::DBConn(), cmbPPSub, cmbPPGrade, cmbPPClass, lvPPList, 0, q.sql, q.params, lblC);
}

void OverduePanel::cmbPPSub_Click() {
    const CascadeQuery q = overdueGrades(cmbPPDep->currentText(), cmbPPSub->currentText());
    core::FillGradeCombo(core::DBConn(), cmbPPGrade, cmbPPClass, lvPPList, 0, q.sql, q.params, lblC);
}

void OverduePanel::cmbPPGrade_Click() {
    const CascadeQuery q = overdueClasses(cmbPPDep->currentText(), cmbPPSub->currentText(), cmbPPGrade->currentText());
    core::FillClassCombo(core::DBConn(), cmbPPClass, lvPPList, 0, q.sql, q.params, lblC, lblPPClass);
    // A grade without classes lists its students at once.
    if (lblPPClass->isHidden())
        fillList();
}

void OverduePanel::cmbPPClass_Click() { fillList(); }

void OverduePanel::fillList() {
    // Rows and count are reset before the query, so a failing one leaves an empty list and "0" and
    // not the students of the former class.
    ppRows->clear();
    lblC->setText(QStringLiteral("0"));
    // For a grade without classes no class is passed, and overdueRows() then leaves out the
    // condition on 班.
    const std::optional<QString> cls =
        lblPPClass->isHidden() ? std::nullopt : std::optional<QString>(cmbPPClass->currentText());
    ppRows->setRows(overdueRows(core::DBConn(), cmbPPDep->currentText(), cmbPPSub->currentText(),
                                cmbPPGrade->currentText(), cls));
    // The row count is a count of students, because overdueRows() keeps one bill for each.
    lblC->setText(QStringLiteral("班級未繳款人數：") + QString::number(ppRows->rowCount()));
}

bool OverduePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtPayEndDate && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString t = key->text();
        // Keys that type no character (arrows, Delete, Tab's focus move) are no key presses
        // of the box's own; Delete comes with the text DEL (127).
        if (t.isEmpty() || t == QStringLiteral("\t") || t.at(0).unicode() == 127)
            return false;
        const QChar c = t.at(0);
        // Returning false hands the key on to the box. That happens for 0 to 4 and for Backspace
        // (8); a "7" brings the message and is swallowed by returning true.
        if (isGraceDigit(c) || c.unicode() == 8)
            return false;
        if (c.unicode() == 13 || c.unicode() == 10)
            return true;  // accepted; adds no character
        ui::prompter().message(graceDigitRefusedText(), {}, ui::Icon::None);
        return true;
    }
    // A character committed by the input method (a full-width "３" of the Chinese keyboard) is a
    // typed character as well and passes the same test.
    if (watched == txtPayEndDate && event->type() == QEvent::InputMethod) {
        // The commit string is empty while a character is still being composed. Those events must
        // pass, or the input method could not show its intermediate text.
        const QString t = static_cast<QInputMethodEvent*>(event)->commitString();
        if (t.isEmpty() || (t.size() == 1 && isGraceDigit(t.at(0))))
            return false;
        ui::prompter().message(graceDigitRefusedText(), {}, ui::Icon::None);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void OverduePanel::txtPayEndDate_Change() {
    // The label is worked out anew from today's date at each change. With an empty box the grace
    // days count as 0, so it shows today.
    lblPayEndDate->setText(overdueDeadlineLabel(ui::Clock::today(), graceDaysOf(txtPayEndDate->text())));
}

void OverduePanel::cmdPP_Click() {
    if (const std::optional<QString> refusal = overdueRefusal(txtPayEndDate->text(), ppRows->anyChecked())) {
        ui::prompter().message(*refusal, {}, ui::Icon::None);
        // The grace days are checked first: when they pass, what was refused is the empty list.
        const bool graceDaysPass = !overdueRefusal(txtPayEndDate->text(), true);
        // With "3" in the box and nothing ticked, the second check finds no refusal and the focus
        // goes to the list. With an empty box it refuses again, and the focus goes to the box.
        ui::focusField(graceDaysPass ? static_cast<QWidget*>(lvPPList) : txtPayEndDate);
        return;
    }
    // The deadline is computed at the moment of printing and not taken from the label, which would
    // be a day behind if midnight had passed since the digit was typed.
    const QString deadline = overdueDeadline(ui::Clock::today(), graceDaysOf(txtPayEndDate->text()));
    PrintReport(core::DBConn(), *ppRows, QStringLiteral("VPP"), {}, deadline);
}

void installOverduePanel(core::PanelHost& host) {
    auto* panel = new OverduePanel;
    host.installPanel(core::panels::ClassOverdue, panel, [panel] { panel->reset(); });
}

}  // namespace printing
