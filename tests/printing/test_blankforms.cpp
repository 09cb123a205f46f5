// The blank registration forms panel: the roster cascade with "全部" at every level, the list
// of classes, the work table rebuilt from the ticked classes, and both forms printed.

#include "printing/BlankFormsPanel.h"
#include "printing/PanelWidgets.h"
#include "support/Fixture.h"
#include "support/Items.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

using testing_support::chooseItem;
using testing_support::comboItems;
using testing_support::modelRows;

using testing_support::click;
using testing_support::pdfPageCount;
using testing_support::pdfText;

namespace {

// With CLASSFORMS_PDF_DIR set, a printed PDF is kept there to be looked at.
void keep(const QString& pdf) { testing_support::keepPdf(pdf, "CLASSFORMS_PDF_DIR"); }

class BlankFormsTest : public testing_support::DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        addStudent("A100000001", "王小明", "日校", "電機科", "三年級", "甲班", "S01");
        addStudent("A100000002", "李小華", "日校", "電機科", "三年級", "乙班", "S02");
        addStudent("A100000003", "陳大同", "日校", "電機科", "三年級", "丙班", "S03");
        addStudent("A100000004", "林一年", "日校", "電機科", "一年級", "甲班", "S04");
        addStudent("A100000005", "張資訊", "日校", "資訊科", "二年級", "", "I01");
        addStudent("A100000006", "趙資訊", "日校", "資訊科", "二年級", "", "I02");
        addStudent("A100000007", "黃夜校", "夜校", "汽車科", "二年級", "甲班", "N01");
        core::DBConn().execute(
            "UPDATE 學籍資料 SET 電話 = '02-1234' || substr(身分證, 10), 性別 = '男', "
            "出生日期 = '0900101' WHERE 身分證 = 'A100000002'");
        // A bill for one student: the forms list students whether or not they registered.
        core::DBConn().insertRow("報檢資料", {"id", "cancelcode", "idno", "name", "EnterKind", "SUMMONEY"},
                                 {"10001", "1000101226", "A100000001", "王小明", "V", 1360});
        panel = std::make_unique<printing::BlankFormsPanel>();
        panel->reset();
    }

    QStringList rows() const { return modelRows(panel->lvPrintSpace->model(), 4); }
    void tick(const QString& row) {
        const QStringList all = rows();
        const int i = all.indexOf(row);
        ASSERT_GE(i, 0) << row.toStdString();
        panel->spaceRows->setChecked(i, true);
    }
    static QStringList workTable() {
        QStringList out;
        db::Recordset rs = core::DBConn().query("SELECT 姓名 FROM 空白報名總表列印用 ORDER BY 姓名");
        for (; !rs.eof(); rs.moveNext())
            out << rs.text(0);
        return out;
    }

    std::unique_ptr<printing::BlankFormsPanel> panel;
};

TEST_F(BlankFormsTest, AllAtEveryLevelListsEveryClassOfTheDepartment) {
    EXPECT_EQ(comboItems(panel->cmbSpaceDepart), QStringList({"日校", "夜校"}));  // by strokes: 日 4, 夜 8
    EXPECT_EQ(comboItems(panel->cmbSpaceSub), QStringList({"全部"}));
    EXPECT_FALSE(panel->cmbSpaceClass->isHidden());
    chooseItem(panel->cmbSpaceDepart, "日校");
    EXPECT_EQ(comboItems(panel->cmbSpaceSub), QStringList({"全部", "資訊科", "電機科"}));
    chooseItem(panel->cmbSpaceSub, "全部");
    EXPECT_EQ(comboItems(panel->cmbSpaceGrade),
              QStringList({"全部", "三年級", "二年級", "一年級"}));  // descending strokes
    chooseItem(panel->cmbSpaceGrade, "全部");
    // The department has classes and a grade without classes; the last row (Null, sorted last
    // in descending order) decides, so the class combo is hidden and the list fills at once.
    EXPECT_TRUE(panel->cmbSpaceClass->isHidden());
    // Classes of one grade in ascending stroke order (乙 1 stroke; 丙 and 甲 5).
    EXPECT_EQ(rows(), QStringList({"日校|資訊科|二年級|", "日校|電機科|三年級|乙班", "日校|電機科|三年級|丙班",
                                   "日校|電機科|三年級|甲班", "日校|電機科|一年級|甲班"}));
}

