#include "printing/BlankFormsPanel.h"

#include "core/cascade/Cascade.h"
#include "core/mainwindow/PanelHost.h"
#include "core/modComm.h"
#include "platform/db/Db.h"
#include "platform/report/SqlText.h"
#include "platform/ui/Guard.h"
#include "printing/PanelWidgets.h"
#include "printing/PrintReport.h"
#include "printing/SlipSearch.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace printing {

namespace {

const QString kAll = QStringLiteral("全部");
const QString kWorkTable = QStringLiteral("空白報名總表列印用");

}  // namespace

qint64 fillBlankFormTable(const QVector<RosterClass>& classes) {
    db::Connection& c = core::DBConn();
    QStringList conditions;
    db::Params params;
    for (const RosterClass& k : classes) {
        QString cond = QStringLiteral("(部別 = ? AND 科 = ? AND 年 = ?");
        params << k.dept << k.subject << k.grade;
        if (!k.cls.isEmpty()) {
            cond += QStringLiteral(" AND 班 = ?");
            params << k.cls;
        }
        conditions << cond + QStringLiteral(")");
    }
    db::Transaction t(c);
    db::Recordset roster;
    if (!conditions.isEmpty())
        roster = c.query(QStringLiteral("SELECT * FROM 學籍資料 WHERE ") +
                             report::balanceOrChains(conditions.join(QStringLiteral(" OR "))),
                         params);
    c.execute(QStringLiteral("delete from ") + db::quoteName(kWorkTable));
    // The work table repeats the roster's columns in the same order: column j takes column j.
    const int n = roster.fieldCount();
    const QStringList target = c.columnsOf(kWorkTable).mid(0, n);
    if (target.size() < n)
        throw db::DbError(QStringLiteral("空白報名總表列印用的欄位少於學籍資料"));
    qint64 copied = 0;
    if (!roster.eof()) {
        QStringList names, marks;
        for (const QString& col : target) {
            names << db::quoteName(col);
            marks << QStringLiteral("?");
        }
        auto insert = c.prepare(QStringLiteral("INSERT INTO ") + db::quoteName(kWorkTable) + QStringLiteral(" (") +
                                names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                marks.join(QStringLiteral(", ")) + QStringLiteral(")"));
        for (; !roster.eof(); roster.moveNext()) {
            db::Params values;
            for (int j = 0; j < n; ++j)
                values << roster.value(j);
            insert->exec(values);
            ++copied;
        }
    }
    t.commit();
    return copied;
}

QVector<RosterClass> rosterClasses(const QString& dept, const QString& subject, const QString& grade,
                                   const std::optional<QString>& cls) {
    QString sql = QStringLiteral("SELECT 部別, 科, 年, 班 FROM \"0A班\" WHERE 部別 = ?");
    db::Params params{dept};
    if (subject != kAll) {
        sql += QStringLiteral(" AND 科 = ?");
        params << subject;
    }
    if (grade != kAll) {
        sql += QStringLiteral(" AND 年 = ?");
        params << grade;
    }
    if (cls && *cls != kAll) {
        sql += QStringLiteral(" AND 班 = ?");
        params << *cls;
    }
    // With the class combo hidden the classes are no condition; those of one grade then stand
    // in the roster's own order of classes.
    sql += cls ? QStringLiteral(" ORDER BY 部別 COLLATE zh_TW, 科 COLLATE zh_TW, 年 COLLATE zh_TW, 班 COLLATE zh_TW DESC")
               : QStringLiteral(" ORDER BY 部別 COLLATE zh_TW, 科 COLLATE zh_TW, 年 COLLATE zh_TW DESC, 班 COLLATE zh_TW");
    db::Recordset rs = core::DBConn().query(sql, params);
    QVector<RosterClass> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back({dept, rs.text(QStringLiteral("科")), rs.text(QStringLiteral("年")),
                       rs.isNull(QStringLiteral("班")) ? QString() : rs.text(QStringLiteral("班"))});
    return out;
}

BlankFormsPanel::BlankFormsPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(core::panels::ClassBlankForms);

    auto* heading = makeHeading(QStringLiteral("列印班級報檢調表(空白報名總表)"), this);

    cmbSpaceDepart = makeCombo(QStringLiteral("cmbSpaceDepart"), this);
    cmbSpaceSub = makeCombo(QStringLiteral("cmbSpaceSub"), this);
    cmbSpaceGrade = makeCombo(QStringLiteral("cmbSpaceGrade"), this);
    cmbSpaceClass = makeCombo(QStringLiteral("cmbSpaceClass"), this);
    lblSpaceClass = labelFor(QStringLiteral("班級："), cmbSpaceClass, this, QStringLiteral("lblSpaceClass"));

    spaceRows = new CheckRows<RosterClass>(
        {QStringLiteral("部別"), QStringLiteral("科別"), QStringLiteral("年級"), QStringLiteral("班別")},
        [](const RosterClass& r, int column) {
            switch (column) {
            case 0: return r.dept;
            case 1: return r.subject;
            case 2: return r.grade;
            default: return r.cls;
            }
        });
    lvPrintSpace = new CheckListView(QStringLiteral("lvPrintSpace"), spaceRows, this);

    cmdSelectKind = {makeSelectKindButton(2, spaceRows, this), makeSelectKindButton(3, spaceRows, this)};
    makeButtons(cmdPrintSpace, QStringLiteral("cmdPrintSpace"),
                {QStringLiteral("列印選取班級之報名總表(報名時)"), QStringLiteral("列印選取班級之報名調查表(報名前)")},
                this, [this](int i) { cmdPrintSpace_Click(i); });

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

    connectGuarded(cmbSpaceDepart, &QComboBox::activated, this, &BlankFormsPanel::cmbSpaceDepart_Click);
    connectGuarded(cmbSpaceSub, &QComboBox::activated, this, &BlankFormsPanel::cmbSpaceSub_Click);
    connectGuarded(cmbSpaceGrade, &QComboBox::activated, this, &BlankFormsPanel::cmbSpaceGrade_Click);
    connectGuarded(cmbSpaceClass, &QComboBox::activated, this, &BlankFormsPanel::cmbSpaceClass_Click);
}

