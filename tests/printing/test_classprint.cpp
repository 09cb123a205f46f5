// The class print panel: the cascade in both modes, the work table of the class sheets built
// from the class crosstab, and the slips, forms and sheets printed to PDF and read back.

#include "app/Panels.h"
#include "core/mainwindow/frmAccountMain.h"
#include "platform/ui/Program.h"
#include "printing/BlankFormsPanel.h"
#include "printing/ClassPrint.h"
#include "printing/ClassSchoolTest.h"
#include "printing/ClassStatsPanel.h"
#include "printing/OverduePanel.h"
#include "printing/PanelWidgets.h"
#include "support/Fixture.h"
#include "support/Items.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>

using testing_support::comboItems;

using printing::ClassPrintPanel;
using testing_support::pdfPageCount;
using testing_support::pdfText;

namespace {

// Chooses an item as the operator does with the keyboard (the step onto it runs the Click).
void choose(QComboBox* combo, const QString& text) {
    // The assertions in here return from choose() alone. A missing item is reported as a failure,
    // but the calling test runs on with its next statement.
    const int i = combo->findText(text);
    ASSERT_GE(i, 0) << "no item " << text.toStdString();
    {
        // The combo is set silently to the item before the target, so only the key press reaches
        // the panel's handler. For the first item that position is -1, no selection, and Down
        // moves to 0. Because of this step back, choosing the item that is already current still
        // runs the handler, which several tests rely on.
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(i - 1);
    }
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentText(), text);
}

// Reads the display text of each model cell, top to bottom, so a column the view might hide would
// still be compared.
QList<QStringList> rows(const QAbstractItemView* list) {
    const QAbstractItemModel* m = list->model();
    QList<QStringList> out;
    for (int i = 0; i < m->rowCount(); ++i) {
        QStringList r;
        for (int c = 0; c < m->columnCount(); ++c)
            r << m->index(i, c).data().toString();
        out << r;
    }
    return out;
}

int rowCount(const QAbstractItemView* list) { return list->model()->rowCount(); }

// With CLASSPRINT_PDF_DIR set, a printed PDF is kept there to be looked at.
void keep(const QString& pdf) { testing_support::keepPdf(pdf, "CLASSPRINT_PDF_DIR"); }

// Sets the check state through the model, as the tick box is part of column 0. The result of
// setData is dropped, so a row that refuses the tick shows up only in the expectations that
// follow.
void tick(QAbstractItemView* list, int row) {
    list->model()->setData(list->model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
}

// pdftotext -layout spaces the columns out: compare without blanks.
QString compact(QString s) { return s.remove(QRegularExpression(QStringLiteral("[\\s\\x{3000}]+"))); }

// Fixture that runs the panel without a main window. Tests add their bills first and then open the
// panel, since a mode choice with no unpaid bill brings up a message.
class ClassPrintTest : public testing_support::ClassSchoolTest {
protected:
    void SetUp() override {
        ClassSchoolTest::SetUp();
        // The return type must be spelled out as a reference. Without it the lambda would return a
        // copy, and what the panel writes would not reach the fixture's flag.
        panel = std::make_unique<ClassPrintPanel>([this]() -> qint16& { return flag; });
    }
    void TearDown() override {
        // The panel is destroyed before the base class tears down, so it does not outlive what the
        // base fixture set up for it.
        panel.reset();
        ClassSchoolTest::TearDown();
    }

    // Opens the panel, chooses the mode and the department.
    void openAt(const QString& mode, const QString& department) {
        // The order is fixed: reset() clears the mode, the mode choice fills the department combo,
        // and the department choice fills the subjects. The caller goes on with the subject.
        panel->reset();
        choose(panel->cmbVunroPrint, mode);
        choose(panel->cmbVunroPrintDepart, department);
    }

    // Declared before the panel because the panel holds a callable that refers to it; members are
    // destroyed in reverse order, so the flag outlives the panel.
    qint16 flag = 0;
    std::unique_ptr<ClassPrintPanel> panel;
};

// addSchool() is not called here, so there is no unpaid bill to find. Opening must keep quiet
// about that, and the first mode choice must report it.
TEST_F(ClassPrintTest, OpeningIsSilentButAModeChoiceReportsThatNoClassHasUnpaidBills) {
    panel->reset();
    EXPECT_TRUE(prompts.boxes.isEmpty());
    // Written by reset() through the reference handed to the constructor.
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(panel->cmbVunroPrint->currentIndex(), -1);
    // List 1 holds the classes and list 0 the single bills. With no mode chosen yet, the panel
    // already stands in the per-class layout: class list and sign-off button shown, grade combo
    // hidden.
    EXPECT_FALSE(panel->lvVunroPrint[1]->isHidden());
    EXPECT_TRUE(panel->lvVunroPrint[0]->isHidden());
    EXPECT_TRUE(panel->cmbPrintGrade->isHidden());
    EXPECT_FALSE(panel->cmdVunroPay[1]->isHidden());

    choose(panel->cmbVunroPrint, printing::perClassModeText());
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, printing::noClassBillText());
    EXPECT_EQ(prompts.last().title, QString());
    EXPECT_EQ(prompts.last().icon, ui::Icon::None);
}

