// The class payment statistics panel: registrations and payments per class, the classes where
// everybody paid, the refusal when the ticked classes have no registration, both class lists
// printed for the ticked classes; and the class group's image buttons opening the three
// class form panels in the main window.

#include "app/Panels.h"
#include "core/mainwindow/frmAccountMain.h"
#include "platform/ui/Program.h"
#include "printing/BlankFormsPanel.h"
#include "printing/ClassStatsPanel.h"
#include "printing/OverduePanel.h"
#include "support/Fixture.h"
#include "support/Items.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

using testing_support::chooseItem;
using testing_support::modelRows;

using testing_support::click;
using testing_support::pdfPageCount;
using testing_support::pdfText;

namespace {

// With CLASSFORMS_PDF_DIR set, a printed PDF is kept there to be looked at.
void keep(const QString& pdf) { testing_support::keepPdf(pdf, "CLASSFORMS_PDF_DIR"); }

class ClassStatsTest : public testing_support::DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        storeSettings();
        // The reference trades hold 01700 汽車修護 and 11800 電腦軟體應用.
        // 甲班: two registered, both paid. 乙班: two registered, one paid, one without a bill.
        student("A100000001", "王小明", "電機科", "三年級", "甲班", 1360, true, "01700");
        student("A100000002", "李小華", "電機科", "三年級", "甲班", 1360, true, "11800");
        student("A100000003", "陳大同", "電機科", "三年級", "乙班", 1360, true, "01700");
        student("A100000004", "林未繳", "電機科", "三年級", "乙班", 890, false, "11800");
        addStudent("A100000005", "張未報", "日校", "電機科", "三年級", "乙班", "S05");
        // A grade without classes, and another department.
        student("A100000006", "趙無班", "資訊科", "一年級", "", 700, false, "11800");
        student("A100000007", "黃夜校", "電機科", "三年級", "甲班", 1360, false, "01700", "夜校");
        panel = std::make_unique<printing::ClassStatsPanel>();
        panel->reset();
    }

    void student(const QString& idno, const QString& name, const QString& subject, const QString& grade,
                 const QString& cls, qint64 amount, bool paid, const QString& prf, const QString& dept = "日校") {
        addStudent(idno, name, dept, subject, grade, cls, "S" + idno.right(2));
        const QString cc = "10" + idno.right(3) + "01226";
        core::DBConn().insertRow("報檢資料",
                                 {"id", "cancelcode", "idno", "name", "EnterKind", "prf", "SUMMONEY",
                                  "SchoolCancelMoney", "paydate"},
                                 {"1" + idno.right(4), cc, idno, name, "V", prf, amount, paid ? amount : 0,
                                  paid ? QVariant("1151220") : QVariant()});
    }

    QStringList rows() const { return modelRows(panel->lvViewVunro->model(), 6); }
    void tick(int row) { panel->viewRows->setChecked(row, true); }
    // The list's counts as the operator sees them: the class at row shows 0 registrations.
    void noRegistrations(int row) {
        printing::ClassPayment r = panel->viewRows->row(row);
        r.registered = 0;
        panel->viewRows->setRow(row, r);
    }

    std::unique_ptr<printing::ClassStatsPanel> panel;
};

TEST_F(ClassStatsTest, ListsTheRegisteredAndPaidStudentsOfEachClass) {
    ASSERT_EQ(panel->cmbViewVunro->count(), 2);
    chooseItem(panel->cmbViewVunro, "日校");
    EXPECT_EQ(rows(),
              QStringList({"資訊科|一年級||1|0|", "電機科|三年級|甲班|2|2|全班皆已繳款", "電機科|三年級|乙班|2|1|"}));
    chooseItem(panel->cmbViewVunro, "夜校");
    EXPECT_EQ(rows(), QStringList({"電機科|三年級|甲班|1|0|"}));
}

TEST_F(ClassStatsTest, TickedClassesWithoutRegistrationsPrintNothing) {
    chooseItem(panel->cmbViewVunro, "日校");
    struct Case {
        const char* label;
        std::vector<int> ticked;
    } cases[] = {{"nothing ticked", {}}, {"ticked rows all at 0", {0, 2}}};
    // The list's counts as the operator sees them: set two classes to 0 registrations.
    noRegistrations(0);
    noRegistrations(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (int r : c.ticked)
            tick(r);
        for (QPushButton* b : panel->cmdPrintPayList) {
            prompts.clear();
            click(b);
            ASSERT_EQ(prompts.boxes.size(), 1);
            EXPECT_EQ(prompts.last().kind, ui::Box::Message);
            EXPECT_EQ(prompts.last().text, "您所選的班級無人報檢！");
            EXPECT_EQ(prompts.last().icon, ui::Icon::None);
            EXPECT_EQ(prompts.last().title, "");
        }
    }
}