TEST_F(BlankFormsTest, SubjectAndGradeNarrowTheClassesAndAllClassesListsThem) {
    chooseItem(panel->cmbSpaceDepart, "日校");
    chooseItem(panel->cmbSpaceSub, "電機科");
    EXPECT_EQ(comboItems(panel->cmbSpaceGrade), QStringList({"全部", "三年級", "一年級"}));
    chooseItem(panel->cmbSpaceGrade, "三年級");
    EXPECT_FALSE(panel->cmbSpaceClass->isHidden());
    // Classes in descending order of 班, in the Taiwanese stroke order (甲 and 丙 5 strokes, 乙 1).
    EXPECT_EQ(comboItems(panel->cmbSpaceClass), QStringList({"全部", "甲班", "丙班", "乙班"}));
    EXPECT_EQ(rows(), QStringList());
    chooseItem(panel->cmbSpaceClass, "全部");
    EXPECT_EQ(rows(), QStringList({"日校|電機科|三年級|甲班", "日校|電機科|三年級|丙班", "日校|電機科|三年級|乙班"}));
    chooseItem(panel->cmbSpaceClass, "乙班");
    EXPECT_EQ(rows(), QStringList({"日校|電機科|三年級|乙班"}));
}

TEST_F(BlankFormsTest, TickedClassesBringExactlyTheirStudentsColumnByColumn) {
    chooseItem(panel->cmbSpaceDepart, "日校");
    chooseItem(panel->cmbSpaceSub, "電機科");
    chooseItem(panel->cmbSpaceGrade, "三年級");
    chooseItem(panel->cmbSpaceClass, "全部");
    tick("日校|電機科|三年級|甲班");
    tick("日校|電機科|三年級|乙班");
    const QString pdf = path("vs.pdf");
    prompts.answerPrinter(pdf);
    click(panel->cmdPrintSpace[0]);
    EXPECT_EQ(prompts.messages(), QStringList());
    EXPECT_EQ(workTable(), QStringList({"李小華", "王小明"}));
    // Every column of the roster row arrives in the same column of the work table.
    db::Recordset a = core::DBConn().query("SELECT * FROM 學籍資料 WHERE 身分證 = 'A100000002'");
    db::Recordset b = core::DBConn().query("SELECT * FROM 空白報名總表列印用 WHERE 身分證 = 'A100000002'");
    ASSERT_FALSE(b.eof());
    for (int j = 0; j < a.fieldCount(); ++j)
        EXPECT_EQ(a.value(j), b.value(j)) << a.fieldName(j).toStdString();

    keep(pdf);
    // One page per class, with the title, the class and its students (registered or not).
    ASSERT_EQ(pdfPageCount(pdf), 2);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("報名登錄表")) << text.toStdString();
    EXPECT_TRUE(text.contains("班級：甲班"));
    EXPECT_TRUE(text.contains("班級：乙班"));
    EXPECT_TRUE(text.contains("王小明"));
    EXPECT_TRUE(text.contains("李小華"));
    EXPECT_TRUE(text.contains("A100000002"));
    EXPECT_FALSE(text.contains("陳大同"));
    EXPECT_TRUE(text.contains("本班學生共 1 人"));
}

