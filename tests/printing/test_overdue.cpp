// The overdue slip reprint panel: the new deadline, the grace-days box, the class cascade over
// the unpaid class bills, one row per student, the print checks and the reissued slips.

#include "core/modcomm/PayCodes.h"
#include "printing/OverduePanel.h"
#include "support/Fixture.h"
#include "support/Items.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using testing_support::chooseItem;
using testing_support::comboItems;
using testing_support::modelRows;

using testing_support::click;
using testing_support::pdfPageCount;
using testing_support::pdfText;
using testing_support::pressKey;
using testing_support::typeText;

namespace {

// Drives the overdue slip panel as a user does, through its combo boxes, grace-days box, list and
// print button, and checks what the widgets, message boxes, bill table and printed PDF then show.
// Before each test the data file gets seven students with their bills, and only then is the panel
// built and reset, because reset reads the bills to fill the first combo box. A choice at one
// level fills the next, and the class, or a grade without classes, fills the list. Printing works
// on the ticked rows, and the expected dates count from 2026-12-26, year 115 in ROC form.
class OverduePanelTest : public testing_support::DataFileTest {
protected:
    // The base set-up runs first because the students and bills are written to its data file. Each
    // student stands for one case: two unpaid bills, one unpaid bill, a paid bill, no student
    // number, another class, a paid night school bill, and a grade without classes.
    void SetUp() override {
        DataFileTest::SetUp();
        addStudent("A100000001", "王小明", "日校", "電機科", "三年級", "甲班", "S01");
        addStudent("A100000002", "李小華", "日校", "電機科", "三年級", "甲班", "S02");
        addStudent("A100000003", "陳大同", "日校", "電機科", "三年級", "甲班", "S03");
        addStudent("A100000004", "林無號", "日校", "電機科", "三年級", "甲班");
        addStudent("A100000005", "張乙班", "日校", "電機科", "三年級", "乙班", "S05");
        addStudent("A100000006", "黃已繳", "夜校", "汽車科", "二年級", "甲班", "N01");
        addStudent("A100000007", "趙無班", "日校", "資訊科", "一年級", "", "I01");
        first = addBill("A100000001", "王小明", 1360);
        second = addBill("A100000001", "王小明", 890);
        other = addBill("A100000002", "李小華", 1360);
        paid = addBill("A100000003", "陳大同", 1360);
        core::DBConn().execute("UPDATE 報檢資料 SET SchoolCancelMoney = 1360 WHERE cancelcode = ?", {paid});
        addBill("A100000004", "林無號", 1360);
        addBill("A100000005", "張乙班", 1360);
        const QString night = addBill("A100000006", "黃已繳", 1360);
        core::DBConn().execute("UPDATE 報檢資料 SET SchoolCancelMoney = 1360 WHERE cancelcode = ?", {night});
        addBill("A100000007", "趙無班", 700);
        panel = std::make_unique<printing::OverduePanel>();
        panel->reset();
    }

    // Returns the cancel code, by which the tests find the bill again. The pay codes are built for
    // the deadline PersonPayEnd, so a reprint that changes PAYENDDATE can be told from an
    // untouched bill.
    QString addBill(const QString& idno, const QString& name, qint64 amount) {
        const QString id = core::GetNewID(core::DBConn());
        const QString cc = core::MakeCancelCode(id);
        const core::PayCodes codes = core::SetPayCodes(cc, QString::number(amount), core::settings().PersonPayEnd, "V");
        QVariantMap r = core::SetBillHeader("V");
        codes.writeInto(r);
        r["id"] = id;
        r["cancelcode"] = cc;
        r["idno"] = idno;
        r["name"] = name;
        r["prf"] = "01700";
        // The two amounts differ by 50: a bill of 1360 is stored with MONEY 1310 and SUMMONEY
        // 1360, and the list shows the 1360.
        r["MONEY"] = amount - 50;
        r["SUMMONEY"] = amount;
        core::addBillRow(core::DBConn(), r);
        return cc;
    }

