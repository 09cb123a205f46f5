#include "printing/BlankFormsPanel.h"

#include "core/cascade/Cascade.h"
#include "core/mainwindow/PanelHost.h"
#include "core/modComm.h"
#include "platform/db/Db.h"
#include "platform/report/SqlText.h"
#include "platform/ui/Prompter.h"
#include "printing/PrintReport.h"
#include "printing/SlipSearch.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace printing {

namespace {

const QString kAll = QStringLiteral("全部");
const QString kWorkTable = QStringLiteral("空白報名總表列印用");

template <class F>
void guarded(F&& f) {
    try {
        f();
    } catch (const db::DbError& e) {
        ui::prompter().message(e.message(), {}, ui::Icon::Critical);
    }
}

QComboBox* makeCombo(const QString& name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(false);
    c->setMinimumContentsLength(8);
    return c;
}

QLabel* labelFor(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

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

BlankFormsPanel::BlankFormsPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picVunro(3)"));

    auto* heading = new QLabel(QStringLiteral("列印班級報檢調表(空白報名總表)"), this);
    QFont f = heading->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    f.setBold(true);
    heading->setFont(f);

    cmbSpaceDepart = makeCombo(QStringLiteral("cmbSpaceDepart"), this);
    cmbSpaceSub = makeCombo(QStringLiteral("cmbSpaceSub"), this);
    cmbSpaceGrade = makeCombo(QStringLiteral("cmbSpaceGrade"), this);
    cmbSpaceClass = makeCombo(QStringLiteral("cmbSpaceClass"), this);
    lblSpaceClass = labelFor(QStringLiteral("班級："), cmbSpaceClass, this);
    lblSpaceClass->setObjectName(QStringLiteral("lblSpaceClass"));

    lvPrintSpace = new QTreeWidget(this);
    lvPrintSpace->setObjectName(QStringLiteral("lvPrintSpace"));
    lvPrintSpace->setRootIsDecorated(false);
    lvPrintSpace->setHeaderLabels(
        {QStringLiteral("部別"), QStringLiteral("科別"), QStringLiteral("年級"), QStringLiteral("班別")});
    lvPrintSpace->header()->setSectionResizeMode(QHeaderView::Stretch);

    cmdSelectKind = {makeSelectKindButton(2, lvPrintSpace, this), makeSelectKindButton(3, lvPrintSpace, this)};
    const QStringList captions = {QStringLiteral("列印選取班級之報名總表(報名時)"),
                                  QStringLiteral("列印選取班級之報名調查表(報名前)")};
    for (int i = 0; i < 2; ++i) {
        cmdPrintSpace[i] = new QPushButton(captions[i], this);
        cmdPrintSpace[i]->setObjectName(QStringLiteral("cmdPrintSpace(%1)").arg(i));
        connect(cmdPrintSpace[i], &QPushButton::clicked, this, [this, i] { cmdPrintSpace_Click(i); });
    }

    auto* grid = new QGridLayout;
    grid->addWidget(labelFor(QStringLiteral("部別："), cmbSpaceDepart, this), 0, 0);
    grid->addWidget(cmbSpaceDepart, 0, 1);
    grid->addWidget(labelFor(QStringLiteral("科別："), cmbSpaceSub, this), 0, 2);
    grid->addWidget(cmbSpaceSub, 0, 3);
    grid->addWidget(labelFor(QStringLiteral("年級："), cmbSpaceGrade, this), 0, 4);
    grid->addWidget(cmbSpaceGrade, 0, 5);
    grid->addWidget(lblSpaceClass, 0, 6);
    grid->addWidget(cmbSpaceClass, 0, 7);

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

    connect(cmbSpaceDepart, &QComboBox::activated, this, [this] { guarded([this] { cmbSpaceDepart_Click(); }); });
    connect(cmbSpaceSub, &QComboBox::activated, this, [this] { guarded([this] { cmbSpaceSub_Click(); }); });
    connect(cmbSpaceGrade, &QComboBox::activated, this, [this] { guarded([this] { cmbSpaceGrade_Click(); }); });
    connect(cmbSpaceClass, &QComboBox::activated, this, [this] { guarded([this] { cmbSpaceClass_Click(); }); });
}

void BlankFormsPanel::reset() {
    lvPrintSpace->clear();
    for (QComboBox* c : {cmbSpaceDepart, cmbSpaceSub, cmbSpaceGrade, cmbSpaceClass}) {
        const QSignalBlocker block(c);
        c->clear();
    }
    cmbSpaceClass->show();
    lblSpaceClass->show();
    {
        const QSignalBlocker block(cmbSpaceSub);
        cmbSpaceSub->addItem(kAll);
        cmbSpaceSub->setCurrentIndex(-1);
    }
    db::Recordset rs = core::DBConn().query(QStringLiteral("SELECT 部別 FROM \"0A部\""));
    const QSignalBlocker block(cmbSpaceDepart);
    for (; !rs.eof(); rs.moveNext())
        cmbSpaceDepart->addItem(rs.text(0));
    cmbSpaceDepart->setCurrentIndex(-1);
}

void BlankFormsPanel::cmbSpaceDepart_Click() {
    core::FillSubCombo(cmbSpaceSub, cmbSpaceGrade, cmbSpaceClass, lvPrintSpace, 1,
                       QStringLiteral("SELECT 科 FROM \"0A科\" WHERE 部別 = ?"), {cmbSpaceDepart->currentText()});
}

void BlankFormsPanel::cmbSpaceSub_Click() {
    const QString dept = cmbSpaceDepart->currentText();
    const QString sub = cmbSpaceSub->currentText();
    if (sub == kAll)
        core::FillGradeCombo(cmbSpaceGrade, cmbSpaceClass, lvPrintSpace, 1,
                             QStringLiteral("SELECT 年 FROM \"0A年級1\" WHERE 部別 = ? ORDER BY 年 DESC"), {dept});
    else
        core::FillGradeCombo(cmbSpaceGrade, cmbSpaceClass, lvPrintSpace, 1,
                             QStringLiteral("SELECT 年 FROM \"0A年\" WHERE 部別 = ? AND 科 = ? ORDER BY 年 DESC"),
                             {dept, sub});
}

void BlankFormsPanel::cmbSpaceGrade_Click() {
    const QString dept = cmbSpaceDepart->currentText();
    const QString sub = cmbSpaceSub->currentText();
    const QString grade = cmbSpaceGrade->currentText();
    if (grade == kAll)
        core::FillClassCombo(cmbSpaceClass, lvPrintSpace, 1,
                             QStringLiteral("SELECT 班 FROM \"0A班別1\" WHERE 部別 = ? ORDER BY 班 DESC"), {dept},
                             nullptr, lblSpaceClass);
    else if (sub == kAll)
        core::FillClassCombo(cmbSpaceClass, lvPrintSpace, 1,
                             QStringLiteral("SELECT 班 FROM \"0A班別2\" WHERE 部別 = ? AND 年 = ? ORDER BY 班 DESC"),
                             {dept, grade}, nullptr, lblSpaceClass);
    else
        core::FillClassCombo(cmbSpaceClass, lvPrintSpace, 1,
                             QStringLiteral("SELECT 班 FROM \"0A班\" WHERE 部別 = ? AND 科 = ? AND 年 = ? "
                                            "ORDER BY 班 DESC"),
                             {dept, sub, grade}, nullptr, lblSpaceClass);
    if (cmbSpaceClass->isHidden())
        cmbSpaceClass_Click();
}

void BlankFormsPanel::cmbSpaceClass_Click() {
    lvPrintSpace->clear();
    const QString dept = cmbSpaceDepart->currentText();
    const QString sub = cmbSpaceSub->currentText();
    const QString grade = cmbSpaceGrade->currentText();
    const bool classShown = !cmbSpaceClass->isHidden();
    QString sql = QStringLiteral("SELECT 部別, 科, 年, 班 FROM \"0A班\" WHERE 部別 = ?");
    db::Params params{dept};
    if (sub != kAll) {
        sql += QStringLiteral(" AND 科 = ?");
        params << sub;
    }
    if (grade != kAll) {
        sql += QStringLiteral(" AND 年 = ?");
        params << grade;
    }
    if (classShown && cmbSpaceClass->currentText() != kAll) {
        sql += QStringLiteral(" AND 班 = ?");
        params << cmbSpaceClass->currentText();
    }
    sql += classShown ? QStringLiteral(" ORDER BY 部別, 科, 年, 班 DESC") : QStringLiteral(" ORDER BY 部別, 科, 年 DESC");
    db::Recordset rs = core::DBConn().query(sql, params);
    for (; !rs.eof(); rs.moveNext()) {
        auto* item = new QTreeWidgetItem(
            lvPrintSpace, QStringList{dept, rs.text(QStringLiteral("科")), rs.text(QStringLiteral("年")),
                                      rs.isNull(QStringLiteral("班")) ? QString() : rs.text(QStringLiteral("班"))});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    lvPrintSpace->update();
}

void BlankFormsPanel::cmdPrintSpace_Click(int index) {
    QVector<RosterClass> classes;
    for (int i = 0; i < lvPrintSpace->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = lvPrintSpace->topLevelItem(i);
        if (it->checkState(0) == Qt::Checked)
            classes.push_back({it->text(0), it->text(1), it->text(2), it->text(3)});
    }
    if (classes.isEmpty())
        return;
    try {
        fillBlankFormTable(classes);
    } catch (const db::DbError& e) {
        ui::prompter().message(e.message(), {}, ui::Icon::Critical);
        return;
    }
    PrintReport(lvPrintSpace, index == 0 ? QStringLiteral("VS") : QStringLiteral("VSC"));
}

void installBlankFormsPanel(core::PanelHost& host) {
    auto* panel = new BlankFormsPanel;
    host.installPanel(QStringLiteral("picVunro(3)"), panel, [panel] { panel->reset(); });
}

}  // namespace printing