void BlankFormsPanel::reset() {
    spaceRows->clear();
    emptyCombos({cmbSpaceDepart, cmbSpaceSub, cmbSpaceGrade, cmbSpaceClass});
    cmbSpaceClass->show();
    lblSpaceClass->show();
    {
        const QSignalBlocker block(cmbSpaceSub);
        cmbSpaceSub->addItem(kAll);
        cmbSpaceSub->setCurrentIndex(-1);
    }
    fillCombo(cmbSpaceDepart, QStringLiteral("SELECT 部別 FROM \"0A部\" ORDER BY 部別 COLLATE zh_TW"));
}

void BlankFormsPanel::cmbSpaceDepart_Click() {
    core::FillSubCombo(core::DBConn(), cmbSpaceSub, cmbSpaceGrade, cmbSpaceClass, lvPrintSpace, 1,
                       QStringLiteral("SELECT 科 FROM \"0A科\" WHERE 部別 = ? ORDER BY 科 COLLATE zh_TW"), {cmbSpaceDepart->currentText()});
}

void BlankFormsPanel::cmbSpaceSub_Click() {
    const QString dept = cmbSpaceDepart->currentText();
    const QString sub = cmbSpaceSub->currentText();
    if (sub == kAll)
        core::FillGradeCombo(core::DBConn(), cmbSpaceGrade, cmbSpaceClass, lvPrintSpace, 1,
                             QStringLiteral("SELECT 年 FROM \"0A年級1\" WHERE 部別 = ? ORDER BY 年 COLLATE zh_TW DESC"), {dept});
    else
        core::FillGradeCombo(core::DBConn(), cmbSpaceGrade, cmbSpaceClass, lvPrintSpace, 1,
                             QStringLiteral("SELECT 年 FROM \"0A年\" WHERE 部別 = ? AND 科 = ? ORDER BY 年 COLLATE zh_TW DESC"),
                             {dept, sub});
}

void BlankFormsPanel::cmbSpaceGrade_Click() {
    const QString dept = cmbSpaceDepart->currentText();
    const QString sub = cmbSpaceSub->currentText();
    const QString grade = cmbSpaceGrade->currentText();
    if (grade == kAll)
        core::FillClassCombo(core::DBConn(), cmbSpaceClass, lvPrintSpace, 1,
                             QStringLiteral("SELECT 班 FROM \"0A班別1\" WHERE 部別 = ? ORDER BY 班 COLLATE zh_TW DESC"), {dept},
                             nullptr, lblSpaceClass);
    else if (sub == kAll)
        core::FillClassCombo(core::DBConn(), cmbSpaceClass, lvPrintSpace, 1,
                             QStringLiteral("SELECT 班 FROM \"0A班別2\" WHERE 部別 = ? AND 年 = ? ORDER BY 班 COLLATE zh_TW DESC"),
                             {dept, grade}, nullptr, lblSpaceClass);
    else
        core::FillClassCombo(core::DBConn(), cmbSpaceClass, lvPrintSpace, 1,
                             QStringLiteral("SELECT 班 FROM \"0A班\" WHERE 部別 = ? AND 科 = ? AND 年 = ? "
                                            "ORDER BY 班 COLLATE zh_TW DESC"),
                             {dept, sub, grade}, nullptr, lblSpaceClass);
    if (cmbSpaceClass->isHidden())
        cmbSpaceClass_Click();
}

void BlankFormsPanel::cmbSpaceClass_Click() {
    spaceRows->clear();
    const std::optional<QString> cls =
        cmbSpaceClass->isHidden() ? std::nullopt : std::optional<QString>(cmbSpaceClass->currentText());
    spaceRows->setRows(
        rosterClasses(cmbSpaceDepart->currentText(), cmbSpaceSub->currentText(), cmbSpaceGrade->currentText(), cls));
}

void BlankFormsPanel::cmdPrintSpace_Click(int index) {
    const QVector<RosterClass> classes = spaceRows->checkedRows();
    if (classes.isEmpty())
        return;
    if (!guardedPanel([&] { fillBlankFormTable(classes); }))
        return;
    PrintReport(*spaceRows, index == 0 ? QStringLiteral("VS") : QStringLiteral("VSC"));
}

void installBlankFormsPanel(core::PanelHost& host) {
    auto* panel = new BlankFormsPanel;
    host.installPanel(core::panels::ClassBlankForms, panel, [panel] { panel->reset(); });
}

}  // namespace printing
