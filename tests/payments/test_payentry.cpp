// Manual payment entry on picPay(0): the entry on Enter, its CancelMark, the paid list, the
// head counts, the look-up and the undo, worked through the panel's real widgets.

#include "payments/PayPanels.h"
#include "payments/PayTestData.h"
#include "payments/PaymentEntry.h"
#include "support/Fixture.h"

#include "platform/db/Db.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace payments;
using namespace paytest;
using testing_support::click;
using testing_support::pressKey;
using testing_support::typeText;

namespace {

// Expected from both the entry and the look-up when nothing matches.
const QString kNotFound = QStringLiteral("查無此筆報檢資料!!請確認後再試一次!!");

// Gives each test two students with one unpaid bill each and a visible panel. The second student
// has no class, for the empty 班別 in the list. The tests work the widgets and then compare the
// screen with the stored bill.
class PayEntryTest : public testing_support::DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        addStudent(QStringLiteral("A123456789"), QStringLiteral("王小明"), QStringLiteral("日校"),
                   QStringLiteral("電機科"), QStringLiteral("三年級"), QStringLiteral("甲班"), QStringLiteral("S0001"));
        addStudent(QStringLiteral("B223456789"), QStringLiteral("李小華"), QStringLiteral("夜校"),
                   QStringLiteral("汽車科"), QStringLiteral("二年級"), QString(), QStringLiteral("S0002"));
        addBill(QStringLiteral("10001"), 1550, QStringLiteral("A123456789"));
        addBill(QStringLiteral("10002"), 1220, QStringLiteral("B223456789"));
        panel = new PayEntryPanel;
        panel->show();
    }
    // The panel was made last and goes first, before the base fixture takes down what the panel
    // works on.
    void TearDown() override {
        delete panel;
        DataFileTest::TearDown();
    }
    // Types the number as an operator would, since the panel reacts to key presses. The box is
    // cleared first because a number that was not found stays in it.
    void enter(const QString& text) {
        panel->txtCancelCode->clear();
        typeText(panel->txtCancelCode, text);
        pressKey(panel->txtCancelCode, Qt::Key_Return);
    }
    // Columns by index: 0 部別, 1 科別, 2 年級, 3 班別, 4 姓名, 5 銷帳日期, 6 銷帳編號.
    QStringList row(int i) const { return paytest::rowOf(panel->lvPayReport, i); }
    PayEntryPanel* panel = nullptr;
};

}  // namespace

TEST_F(PayEntryTest, ControlsAndCaptions) {
    EXPECT_EQ(panel->objectName(), QStringLiteral("picPay(0)"));
    EXPECT_EQ(panel->lblSub20->text(), QStringLiteral("完成繳費輸入"));
    EXPECT_EQ(panel->cmdFindCode->text(), QStringLiteral("身分證字號(或學號)查詢銷帳編號"));
    EXPECT_EQ(panel->cmdDelCancelData->text(), QStringLiteral("刪除"));
    const QStringList headers = paytest::headersOf(panel->lvPayReport);
    EXPECT_EQ(headers, (QStringList{QStringLiteral("部別"), QStringLiteral("科別"), QStringLiteral("年級"),
                                    QStringLiteral("班別"), QStringLiteral("姓名"), QStringLiteral("銷帳日期"),
                                    QStringLiteral("銷帳編號")}));
    // The box is named by its label.
    bool named = false;
    // The text alone is not enough: the label must also have the box as its buddy, which ties the
    // caption to the input.
    for (QLabel* l : panel->findChildren<QLabel*>())
        if (l->buddy() == panel->txtCancelCode && l->text() == QStringLiteral("請輸入銷帳編號："))
            named = true;
    EXPECT_TRUE(named);
    QStringList texts;
    for (QLabel* l : panel->findChildren<QLabel*>())
        texts << l->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("輸入資料後請按ENTER鍵")));
    EXPECT_TRUE(texts.contains(QStringLiteral("若要刪除銷帳資料，請選取該筆資料後再按刪除鈕即可！")));
}