    QStringList rows() const { return modelRows(panel->lvPPList->model(), 4); }
    // The order matters: a level has nothing to choose from until the level above it is set.
    void chooseClassA() {
        chooseItem(panel->cmbPPDep, "日校");
        chooseItem(panel->cmbPPSub, "電機科");
        chooseItem(panel->cmbPPGrade, "三年級");
        chooseItem(panel->cmbPPClass, "甲班");
    }
    // SQL cannot bind a column name as a parameter, so col goes into the statement text and has to
    // be a plain column name. The cancel code is bound.
    QString column(const QString& cc, const char* col) {
        return core::DBConn()
            .scalar(QStringLiteral("SELECT %1 FROM 報檢資料 WHERE cancelcode = ?").arg(col), {cc})
            .toString();
    }

    QString first, second, other, paid;
    std::unique_ptr<printing::OverduePanel> panel;
};

TEST_F(OverduePanelTest, CascadeListsEachStudentOfTheClassWithAnUnpaidBillOnce) {
    // Only departments with an unpaid class bill: the night school's one bill is paid.
    EXPECT_EQ(comboItems(panel->cmbPPDep), QStringList({"日校"}));
    EXPECT_EQ(panel->lblC->text(), "");
    chooseItem(panel->cmbPPDep, "日校");
    EXPECT_EQ(comboItems(panel->cmbPPSub), QStringList({"資訊科", "電機科"}));
    chooseItem(panel->cmbPPSub, "電機科");
    EXPECT_EQ(comboItems(panel->cmbPPGrade), QStringList({"三年級"}));
    chooseItem(panel->cmbPPGrade, "三年級");
    EXPECT_EQ(comboItems(panel->cmbPPClass), QStringList({"乙班", "甲班"}));
    // isHidden() reports only an explicit hide, so it works although the panel itself is not shown
    // here; isVisible() would be false for every child.
    EXPECT_FALSE(panel->lblPPClass->isHidden());
    EXPECT_EQ(panel->lvPPList->model()->rowCount(), 0);
    chooseItem(panel->cmbPPClass, "甲班");
    // The paid student is left out, the student without a number too, and the student with
    // two unpaid bills shows the first of them.
    const QString firstOfTwo = std::min(first, second);
    EXPECT_EQ(rows(), QStringList({"S01|王小明|" + firstOfTwo + "|1360元", "S02|李小華|" + other + "|1360元"}));
    // The class holds four unpaid bills, two of 王小明, one of 李小華 and one of 林無號, yet the count is
    // 2: it counts listed students, not bills.
    EXPECT_EQ(panel->lblC->text(), "班級未繳款人數：2");
    EXPECT_EQ(panel->lvPPList->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);

    // A new department choice empties the levels below, the list and the count.
    chooseItem(panel->cmbPPDep, "日校");
    // The department chosen is the one already set, so it is the act of choosing that clears the
    // lower levels, not a change of value.
    EXPECT_EQ(panel->lvPPList->model()->rowCount(), 0);
    EXPECT_EQ(panel->cmbPPGrade->count(), 0);
    EXPECT_EQ(panel->lblC->text(), "");
}

TEST_F(OverduePanelTest, AGradeWithoutClassesIsListedAtOnce) {
    chooseItem(panel->cmbPPDep, "日校");
    chooseItem(panel->cmbPPSub, "資訊科");
    chooseItem(panel->cmbPPGrade, "一年級");
    EXPECT_TRUE(panel->lblPPClass->isHidden());
    EXPECT_TRUE(panel->cmbPPClass->isHidden());
    ASSERT_EQ(rows().size(), 1);
    // Only the start of the row is compared, because SetUp() does not keep the cancel code of this
    // bill.
    EXPECT_TRUE(rows()[0].startsWith("I01|趙無班|"));
    EXPECT_EQ(panel->lblC->text(), "班級未繳款人數：1");
}

TEST_F(OverduePanelTest, GraceDaysBoxTakesZeroToFourAndShowsTheNewDeadline) {
    QLineEdit* box = panel->txtPayEndDate;
    // The refused digit never reaches the box, so the text stays empty and the next key starts
    // from an empty box.
    typeText(box, "5");
    EXPECT_EQ(box->text(), "");
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, "您所輸入的資料為非數字或已超過4，請重新輸入");
    EXPECT_EQ(prompts.last().title, "");
    EXPECT_EQ(prompts.last().icon, ui::Icon::None);
    typeText(box, "a");
    EXPECT_EQ(prompts.boxes.size(), 2);
    typeText(box, "3");
    EXPECT_EQ(box->text(), "3");
    // Three days after 12月26日 gives 12月29日; the label follows the box at once, without a print.
    EXPECT_EQ(panel->lblPayEndDate->text(), "【新繳費期限：115年12月29日】");
    pressKey(box, Qt::Key_Return);
    pressKey(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(prompts.boxes.size(), 2) << "Enter and Backspace are accepted";
    EXPECT_EQ(panel->lblPayEndDate->text(), "【新繳費期限：115年12月26日】");
    // Delete and the arrows type no character: no box, and Delete removes the digit.
    typeText(box, "2");
    // Left moves the cursor in front of the 2. Without it Delete would have nothing to its right
    // to remove.
    pressKey(box, Qt::Key_Left);
    // The X11 keyboard gives Delete the text DEL.
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Delete, QString(QChar(127)), Qt::NoModifier);
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(prompts.boxes.size(), 2) << "Delete and Left are no typed characters";
    // A full-width digit from the Chinese input method is refused like any other non-digit.
    QInputMethodEvent commit;
    // Committed text arrives as an input method event and not as a key press, so a check on key
    // presses alone would miss it.
    commit.setCommitString(QStringLiteral("３"));
    QApplication::sendEvent(box, &commit);
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(prompts.boxes.size(), 3);
    // A pasted text that is no digit counts as 0 days.
    box->setText("x");
    EXPECT_EQ(panel->lblPayEndDate->text(), "【新繳費期限：115年12月26日】");
}