TEST_F(ClassPrintTest, PerClassListsTheDepartmentsClassesWithUnpaidBillsNewestClassFirst) {
    addSchool();
    // Setting the paid amount equal to the amount due settles this bill. It is the only one open
    // in 夜校, so that department must drop out of the combo.
    core::DBConn().execute(QStringLiteral("UPDATE 報檢資料 SET SchoolCancelMoney=SUMMONEY WHERE cancelcode=?"), {zhi});
    panel->reset();
    choose(panel->cmbVunroPrint, printing::perClassModeText());
    EXPECT_TRUE(prompts.boxes.isEmpty());
    EXPECT_EQ(comboItems(panel->cmbVunroPrintDepart), QStringList{"日校"});  // 夜校 has paid all

    choose(panel->cmbVunroPrintDepart, "日校");
    EXPECT_EQ(comboItems(panel->cmbVunroPrintSub), (QStringList{"全部", "資訊科", "電機科"}));
    choose(panel->cmbVunroPrintSub, "全部");
    // Columns are department, subject, grade, class and number of unpaid bills. The 3 of 甲班 counts
    // bills and not students: two belong to 30101 and one to 30102. A grade without classes has an
    // empty class name. The third year stands before the first, although the subject combo lists
    // 資訊科 first.
    const QList<QStringList> expected{{"日校", "電機科", "三年級", "甲班", "3"},
                                      {"日校", "電機科", "三年級", "乙班", "1"},
                                      {"日校", "資訊科", "一年級", "", "1"}};
    EXPECT_EQ(rows(panel->lvVunroPrint[1]), expected);
    EXPECT_EQ(panel->lblPrintCount->text(), "共找到 3 筆可列印帳單資料");

    choose(panel->cmbVunroPrintSub, "資訊科");
    EXPECT_EQ(rows(panel->lvVunroPrint[1]).size(), 1);
    EXPECT_EQ(panel->lblPrintCount->text(), "共找到 1 筆可列印帳單資料");

    // A new department empties the subject level and the class list.
    choose(panel->cmbVunroPrintDepart, "日校");
    EXPECT_EQ(rowCount(panel->lvVunroPrint[1]), 0);
    EXPECT_EQ(panel->cmbVunroPrintSub->currentIndex(), -1);
}