TEST_F(ClassStatsTest, PaymentListPrintsTheBillsOfTheTickedClassesWithTheirState) {
    chooseItem(panel->cmbViewVunro, "日校");
    tick(1);  // 甲班
    tick(2);  // 乙班
    const QString pdf = path("VCP.pdf");
    prompts.answerPrinter(pdf);
    click(panel->cmdPrintPayList[0]);
    EXPECT_EQ(prompts.messages(), QStringList());
    keep(pdf);
    ASSERT_EQ(pdfPageCount(pdf), 2);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("班級繳費情形清單")) << text.toStdString();
    for (const char* name : {"王小明", "李小華", "陳大同", "林未繳"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << name;
    EXPECT_FALSE(text.contains("趙無班"));
    EXPECT_FALSE(text.contains("黃夜校"));
    EXPECT_FALSE(text.contains("張未報"));
    EXPECT_TRUE(text.contains("未繳費"));
    EXPECT_TRUE(text.contains("01700 汽車修護"));
    EXPECT_TRUE(text.contains("本班帳單共 2 筆，應繳合計 2,720 元"));
    EXPECT_TRUE(text.contains("已繳費 1 筆，計 1,360 元；未繳費 1 筆，計 890 元"));
}

TEST_F(ClassStatsTest, RegistrationListOfAGradeWithoutClassesAndAClassAtZero) {
    chooseItem(panel->cmbViewVunro, "日校");
    tick(0);  // 資訊科 一年級, no class
    noRegistrations(2);
    tick(2);  // a class at 0 enters the WHERE text as well; its bills print
    const QString pdf = path("VCPP.pdf");
    prompts.answerPrinter(pdf);
    click(panel->cmdPrintPayList[1]);
    EXPECT_EQ(prompts.messages(), QStringList());
    keep(pdf);
    ASSERT_EQ(pdfPageCount(pdf), 2);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("班級報檢清單")) << text.toStdString();
    EXPECT_TRUE(text.contains("趙無班"));
    EXPECT_TRUE(text.contains("電腦軟體應用"));
    EXPECT_TRUE(text.contains("陳大同"));
    EXPECT_TRUE(text.contains("全測"));
    EXPECT_FALSE(text.contains("王小明"));
    EXPECT_FALSE(text.contains("張未報"));
}

// The class group's image buttons bring the three panels up and run their openings.
class ClassFormsWindowTest : public ClassStatsTest {
protected:
    void SetUp() override {
        ClassStatsTest::SetUp();
        ui::setEndProgramHook([](int) {});
        window = std::make_unique<core::frmAccountMain>();
        app::plugPanels(*window);
        window->load();
        prompts.clear();
    }
    void TearDown() override {
        window.reset();
        ClassStatsTest::TearDown();
    }
    std::unique_ptr<core::frmAccountMain> window;
};

TEST_F(ClassFormsWindowTest, ImageButtonsOpenTheClassFormPanels) {
    auto* stats = dynamic_cast<printing::ClassStatsPanel*>(window->panel("picVunro(2)"));
    auto* blank = dynamic_cast<printing::BlankFormsPanel*>(window->panel("picVunro(3)"));
    auto* overdue = dynamic_cast<printing::OverduePanel*>(window->panel("picVunro(4)"));
    ASSERT_NE(stats, nullptr);
    ASSERT_NE(blank, nullptr);
    ASSERT_NE(overdue, nullptr);
    window->clickImage("imgVunro", 2);
    EXPECT_EQ(stats->cmbViewVunro->count(), 2);
    window->clickImage("imgVunro", 3);
    EXPECT_EQ(blank->cmbSpaceDepart->count(), 2);
    EXPECT_EQ(blank->cmbSpaceSub->itemText(0), "全部");
    window->clickImage("imgVunro", 4);
    EXPECT_EQ(overdue->cmbPPDep->count(), 2);
    EXPECT_TRUE(prompts.boxes.isEmpty());
}

}  // namespace

namespace {

// Pictures of the three panels for a look, when CLASSFORMS_SHOT_DIR names a folder.
TEST_F(ClassFormsWindowTest, Screenshots) {
    if (!qEnvironmentVariableIsSet("CLASSFORMS_SHOT_DIR"))
        GTEST_SKIP() << "set CLASSFORMS_SHOT_DIR to take the pictures";
    const QDir dir(qEnvironmentVariable("CLASSFORMS_SHOT_DIR"));
    window->resize(1200, 800);
    window->show();
    for (int i = 2; i <= 4; ++i) {
        window->clickImage("imgVunro", i);
        if (i == 2)
            chooseItem(dynamic_cast<printing::ClassStatsPanel*>(window->panel("picVunro(2)"))->cmbViewVunro, "日校");
        if (i == 4) {
            auto* p = dynamic_cast<printing::OverduePanel*>(window->panel("picVunro(4)"));
            chooseItem(p->cmbPPDep, "日校");
            chooseItem(p->cmbPPSub, "電機科");
            chooseItem(p->cmbPPGrade, "三年級");
            chooseItem(p->cmbPPClass, "乙班");
            p->txtPayEndDate->setText("2");
        }
        QApplication::processEvents();
        window->grab().save(dir.filePath(QStringLiteral("picVunro%1.png").arg(i)));
    }
}

}  // namespace