// Follows two entries from the typed number to the bill, the list and the head counts. For bill
// 10001 the number is "9" + "10001" + "01201", that is 91000101201.
TEST_F(PayEntryTest, FirstEntryGetsMarkOneAndAListRow) {
    panel->fillPaidList();
    EXPECT_EQ(panel->lblPaySum->text(), QStringLiteral("登記報名人數為：2 人 ,已銷帳人數為：0 人"));
    enter(QStringLiteral("  ") + postNumber(QStringLiteral("10001")) + QStringLiteral(" "));  // blanks ignored
    EXPECT_TRUE(prompts.boxes.isEmpty());
    const QVariantMap b = billOf(QStringLiteral("10001"));
    // No bill carries a mark yet, so the first one is 1. The payment date is set by the entry too,
    // as the operator types the number alone.
    EXPECT_EQ(b["SchoolCancelMoney"].toInt(), 1);
    EXPECT_EQ(b["paydate"].toString(), QStringLiteral("1151226"));
    ASSERT_EQ(rowCount(panel->lvPayReport), 1);
    EXPECT_EQ(row(0), (QStringList{QStringLiteral("日校"), QStringLiteral("電機科"), QStringLiteral("三年級"),
                                   QStringLiteral("甲班"), QStringLiteral("王小明"), QStringLiteral("1151226"),
                                   postNumber(QStringLiteral("10001"))}));
    EXPECT_TRUE(panel->txtCancelCode->text().isEmpty());
    // The entry refreshes the counts itself; the list is not filled again in between.
    EXPECT_EQ(panel->lblPaySum->text(), QStringLiteral("登記報名人數為：2 人 ,已銷帳人數為：1 人"));

    // A grade without classes shows an empty 班別; the next mark is 2.
    enter(postNumber(QStringLiteral("10002")));
    EXPECT_EQ(billOf(QStringLiteral("10002"))["SchoolCancelMoney"].toInt(), 2);
    // A new entry is added at the end of the list, so mark 2 stands below mark 1 here.
    // fillPaidList would put the highest mark first.
    ASSERT_EQ(rowCount(panel->lvPayReport), 2);
    EXPECT_EQ(row(1)[3], QString());
    EXPECT_EQ(row(1)[4], QStringLiteral("李小華"));
}

// The next mark is one above the highest in the table, whoever set it: with 999 and 5 stored it is
// 1000, and the gap between them is not used.
TEST_F(PayEntryTest, AfterThePostOfficeMarkTheNextIs1000) {
    addBill(QStringLiteral("10003"), 100, {}, QStringLiteral("V"), {{QStringLiteral("SchoolCancelMoney"), 999}});
    addBill(QStringLiteral("10004"), 100, {}, QStringLiteral("V"), {{QStringLiteral("SchoolCancelMoney"), 5}});
    EXPECT_EQ(nextCancelMark(core::DBConn()), 1000);
    enter(postNumber(QStringLiteral("10001")));
    EXPECT_EQ(billOf(QStringLiteral("10001"))["SchoolCancelMoney"].toInt(), 1000);
    // Marks go on past the 16-bit range.
    core::DBConn().execute(QStringLiteral("update 報檢資料 set SchoolCancelMoney=32767 where id='10004'"));
    // The highest mark is now 32767, the largest signed 16-bit number, so this entry must store
    // 32768 without overflow.
    enter(postNumber(QStringLiteral("10002")));
    EXPECT_EQ(billOf(QStringLiteral("10002"))["SchoolCancelMoney"].toLongLong(), 32768);
}

// A bill already marked is refused with its old date and keeps mark and date. An unknown number
// gets a different message with a title and a warning icon.
TEST_F(PayEntryTest, AlreadyPaidAndUnknownNumbersChangeNothing) {
    core::DBConn().execute(
        QStringLiteral("update 報檢資料 set SchoolCancelMoney=7, paydate='1151201' where id='10001'"));
    enter(postNumber(QStringLiteral("10001")));
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, QStringLiteral("該筆資料已銷帳過，銷帳日期為：1151201"));
    EXPECT_TRUE(prompts.last().title.isEmpty());
    EXPECT_EQ(billOf(QStringLiteral("10001"))["SchoolCancelMoney"].toInt(), 7);
    EXPECT_EQ(billOf(QStringLiteral("10001"))["paydate"].toString(), QStringLiteral("1151201"));

    enter(QStringLiteral("999999999999"));
    ASSERT_EQ(prompts.boxes.size(), 2);
    EXPECT_EQ(prompts.last().text, kNotFound);
    EXPECT_EQ(prompts.last().title, QStringLiteral("查無此人..."));
    EXPECT_EQ(prompts.last().icon, ui::Icon::Warning);
    // The list was not filled in this test, and neither refused entry may add a row to it.
    EXPECT_EQ(rowCount(panel->lvPayReport), 0);
    EXPECT_EQ(panel->txtCancelCode->text(), QStringLiteral("999999999999"));  // kept for correction
}