TEST_F(ClassPrintTest, PerPersonNarrowsToOneClassOrToAGradeWithoutClasses) {
    addSchool();
    openAt(printing::perPersonModeText(), "日校");
    // The sign-off and confirmation sheets are made per class, so their buttons disappear in this
    // mode, while slips and forms stay available.
    EXPECT_TRUE(panel->cmdVunroPay[1]->isHidden());
    EXPECT_TRUE(panel->cmdVunroPay[3]->isHidden());
    EXPECT_FALSE(panel->lvVunroPrint[0]->isHidden());
    EXPECT_EQ(comboItems(panel->cmbVunroPrintSub), (QStringList{"資訊科", "電機科"}));  // no "全部"

    choose(panel->cmbVunroPrintSub, "電機科");
    EXPECT_EQ(comboItems(panel->cmbPrintGrade), QStringList{"三年級"});
    choose(panel->cmbPrintGrade, "三年級");
    EXPECT_FALSE(panel->cmbPrintClass->isHidden());
    QStringList classes = comboItems(panel->cmbPrintClass);
    // Sorted by character code, which puts 乙 before 甲, so the check does not depend on the order
    // in which the combo offers the classes.
    classes.sort();
    EXPECT_EQ(classes, (QStringList{"乙班", "甲班"}));
    // A grade that has classes lists nothing by itself; the bills appear only after the class is
    // chosen. The grade without classes further down is listed at once.
    EXPECT_EQ(rowCount(panel->lvVunroPrint[0]), 0);
    choose(panel->cmbPrintClass, "甲班");
    // One row per unpaid bill, by 學號; the paid bill and the student without a bill are absent.
    const QList<QStringList> expected{
        {"30101", "王小明", ming1, "1600"}, {"30101", "王小明", ming2, "1220"}, {"30102", "李小華", hua, "1220"}};
    QList<QStringList> got = rows(panel->lvVunroPrint[0]);
    // Both sides are sorted because 30101 has two bills, and the order of rows with the same
    // student number is not part of what is tested.
    std::sort(got.begin(), got.end());
    QList<QStringList> want = expected;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
    EXPECT_EQ(panel->lblPrintCount->text(), "共找到 3 筆可列印之繳費單資料");

    // A new department keeps the person list until a subject is chosen.
    choose(panel->cmbVunroPrintDepart, "日校");
    EXPECT_EQ(rowCount(panel->lvVunroPrint[0]), 3);

    choose(panel->cmbVunroPrintSub, "資訊科");
    EXPECT_EQ(rowCount(panel->lvVunroPrint[0]), 0);
    choose(panel->cmbPrintGrade, "一年級");
    EXPECT_TRUE(panel->cmbPrintClass->isHidden());
    EXPECT_TRUE(panel->lblPrintClass->isHidden());
    EXPECT_EQ(rows(panel->lvVunroPrint[0]), (QList<QStringList>{{"10001", "陳美玲", ling, "950"}}));
}