TEST_F(BlankFormsTest, AGradeWithoutClassesBringsTheWholeGradeOnTheSurvey) {
    chooseItem(panel->cmbSpaceDepart, "日校");
    chooseItem(panel->cmbSpaceSub, "資訊科");
    chooseItem(panel->cmbSpaceGrade, "二年級");
    EXPECT_TRUE(panel->cmbSpaceClass->isHidden());
    EXPECT_TRUE(panel->lblSpaceClass->isHidden());
    ASSERT_EQ(rows(), QStringList({"日校|資訊科|二年級|"}));
    tick("日校|資訊科|二年級|");
    const QString pdf = path("vsc.pdf");
    prompts.answerPrinter(pdf);
    click(panel->cmdPrintSpace[1]);
    keep(pdf);
    EXPECT_EQ(workTable(), QStringList({"張資訊", "趙資訊"}));
    ASSERT_EQ(pdfPageCount(pdf), 1);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("報名調查表")) << text.toStdString();
    EXPECT_TRUE(text.contains("張資訊"));
    EXPECT_TRUE(text.contains("趙資訊"));
    EXPECT_TRUE(text.contains("本班學生共 2 人"));
}

TEST_F(BlankFormsTest, NothingTickedPrintsNothingAndKeepsTheWorkTable) {
    core::DBConn().insertRow("空白報名總表列印用", {"身分證", "姓名"}, {"Z999999999", "上次的學生"});
    chooseItem(panel->cmbSpaceDepart, "日校");
    chooseItem(panel->cmbSpaceSub, "電機科");
    chooseItem(panel->cmbSpaceGrade, "三年級");
    chooseItem(panel->cmbSpaceClass, "全部");
    click(panel->cmdPrintSpace[0]);
    click(panel->cmdPrintSpace[1]);
    EXPECT_TRUE(prompts.boxes.isEmpty());
    EXPECT_EQ(workTable(), QStringList({"上次的學生"}));
}

TEST_F(BlankFormsTest, AFailingRebuildIsReportedPrintsNothingAndKeepsTheLastStudents) {
    core::DBConn().insertRow("空白報名總表列印用", {"身分證", "姓名"}, {"Z999999999", "上次的學生"});
    chooseItem(panel->cmbSpaceDepart, "日校");
    chooseItem(panel->cmbSpaceSub, "電機科");
    chooseItem(panel->cmbSpaceGrade, "三年級");
    chooseItem(panel->cmbSpaceClass, "全部");
    tick("日校|電機科|三年級|甲班");
    tick("日校|電機科|三年級|乙班");
    // The copy fails at its second student.
    core::DBConn().execute(
        "CREATE TRIGGER copy_fails BEFORE INSERT ON 空白報名總表列印用 "
        "WHEN NEW.姓名 = '王小明' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    click(panel->cmdPrintSpace[0]);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().kind, ui::Box::Message);
    EXPECT_EQ(prompts.last().icon, ui::Icon::Critical);
    EXPECT_TRUE(prompts.last().text.contains("disk full")) << prompts.last().text.toStdString();
    // The engine's words come after a sentence of ours.
    EXPECT_EQ(prompts.last().text, printing::failedOperationText() + "\ndisk full");
    EXPECT_EQ(workTable(), QStringList({"上次的學生"}));
}

TEST_F(BlankFormsTest, ManyTickedClassesAreCopiedInOneRebuild) {
    // More class conditions than SQLite takes in one plain OR chain.
    QVector<printing::RosterClass> classes;
    {
        db::Transaction t(core::DBConn());
        for (int i = 0; i < 1500; ++i) {
            const QString cls = QStringLiteral("%1班").arg(i, 4, 10, QLatin1Char('0'));
            addStudent(QStringLiteral("M%1").arg(i, 9, 10, QLatin1Char('0')), "學生" + cls, "進修部", "商業科",
                       "一年級", cls);
            classes.push_back({"進修部", "商業科", "一年級", cls});
        }
        t.commit();
    }
    EXPECT_EQ(printing::fillBlankFormTable(core::DBConn(), classes), 1500);
    EXPECT_EQ(core::DBConn().scalar("SELECT count(*) FROM 空白報名總表列印用").toLongLong(), 1500);
}

}  // namespace