// These two bills have ID numbers that are not on the roster. The payment must still be recorded,
// with marks 1 and 2, and the missing student must not be reported as an unknown number.
TEST_F(PayEntryTest, GroupAndTopUpBillsAreRecordedWithoutAnError) {
    addBill(QStringLiteral("10005"), 6000, QStringLiteral("G000000001"), QStringLiteral("G"));
    addBill(QStringLiteral("10006"), 300, QStringLiteral("S000000001"), QStringLiteral("S"));
    enter(postNumber(QStringLiteral("10005")));
    enter(postNumber(QStringLiteral("10006")));
    EXPECT_TRUE(prompts.boxes.isEmpty());
    EXPECT_EQ(billOf(QStringLiteral("10005"))["SchoolCancelMoney"].toInt(), 1);
    EXPECT_EQ(billOf(QStringLiteral("10006"))["SchoolCancelMoney"].toInt(), 2);
    EXPECT_EQ(rowCount(panel->lvPayReport), 0);  // no roster row to show
    EXPECT_TRUE(panel->txtCancelCode->text().isEmpty());
}

// The head counts are read again from the data file at each key press, so changes made elsewhere
// appear without an entry.
TEST_F(PayEntryTest, EveryKeyRefreshesTheHeadCountsAndBlankEnterRecordsNothing) {
    panel->fillPaidList();
    EXPECT_EQ(panel->lblPaySum->text(), QStringLiteral("登記報名人數為：2 人 ,已銷帳人數為：0 人"));
    // Another desk marks a bill; the next key press shows it.
    core::DBConn().execute(QStringLiteral("update 報檢資料 set SchoolCancelMoney=999 where id='10002'"));
    // One character without Enter: the count goes from 0 to 1 while the box keeps the "9" and
    // nothing is recorded.
    typeText(panel->txtCancelCode, QStringLiteral("9"));
    EXPECT_EQ(panel->lblPaySum->text(), QStringLiteral("登記報名人數為：2 人 ,已銷帳人數為：1 人"));
    EXPECT_EQ(panel->txtCancelCode->text(), QStringLiteral("9"));
    core::DBConn().execute(QStringLiteral("update 報檢資料 set SchoolCancelMoney=0 where id='10002'"));
    // setText sends no key event, so the refresh expected below can come only from the Return key.
    panel->txtCancelCode->setText(QStringLiteral("   "));
    pressKey(panel->txtCancelCode, Qt::Key_Return);
    EXPECT_TRUE(prompts.boxes.isEmpty());
    EXPECT_EQ(panel->lblPaySum->text(), QStringLiteral("登記報名人數為：2 人 ,已銷帳人數為：0 人"));
    // Counts over the whole table, so a mark on any bill would be noticed.
    EXPECT_EQ(core::DBConn().scalar(QStringLiteral("select count(*) from 報檢資料 where SchoolCancelMoney<>0")).toInt(),
              0);
}

// With no bills left both numbers are blank and not 0, although the roster still has two students.
TEST_F(PayEntryTest, HeadCountsWithoutClasses) {
    core::DBConn().execute(QStringLiteral("delete from 報檢資料"));
    panel->CheckPayPerson();
    EXPECT_EQ(panel->lblPaySum->text(), QStringLiteral("登記報名人數為： 人 ,已銷帳人數為： 人"));
}

// Four paid bills, three rows: 10004 has the highest mark, 1001, but its ID number is not on the
// roster, so it is left out. The others follow by falling mark: 1000, 999, 3.
TEST_F(PayEntryTest, PaidListShowsRosterBillsHighestMarkFirst) {
    addStudent(QStringLiteral("C123456789"), QStringLiteral("張三"));
    addBill(QStringLiteral("10003"), 100, QStringLiteral("C123456789"), QStringLiteral("V"),
            {{QStringLiteral("SchoolCancelMoney"), 999}, {QStringLiteral("paydate"), QStringLiteral("1151220")}});
    addBill(QStringLiteral("10004"), 100, QStringLiteral("G000000001"), QStringLiteral("G"),
            {{QStringLiteral("SchoolCancelMoney"), 1001}});
    core::DBConn().execute(
        QStringLiteral("update 報檢資料 set SchoolCancelMoney=1000, paydate='1151225' where id='10001'"));
    core::DBConn().execute(
        QStringLiteral("update 報檢資料 set SchoolCancelMoney=3, paydate='1151224' where id='10002'"));
    panel->fillPaidList();
    ASSERT_EQ(rowCount(panel->lvPayReport), 3);
    EXPECT_EQ(row(0)[6], postNumber(QStringLiteral("10001")));
    EXPECT_EQ(row(1)[6], postNumber(QStringLiteral("10003")));
    EXPECT_EQ(row(2)[6], postNumber(QStringLiteral("10002")));
    // The date must belong to the bill in the same row, here 10003.
    EXPECT_EQ(row(1)[5], QStringLiteral("1151220"));
}