TEST_F(ClassPrintTest, PerPersonKeepsDepartmentsApartInTheGradesAndClassesItOffers) {
    // Both departments have 機械科 一年級 甲班; 日校's 二年級 has no classes, 夜校's has 丙班.
    addStudent("D100000001", "日甲生", "日校", "機械科", "一年級", "甲班", "11001");
    addStudent("D100000002", "夜甲生", "夜校", "機械科", "一年級", "甲班", "51001");
    addStudent("D100000003", "夜乙生", "夜校", "機械科", "一年級", "乙班", "51101");
    addStudent("D100000004", "日無班", "日校", "機械科", "二年級", "", "12001");
    addStudent("D100000005", "夜丙生", "夜校", "機械科", "二年級", "丙班", "52001");
    const QString day1 = addBill("D100000001", "日甲生", "02000", 1600);
    addBill("D100000002", "夜甲生", "02000", 1600);
    addBill("D100000003", "夜乙生", "02000", 1600);
    // The returned code is kept because the person list shows it in its third column, which the
    // last check of this test compares.
    const QString dayNoClass = addBill("D100000004", "日無班", "02000", 1600);
    addBill("D100000005", "夜丙生", "02000", 1600);

    // Each case pairs a department with a grade name that the other department has too. A query
    // that forgot the department would offer the other one's classes or list its students.
    struct Case {
        const char* department;
        const char* grade;
        QStringList classes;  // empty: the class combo is hidden and the grade listed at once
        QStringList listed;   // student numbers listed once the class is chosen
    } cases[] = {
        {"日校", "一年級", {"甲班"}, {"11001"}},
        {"夜校", "一年級", {"乙班", "甲班"}, {"51001"}},
        {"日校", "二年級", {}, {"12001"}},
        {"夜校", "二年級", {"丙班"}, {"52001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.department) + c.grade);
        // Reopening for each case starts from an empty cascade, so no choice of the previous case
        // is left over.
        openAt(printing::perPersonModeText(), QString::fromUtf8(c.department));
        choose(panel->cmbVunroPrintSub, "機械科");
        EXPECT_EQ(comboItems(panel->cmbPrintGrade), (QStringList{"一年級", "二年級"}));
        choose(panel->cmbPrintGrade, QString::fromUtf8(c.grade));
        if (c.classes.isEmpty()) {
            EXPECT_TRUE(panel->cmbPrintClass->isHidden());
            EXPECT_TRUE(panel->lblPrintClass->isHidden());
        } else {
            EXPECT_FALSE(panel->cmbPrintClass->isHidden());
            EXPECT_EQ(comboItems(panel->cmbPrintClass), c.classes);
            // The last class is taken. For 夜校 一年級 that is 甲班, so 51001 must be listed and 51101 of
            // 乙班 must not, nor 11001 of the 日校 class with the same name.
            choose(panel->cmbPrintClass, c.classes.last());
        }
        QStringList listed;
        for (const QStringList& r : rows(panel->lvVunroPrint[0]))
            listed << r.first();
        EXPECT_EQ(listed, c.listed);
    }
    // The day school's grade without classes reaches its student's bill.
    EXPECT_EQ(rows(panel->lvVunroPrint[0]).size(), 1);
    openAt(printing::perPersonModeText(), "日校");
    choose(panel->cmbVunroPrintSub, "機械科");
    choose(panel->cmbPrintGrade, "二年級");
    EXPECT_EQ(rows(panel->lvVunroPrint[0]), (QList<QStringList>{{"12001", "日無班", dayNoClass, "1600"}}));
    EXPECT_EQ(panel->lblPrintCount->text(), "共找到 1 筆可列印之繳費單資料");
    Q_UNUSED(day1);
}

TEST_F(ClassPrintTest, PrintButtonsDoNothingWithoutATickedRow) {
    addSchool();
    openAt(printing::perClassModeText(), "日校");
    choose(panel->cmbVunroPrintSub, "全部");
    // All four buttons are tried with rows listed but none ticked. Neither a message nor a printer
    // dialog may appear, and the bill must keep its unprinted mark.
    for (QPushButton* b : panel->cmdVunroPay)
        testing_support::click(b);
    EXPECT_TRUE(prompts.boxes.isEmpty());
    EXPECT_EQ(printed(ming1), "0");
}

TEST_F(ClassPrintTest, PerClassPrintsSlipsSignOffAndConfirmationSheetsOfTheTickedClasses) {
    addSchool();
    openAt(printing::perClassModeText(), "日校");
    choose(panel->cmbVunroPrintSub, "全部");
    // Row numbers follow the class order with the newest first: 0 is 甲班, 1 is 乙班 and 2 is 資訊科. Row
    // 1 stays unticked so that its bill can prove nothing else is printed.
    tick(panel->lvVunroPrint[1], 0);  // 電機科 三年級 甲班
    tick(panel->lvVunroPrint[1], 2);  // 資訊科 一年級 (no classes)
    if (const QString dir = qEnvironmentVariable("CLASSPRINT_PDF_DIR"); !dir.isEmpty()) {
        panel->resize(900, 560);
        panel->grab().save(QDir(dir).filePath("panel.png"));
    }

    // Slips: the unpaid bills of both, marked printed; 乙班 untouched.
    const QString slips = path("slips.pdf");
    // The answer for the printer dialog has to be prepared before the click, because the click
    // runs the whole print job. The same pair of steps is repeated for every report.
    prompts.answerPrinter(slips);
    testing_support::click(panel->cmdVunroPay[0]);
    keep(slips);
    // One page per unpaid bill: three of 甲班 and one of 資訊科.
    EXPECT_EQ(pdfPageCount(slips), 4);
    const QString slipText = pdfText(slips);
    for (const QString& cc : {ming1, ming2, hua, ling})
        EXPECT_TRUE(slipText.contains(cc)) << cc.toStdString();
    EXPECT_FALSE(slipText.contains(tong));
    EXPECT_EQ(printed(ming1), "1");
    // The mark is set bill by bill, so the unticked class keeps its 0.
    EXPECT_EQ(printed(tong), "0");

    // The sign-off sheet: a page per class, one line per student and amount, totals.
    const QString signOff = path("signoff.pdf");
    prompts.answerPrinter(signOff);
    // The ticks survive the previous print, and the bills just marked as printed are still listed:
    // the sheets go by what is unpaid and not by what was printed.
    testing_support::click(panel->cmdVunroPay[1]);
    keep(signOff);
    ASSERT_EQ(pdfPageCount(signOff), 2);
    const QString s = compact(pdfText(signOff));
    EXPECT_TRUE(s.contains("班級報檢清單及繳費單簽收單"));
    EXPECT_TRUE(s.contains("臨海高級工業職業學校")) << s.toStdString();
    EXPECT_TRUE(s.contains("班級：日校電機科三年級甲班"));
    EXPECT_TRUE(s.contains("30101王小明02000工業配線全測1,600"));
    EXPECT_TRUE(s.contains("30101王小明03000室內配線免學【補助:審查費】1,220"));
    // 1,600 + 1,220 for 30101 and 1,220 for 30102 make 4,040.
    EXPECT_TRUE(s.contains("本班共3筆，應繳金額合計4,040元"));
    EXPECT_TRUE(s.contains("10001陳美玲06700電腦輔助機械製圖免術950"));
    // The first of these two students is in the unticked 乙班, the second has no bill at all.
    EXPECT_FALSE(s.contains("張大同"));
    EXPECT_FALSE(s.contains("黃沒單"));
    EXPECT_FALSE(s.contains("01300"));  // the paid bill

    const QString confirm = path("confirm.pdf");
    prompts.answerPrinter(confirm);
    testing_support::click(panel->cmdVunroPay[3]);
    keep(confirm);
    ASSERT_EQ(pdfPageCount(confirm), 2);
    const QString c = compact(pdfText(confirm));
    EXPECT_TRUE(c.contains("報名表確認單"));
    EXPECT_TRUE(c.contains("學生確認簽名"));
    EXPECT_TRUE(c.contains("30102李小華03000室內配線全測1,220"));
    EXPECT_TRUE(c.contains("本班共3筆報名資料"));

    // Registration forms of the ticked classes: one page per unpaid bill.
    const QString forms = path("forms.pdf");
    prompts.answerPrinter(forms);
    testing_support::click(panel->cmdVunroPay[2]);
    keep(forms);
    // Three forms for 甲班 and one for 資訊科, the same count as the slips.
    EXPECT_EQ(pdfPageCount(forms), 4);
    const QString f = compact(pdfText(forms));
    EXPECT_TRUE(f.contains("報名表"));
    EXPECT_TRUE(f.contains("A100000004"));
    EXPECT_FALSE(f.contains("A100000003"));
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().join("|").toStdString();

    // A deleted trade stops the sheet with a message; nothing is printed.
    core::DBConn().execute(QStringLiteral("DELETE FROM 在校生報檢職類 WHERE 職類代碼='06700'"));
    // Cleared so that the count of one below belongs to this click alone. No printer answer is
    // prepared, as the message must come before any printer is asked for.
    prompts.clear();
    testing_support::click(panel->cmdVunroPay[1]);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().kind, ui::Box::Message);
    EXPECT_EQ(prompts.last().icon, ui::Icon::Critical);
    EXPECT_TRUE(prompts.last().text.contains("06700"));
    EXPECT_TRUE(prompts.last().text.startsWith(printing::failedOperationText() + "\n職類代碼「06700」"))
        << prompts.last().text.toStdString();
}

TEST_F(ClassPrintTest, PerPersonPrintsTheTickedStudentsSlipAndRegistrationForm) {
    addSchool();
    openAt(printing::perPersonModeText(), "日校");
    choose(panel->cmbVunroPrintSub, "電機科");
    choose(panel->cmbPrintGrade, "三年級");
    choose(panel->cmbPrintClass, "甲班");
    // The row is looked up by its bill code, since the student has two rows here and their order
    // is not fixed by the test.
    for (int i = 0; i < panel->personRows->rowCount(); ++i)
        if (panel->personRows->row(i).cancelcode == ming2)
            tick(panel->lvVunroPrint[0], i);

    // The form is printed before the slip so that the mark can be seen still at 0 afterwards. In
    // the other order the slip would already have set it.
    const QString form = path("form.pdf");
    prompts.answerPrinter(form);
    testing_support::click(panel->cmdVunroPay[2]);
    keep(form);
    ASSERT_EQ(pdfPageCount(form), 1);
    const QString f = compact(pdfText(form));
    // The expected texts are written without blanks because compact() has removed them from the
    // page text.
    for (const char* want : {"115年度在校生技術士技能檢定（丙級）報名表", "王小明", "A100000001", "30101",
                             "03000室內配線", "免學", "審查費", "1,220元", "116年01月10日", "報檢人簽名"})
        EXPECT_TRUE(f.contains(QString::fromUtf8(want))) << want << "\n" << f.toStdString();
    EXPECT_TRUE(f.contains(ming2));
    // The other bill belongs to the same student, so this would catch a form chosen by student
    // instead of by bill.
    EXPECT_FALSE(f.contains(ming1));
    EXPECT_EQ(printed(ming2), "0");  // a form marks nothing

    const QString slip = path("slip.pdf");
    prompts.answerPrinter(slip);
    testing_support::click(panel->cmdVunroPay[0]);
    keep(slip);
    EXPECT_EQ(pdfPageCount(slip), 1);
    EXPECT_TRUE(pdfText(slip).contains(ming2));
    EXPECT_EQ(printed(ming2), "1");
    EXPECT_EQ(printed(ming1), "0");
}

TEST_F(ClassPrintTest, TheClassGroupsImageOpensThePanelSilentlyAndLaterChoicesReport) {
    core::frmAccountMain w;
    app::plugPanels(w);
    auto* p = dynamic_cast<ClassPrintPanel*>(w.panel("picVunro(1)"));
    ASSERT_NE(p, nullptr);
    // Leaves the panel in the per-person layout with a mode chosen, so that the click on the image
    // has something to undo. Boxes from this step are cleared before the opening is judged.
    choose(p->cmbVunroPrint, printing::perPersonModeText());
    prompts.clear();
    w.clickImage("imgVunro", 1);
    EXPECT_EQ(w.frontPanel(), "picVunro(1)");
    // The window's value stands at 1 after the opening, as the fixture's flag does after reset().
    EXPECT_EQ(w.ShowNoDataMsg(), 1);
    EXPECT_EQ(p->cmbVunroPrint->currentIndex(), -1);
    EXPECT_FALSE(p->lvVunroPrint[1]->isHidden());  // back in the per-class layout
    EXPECT_TRUE(prompts.boxes.isEmpty());
    choose(p->cmbVunroPrint, printing::perClassModeText());
    EXPECT_EQ(prompts.messages(), QStringList{printing::noClassBillText()});

    // The bills are added while the window is open; the next opening and mode choice must read
    // them afresh.
    addSchool();
    w.clickImage("imgVunro", 1);
    choose(p->cmbVunroPrint, printing::perClassModeText());
    EXPECT_EQ(comboItems(p->cmbVunroPrintDepart), (QStringList{"日校", "夜校"}));  // by strokes: 日 4, 夜 8
    // Still the single message from before the bills were added.
    EXPECT_EQ(prompts.messages().size(), 1);
}

}  // namespace