TEST_F(OverduePanelTest, PrintRefusesInOrderAndChangesNothing) {
    chooseClassA();
    // The cases pin the order of the checks: a blank box is reported although a row is ticked, and
    // 9 without a tick gets the limit message, not the one about the missing selection.
    struct Case {
        QString text;
        bool tick;
        QString message;
    } cases[] = {
        {"", true, "您忘了輸入補繳寬限期，請輸入後繼續操作"},
        {"  ", true, "您忘了輸入補繳寬限期，請輸入後繼續操作"},
        {"7", true, "您所輸入的寬容日數過大，請修改後再試"},
        {"9", false, "您所輸入的寬容日數過大，請修改後再試"},
        {"2", false, "您並選取任何資料"},
    };
    const QString before = column(first, "PAYENDDATE");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // QLineEdit cuts a set text to its maximum length, so the limit is raised to 2 to let the
        // case of two spaces through whole.
        panel->txtPayEndDate->setMaxLength(2);
        panel->txtPayEndDate->setText(c.text);
        // The tick is set both ways in each pass, since the row keeps its state from the case
        // before.
        panel->ppRows->setChecked(0, c.tick);
        prompts.clear();
        click(panel->cmdPP);
        ASSERT_EQ(prompts.boxes.size(), 1);
        EXPECT_EQ(prompts.last().kind, ui::Box::Message);
        EXPECT_EQ(prompts.last().text, c.message);
        EXPECT_EQ(prompts.last().icon, ui::Icon::None);
        EXPECT_EQ(prompts.last().title, "");
        EXPECT_EQ(column(first, "PAYENDDATE"), before);
        EXPECT_EQ(column(first, "print"), "0");
    }
}