// The text A123456789 fits two students, one by ID number and one by student number. The ID number
// wins, so bill 10001 is found and not 10003. The blanks around the input are ignored.
TEST_F(PayEntryTest, LookUpTriesTheIdNumberBeforeTheStudentNumber) {
    // A student whose student number is the other student's ID number.
    addStudent(QStringLiteral("D123456789"), QStringLiteral("陳大同"), QStringLiteral("日校"), QStringLiteral("電機科"),
               QStringLiteral("三年級"), QStringLiteral("甲班"), QStringLiteral("A123456789"));
    addBill(QStringLiteral("10003"), 100, QStringLiteral("D123456789"));
    prompts.answerInput(QStringLiteral(" A123456789 "));
    click(panel->cmdFindCode);
    // The input box and the result.
    ASSERT_EQ(prompts.boxes.size(), 2);
    EXPECT_EQ(prompts.boxes[0].text, QStringLiteral("請輸入欲查詢銷帳編號之身分證字號(或學號)："));
    EXPECT_EQ(prompts.boxes[0].title, QStringLiteral("輸入"));
    EXPECT_EQ(prompts.boxes[1].text, QStringLiteral("查詢結果為：\n銷帳編號：") + postNumber(QStringLiteral("10001")) +
                                         QStringLiteral("\n學生姓名：王小明"));
    // The number found is put into the entry box, where Enter would then record it.
    EXPECT_EQ(panel->txtCancelCode->text(), postNumber(QStringLiteral("10001")));
    EXPECT_EQ(billOf(QStringLiteral("10001"))["SchoolCancelMoney"].toInt(), 0);  // nothing recorded

    prompts.clear();
    // No student has this as ID number, so the search goes on to the student number.
    prompts.answerInput(QStringLiteral("S0002"));
    click(panel->cmdFindCode);
    EXPECT_EQ(prompts.last().text, QStringLiteral("查詢結果為：\n銷帳編號：") + postNumber(QStringLiteral("10002")) +
                                       QStringLiteral("\n學生姓名：李小華"));

    prompts.clear();
    prompts.answerInput(std::nullopt);  // cancelled: searches for the empty text
    click(panel->cmdFindCode);
    EXPECT_EQ(prompts.last().text, kNotFound);
    EXPECT_EQ(prompts.last().title, QStringLiteral("查無此人..."));
    // A failed look-up leaves the box as the search before it did.
    EXPECT_EQ(panel->txtCancelCode->text(), postNumber(QStringLiteral("10002")));
}

