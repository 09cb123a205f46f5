#include "printing/ClassStatsPanel.h"

#include "core/mainwindow/PanelHost.h"
#include "core/modComm.h"
#include "platform/db/Db.h"
#include "platform/ui/Prompter.h"
#include "printing/PanelWidgets.h"
#include "printing/PrintReport.h"
#include "printing/SlipSearch.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace printing {

QVector<ClassPayment> classPayments(const QString& dept) {
    db::Recordset rs = core::DBConn().query(
        QStringLiteral("SELECT 科, 年, 班, 班級報名人數, 已繳款人數 FROM 各班級繳款情形清單 "
                       "WHERE 部別 = ? ORDER BY 科, 年, 班 DESC"),
        {dept});
    QVector<ClassPayment> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.text(0), rs.text(1), rs.value(2).isNull() ? QString() : rs.text(2), rs.value(3).toLongLong(),
                       rs.value(4).toLongLong()});
    return out;
}

ClassStatsPanel::ClassStatsPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picVunro(2)"));

    auto* heading = makeHeading(QStringLiteral("各班報檢統計"), this);

    cmbViewVunro = makeCombo(QStringLiteral("cmbViewVunro"), this);
    auto* deptLabel = labelFor(QStringLiteral("部別："), cmbViewVunro, this);

    lvViewVunro = makeCheckList(QStringLiteral("lvViewVunro"),
                                {QStringLiteral("科系"), QStringLiteral("年級"), QStringLiteral("班別"),
                                 QStringLiteral("報名數"), QStringLiteral("已繳費數"), QStringLiteral("備註")},
                                this);

    cmdSelectKind = {makeSelectKindButton(6, lvViewVunro, this), makeSelectKindButton(7, lvViewVunro, this)};
    makeButtons(cmdPrintPayList, QStringLiteral("cmdPrintPayList"),
                {QStringLiteral("列印班級繳費情形清單"), QStringLiteral("列印班級報檢清單")}, this,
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

    connectGuarded(cmbViewVunro, &QComboBox::activated, this, &ClassStatsPanel::cmbViewVunro_Click);
}

void ClassStatsPanel::reset() {
    lvViewVunro->clear();
    emptyCombos({cmbViewVunro});
    fillCombo(cmbViewVunro, QStringLiteral("SELECT 部別 FROM \"0A部\""));
}

void ClassStatsPanel::cmbViewVunro_Click() {
    const QVector<ClassPayment> rows = classPayments(cmbViewVunro->currentText());
    lvViewVunro->clear();
    for (const ClassPayment& r : rows) {
        addCheckRow(lvViewVunro, {r.subject, r.grade, r.cls, QString::number(r.registered), QString::number(r.paid),
                                  r.paid == r.registered ? QStringLiteral("全班皆已繳款") : QString()});
    }
    lvViewVunro->update();
}

void ClassStatsPanel::cmdPrintPayList_Click(int index) {
    bool registered = false;
    for (int i = 0; i < lvViewVunro->topLevelItemCount() && !registered; ++i) {
        const QTreeWidgetItem* it = lvViewVunro->topLevelItem(i);
        bool numeric = false;
        const qint64 n = it->text(3).trimmed().toLongLong(&numeric);
        registered = it->checkState(0) == Qt::Checked && numeric && n != 0;
    }
    if (!registered) {
        ui::prompter().message(QStringLiteral("您所選的班級無人報檢！"), {}, ui::Icon::None);
        return;
    }
    PrintReport(lvViewVunro, index == 0 ? QStringLiteral("VCP") : QStringLiteral("VCPP"), {}, {},
                cmbViewVunro->currentText());
}

void installClassStatsPanel(core::PanelHost& host) {
    auto* panel = new ClassStatsPanel;
    host.installPanel(QStringLiteral("picVunro(2)"), panel, [panel] { panel->reset(); });
}

}  // namespace printing