TEST_F(OverduePanelTest, PrintReissuesOnlyTheTickedBillsWithTheNewDeadline) {
    chooseClassA();
    // The list shows the lower of the student's two cancel codes, so the higher one is the bill
    // that must stay untouched.
    const QString shown = std::min(first, second), hidden = std::max(first, second);
    const QString hiddenDeadline = column(hidden, "PAYENDDATE");
    const QString familyCode = column(shown, "familycode1");
    typeText(panel->txtPayEndDate, "2");
    panel->ppRows->setChecked(0, true);
    const QString pdf = path("reissue.pdf");
    prompts.answerPrinter(pdf);
    click(panel->cmdPP);
    EXPECT_EQ(prompts.messages(), QStringList());
    ASSERT_EQ(pdfPageCount(pdf), 1);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("王小明"));
    EXPECT_TRUE(text.contains(shown));
    EXPECT_FALSE(text.contains("李小華"));
    EXPECT_TRUE(text.contains("115年12月28日")) << text.toStdString();
    // Only the shown bill of the student gets the deadline and the mark; its codes stay.
    EXPECT_EQ(column(shown, "PAYENDDATE"), "1151228");
    EXPECT_EQ(column(shown, "print"), "1");
    // Only the deadline and the mark are written; the stored code remains the one made for the
    // first deadline.
    EXPECT_EQ(column(shown, "familycode1"), familyCode);
    EXPECT_EQ(column(hidden, "PAYENDDATE"), hiddenDeadline);
    EXPECT_EQ(column(hidden, "print"), "0");
    EXPECT_EQ(column(other, "print"), "0");
}

TEST_F(OverduePanelTest, ACancelledPrinterDialogKeepsTheNewDeadlineButMarksNothing) {
    chooseClassA();
    typeText(panel->txtPayEndDate, "0");
    panel->ppRows->setChecked(1, true);
    prompts.answerPrinter(std::nullopt);
    click(panel->cmdPP);
    EXPECT_EQ(prompts.messages(), QStringList({"您巳取消列印!"}));
    // The deadline is written before the printer dialog opens, so it stays after a cancel: 0 grace
    // days give today, 1151226. The mark waits for a finished print.
    EXPECT_EQ(column(other, "PAYENDDATE"), "1151226");
    EXPECT_EQ(column(other, "print"), "0");
}

TEST_F(OverduePanelTest, AFailingDeadlineStatementIsReportedBeforeThePrinterDialog) {
    chooseClassA();
    typeText(panel->txtPayEndDate, "1");
    panel->ppRows->setChecked(1, true);
    // The trigger fires only for updates that set PAYENDDATE. The marking statement would still
    // succeed, so a print value of 0 at the end shows that it was not run.
    core::DBConn().execute(
        "CREATE TRIGGER deadline_fails BEFORE UPDATE OF PAYENDDATE ON 報檢資料 "
        "BEGIN SELECT RAISE(ABORT, 'file locked'); END");
    prompts.answerPrinter(path("never.pdf"));
    click(panel->cmdPP);
    // The printer dialog is recorded as a box too, so a count of one proves that it did not open,
    // although an answer lies ready for it.
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().kind, ui::Box::Message);
    EXPECT_EQ(prompts.last().icon, ui::Icon::Critical);
    EXPECT_EQ(column(other, "print"), "0");
}

TEST_F(OverduePanelTest, OpeningWithoutUnpaidClassBillsSaysSo) {
    // Setting the paid amount to the total on every bill leaves the first combo box nothing to
    // offer.
    core::DBConn().execute("UPDATE 報檢資料 SET SchoolCancelMoney = SUMMONEY");
    prompts.clear();
    panel->reset();
    EXPECT_EQ(panel->cmbPPDep->count(), 0);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, "目前沒有需列印之繳費單（可能尚未設定報檢資料或已全部銷帳完畢）");
    EXPECT_EQ(prompts.last().icon, ui::Icon::Information);
    EXPECT_EQ(prompts.last().title, "");
}

}  // namespace