// Undoes a payment that also carries post office data. Two questions must be answered with Yes;
// then the mark goes back to 0 and the date to NULL, while the other bill keeps its payment.
TEST_F(PayEntryTest, UndoAsksTwiceAndTakesThePaymentBack) {
    core::DBConn().execute(QStringLiteral(
        "update 報檢資料 set SchoolCancelMoney=999, paydate='1151220', PayMoney='1', PayMode='F', commission=6, "
        "PostCancelDate='1151222' where id='10001'"));
    // Gets mark 1000, one above the 999 just stored.
    enter(postNumber(QStringLiteral("10002")));
    // Bill 10001 was marked directly in the table, so the list must be filled again to show it.
    // Sorted by mark, 10002 is row 0 and 10001 row 1.
    panel->fillPaidList();
    ASSERT_EQ(rowCount(panel->lvPayReport), 2);
    selectRow(panel->lvPayReport, 1);  // 10001, mark 999
    ASSERT_EQ(row(1)[6], postNumber(QStringLiteral("10001")));

    prompts.answer(ui::Answer::Yes).answer(ui::Answer::Yes);
    click(panel->cmdDelCancelData);
    // Two questions and the closing message.
    ASSERT_EQ(prompts.boxes.size(), 3);
    EXPECT_EQ(prompts.boxes[0].text, QStringLiteral("請問是否要刪除選取資料？"));
    EXPECT_EQ(prompts.boxes[0].buttons, ui::Buttons::YesNo);
    EXPECT_TRUE(prompts.boxes[0].title.isEmpty());
    EXPECT_EQ(prompts.boxes[1].text, QStringLiteral("真的要刪除選取資料？"));
    EXPECT_EQ(prompts.boxes[2].text, QStringLiteral("已將資料移除!"));
    const QVariantMap b = billOf(QStringLiteral("10001"));
    EXPECT_EQ(b["SchoolCancelMoney"].toInt(), 0);
    // The date must be NULL again, as for a bill never paid, not an empty text.
    EXPECT_TRUE(b["paydate"].isNull());
    EXPECT_EQ(b["PayMoney"].toString(), QStringLiteral("1"));  // the post office columns stay
    EXPECT_EQ(b["PostCancelDate"].toString(), QStringLiteral("1151222"));
    ASSERT_EQ(rowCount(panel->lvPayReport), 1);
    EXPECT_EQ(row(0)[6], postNumber(QStringLiteral("10002")));
    EXPECT_EQ(billOf(QStringLiteral("10002"))["SchoolCancelMoney"].toInt(), 1000);

    // The bill can be entered again and gets a new mark.
    enter(postNumber(QStringLiteral("10001")));
    // The highest mark left is 1000, so the bill gets 1001 and not its former 999.
    EXPECT_EQ(billOf(QStringLiteral("10001"))["SchoolCancelMoney"].toInt(), 1001);
    EXPECT_EQ(rowCount(panel->lvPayReport), 2);
}

// Stops the undo at the first question, then at the second, then confirms both with nothing
// selected. The mark 1 and the single row must survive all three.
TEST_F(PayEntryTest, UndoCancelledOrWithoutSelectionChangesNothing) {
    enter(postNumber(QStringLiteral("10001")));
    selectRow(panel->lvPayReport, 0);
    struct {
        std::vector<ui::Answer> answers;
        // Questions asked plus the closing message: No at once gives 1 + 1 = 2, Yes and then No
        // gives 2 + 1 = 3.
        int boxes;
    } cases[] = {{{ui::Answer::No}, 2}, {{ui::Answer::Yes, ui::Answer::No}, 3}};
    for (const auto& c : cases) {
        prompts.clear();
        for (ui::Answer a : c.answers)
            prompts.answer(a);
        click(panel->cmdDelCancelData);
        // Stops here if a box is missing, since the next line reads the last one.
        ASSERT_EQ(prompts.boxes.size(), c.boxes);
        EXPECT_EQ(prompts.last().text, QStringLiteral("您已取消刪除!"));
        EXPECT_EQ(billOf(QStringLiteral("10001"))["SchoolCancelMoney"].toInt(), 1);
        EXPECT_EQ(rowCount(panel->lvPayReport), 1);
    }
    // Two Yes answers with no row selected: nothing is changed and nothing claims success.
    panel->lvPayReport->clearSelection();
    prompts.clear();
    prompts.answer(ui::Answer::Yes).answer(ui::Answer::Yes);
    click(panel->cmdDelCancelData);
    // The two questions and no third box.
    EXPECT_EQ(prompts.boxes.size(), 2);
    EXPECT_EQ(billOf(QStringLiteral("10001"))["SchoolCancelMoney"].toInt(), 1);
    EXPECT_EQ(rowCount(panel->lvPayReport), 1);
}

// The trigger makes any update of 報檢資料 fail while reading still works, so the bill is found and
// the failure comes when the mark is written.
TEST_F(PayEntryTest, DatabaseFailureIsReported) {
    core::DBConn().executeScript(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE ON 報檢資料 BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END;"));
    enter(postNumber(QStringLiteral("10001")));
    // The database's own error text must reach the operator; the check for a box comes first
    // because the next line reads it.
    ASSERT_FALSE(prompts.boxes.isEmpty());
    EXPECT_TRUE(prompts.boxes[0].text.contains(QStringLiteral("disk I/O error")));
    EXPECT_EQ(billOf(QStringLiteral("10001"))["SchoolCancelMoney"].toInt(), 0);
    // A payment that was not stored must not appear in the list.
    EXPECT_EQ(rowCount(panel->lvPayReport), 0);
}