// A class of 30 (one paid bill, three students with a second bill) and a grade without classes
// on every class report: page breaks inside a class and the class totals. With
// CLASSPRINT_PDF_DIR set, the pages and pictures of the four panels at 1366x768 are kept there.
TEST_F(ClassPrintTest, AFullClassPrintsOnEveryReportWithItsTotals) {
    const QString dir = qEnvironmentVariable("CLASSPRINT_PDF_DIR");
    const QStringList surnames{"王", "李", "張", "陳", "林", "黃", "吳", "劉", "蔡", "楊"};
    const QStringList given{"小明", "志豪", "雅婷", "家豪", "怡君", "宗翰", "佩珊", "冠宇", "欣怡", "承恩"};
    const QStringList trades{"02000", "03000", "01700", "11800"};
    // The figures checked below come from this loop. i % 4 == 0 holds for 7 students at 1,600, the
    // other 23 have 1,220, and students 3, 13 and 23 get a second bill of 1,220. That is 33 bills:
    // 11,200 + 28,060 + 3,660 = 42,920.
    for (int i = 1; i <= 30; ++i) {
        const QString id = QStringLiteral("B1%1").arg(i, 8, 10, QLatin1Char('0'));
        // Both parts depend only on the last digit of i, so names repeat every ten students. ID
        // and student number keep them apart.
        const QString name = surnames[i % 10] + given[(i * 3) % 10];
        addStudent(id, name, "日校", "電機科", "三年級", "甲班",
                   QStringLiteral("301%1").arg(i, 2, 10, QLatin1Char('0')));
        QVariantMap extra;
        if (i % 7 == 0)
            extra = {{"dstng", "A"}, {"subsidy1", "Y"}, {"subsidy3", "Y"}};
        // Student 5 owes 1,220 and has 1,600 entered as paid, so the bill counts as settled. The
        // payment list still shows it with the 1,220 due.
        if (i == 5)
            extra[QStringLiteral("SchoolCancelMoney")] = 1600;
        addBill(id, name, trades[i % 4], i % 4 == 0 ? 1600 : 1220, extra);
        if (i % 10 == 3)
            addBill(id, name, "03000", 1220);
    }
    for (int i = 1; i <= 5; ++i) {
        const QString id = QStringLiteral("C1%1").arg(i, 8, 10, QLatin1Char('0'));
        addStudent(id, surnames[i] + "無班" + given[i], "日校", "資訊科", "一年級", "",
                   QStringLiteral("100%1").arg(i, 2, 10, QLatin1Char('0')));
        // Student 4 has no bill, which leaves 4 bills of 950, or 3,800. The reports on students
        // below must still count all 5.
        if (i != 4)
            addBill(id, surnames[i] + "無班" + given[i], "11800", 950, {{"dstng", "B"}});
    }
    openAt(printing::perClassModeText(), "日校");
    choose(panel->cmbVunroPrintSub, "全部");
    for (int i = 0; i < rowCount(panel->lvVunroPrint[1]); ++i)
        tick(panel->lvVunroPrint[1], i);
    const QStringList names{"full_slips.pdf", "full_signoff.pdf", "full_forms.pdf", "full_confirm.pdf"};
    QStringList texts;
    // The index is both the button and the place in texts: 0 slips, 1 sign-off sheet, 2 forms, 3
    // confirmation sheet.
    for (int k = 0; k < 4; ++k) {
        const QString pdf = path(names[k]);
        prompts.answerPrinter(pdf);
        testing_support::click(panel->cmdVunroPay[k]);
        keep(pdf);
        // Slips and forms take a page per unpaid bill, 32 + 4 = 36. The two sheets take 3 pages
        // for two classes, as the 29 lines of the large one run onto a second page.
        EXPECT_EQ(pdfPageCount(pdf), k == 0 || k == 2 ? 36 : 3) << names[k].toStdString();
        texts << compact(pdfText(pdf));
    }
    // One line per student and amount: the paid bill is left out, a second bill of the same amount
    // shares its student's line.
    EXPECT_TRUE(texts[1].contains("本班共29筆，應繳金額合計38,040元")) << texts[1].toStdString();
    EXPECT_TRUE(texts[1].contains("本班共4筆，應繳金額合計3,800元"));
    EXPECT_TRUE(texts[1].contains("本班未繳繳費單共32張，計41,700元"));
    EXPECT_TRUE(texts[1].contains("本班未繳繳費單共4張，計3,800元"));
    EXPECT_TRUE(texts[3].contains("本班共29筆報名資料"));

    printing::BlankFormsPanel blank;
    blank.reset();
    choose(blank.cmbSpaceDepart, "日校");
    choose(blank.cmbSpaceSub, "全部");
    choose(blank.cmbSpaceGrade, "全部");
    // The class combo is used only if the choices so far have left it visible; choosing in a
    // hidden combo would not match what the operator can do.
    if (!blank.cmbSpaceClass->isHidden())
        choose(blank.cmbSpaceClass, "全部");
    for (int i = 0; i < rowCount(blank.lvPrintSpace); ++i)
        tick(blank.lvPrintSpace, i);
    for (int k = 0; k < 2; ++k) {
        const QString pdf = path(k == 0 ? "full_register.pdf" : "full_survey.pdf");
        prompts.answerPrinter(pdf);
        testing_support::click(blank.cmdPrintSpace[k]);
        keep(pdf);
        const QString t = compact(pdfText(pdf));
        // These lists count students and not bills, so the one who has paid and the one without a
        // bill are included: 30 and 5.
        EXPECT_TRUE(t.contains("本班學生共30人")) << t.toStdString();
        EXPECT_TRUE(t.contains("本班學生共5人"));
    }
    printing::ClassStatsPanel stats;
    stats.reset();
    choose(stats.cmbViewVunro, "日校");
    for (int i = 0; i < rowCount(stats.lvViewVunro); ++i)
        tick(stats.lvViewVunro, i);
    // The two class lists are appended to the four texts above, so they are found at 4 and 5.
    for (int k = 0; k < 2; ++k) {
        const QString pdf = path(k == 0 ? "full_paylist.pdf" : "full_reglist.pdf");
        prompts.answerPrinter(pdf);
        testing_support::click(stats.cmdPrintPayList[k]);
        keep(pdf);
        texts << compact(pdfText(pdf));
    }
    // Unlike the sign-off sheet, this list includes the settled bill: 32 open bills of 41,700 and
    // one of 1,220 make 33 and 42,920.
    EXPECT_TRUE(texts[4].contains("本班帳單共33筆，應繳合計42,920元")) << texts[4].toStdString();
    EXPECT_TRUE(texts[4].contains("已繳費1筆，計1,220元；未繳費32筆，計41,700元"));
    EXPECT_TRUE(texts[5].contains("本班報檢共33筆，應繳合計42,920元")) << texts[5].toStdString();
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().join("|").toStdString();
    // The checks end here. What follows only takes pictures and needs a folder to save them in.
    if (dir.isEmpty())
        return;

    // The four panels in the main window at the office's screen size.
    ui::setEndProgramHook([](int) {});
    core::frmAccountMain w;
    app::plugPanels(w);
    w.load();
    w.resize(1366, 768);
    w.show();
    w.clickImage("imgVunro", 1);
    auto* p = dynamic_cast<ClassPrintPanel*>(w.panel("picVunro(1)"));
    choose(p->cmbVunroPrint, printing::perClassModeText());
    choose(p->cmbVunroPrintDepart, "日校");
    choose(p->cmbVunroPrintSub, "全部");
    // Lets pending layout and paint events run before the window is grabbed, so the picture shows
    // the choices just made.
    QApplication::processEvents();
    w.grab().save(QDir(dir).filePath("win1_class.png"));
    // The mode is changed in the open panel without a reset, and the cascade is then chosen again
    // from the department down.
    choose(p->cmbVunroPrint, printing::perPersonModeText());
    choose(p->cmbVunroPrintDepart, "日校");
    choose(p->cmbVunroPrintSub, "電機科");
    choose(p->cmbPrintGrade, "三年級");
    choose(p->cmbPrintClass, "甲班");
    QApplication::processEvents();
    w.grab().save(QDir(dir).filePath("win1_person.png"));
    w.clickImage("imgVunro", 2);
    choose(dynamic_cast<printing::ClassStatsPanel*>(w.panel("picVunro(2)"))->cmbViewVunro, "日校");
    QApplication::processEvents();
    w.grab().save(QDir(dir).filePath("win2.png"));
    w.clickImage("imgVunro", 3);
    auto* b = dynamic_cast<printing::BlankFormsPanel*>(w.panel("picVunro(3)"));
    choose(b->cmbSpaceDepart, "日校");
    choose(b->cmbSpaceSub, "電機科");
    // Stops at the grade, so the picture shows this panel with no class chosen by the test.
    choose(b->cmbSpaceGrade, "三年級");
    QApplication::processEvents();
    w.grab().save(QDir(dir).filePath("win3.png"));
    w.clickImage("imgVunro", 4);
    auto* o = dynamic_cast<printing::OverduePanel*>(w.panel("picVunro(4)"));
    choose(o->cmbPPDep, "日校");
    choose(o->cmbPPSub, "電機科");
    choose(o->cmbPPGrade, "三年級");
    choose(o->cmbPPClass, "甲班");
    o->txtPayEndDate->setText("2");
    QApplication::processEvents();
    w.grab().save(QDir(dir).filePath("win4.png"));
}
