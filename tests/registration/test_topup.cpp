// Top-up bills on picPerson(3) of the real main window: numbering, the two list orders, add
// with the duplicate question, load, save, abandon, delete with its archive copy, printing.

#include "app/Panels.h"
#include "core/mainwindow/frmAccountMain.h"
#include "core/modcomm/PayCodes.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Program.h"
#include "registration/TopUpPanel.h"
#include "support/Fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using namespace testing_support;

// Makes QString values readable in googletest failure messages; it sits in the global namespace,
// where the lookup for QString finds it.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A stored top-up bill: id "1" + the 4-digit number, cancel code id + "01220".
QString addTopUp(int number, const QString& serial, const QString& name, qint64 amount, const QString& paymoney = "0",
                 const QString& print = "0", const QString& payEnd = "1151231") {
    // Pads the number to four digits: 7 gives id 10007 and cancel code 1000701220.
    const QString id = QStringLiteral("1%1").arg(number, 4, 10, QLatin1Char('0'));
    const QString cc = id + "01220";
    // The payment code columns hold a plain "X", so a test can tell codes rebuilt by a save from
    // the stored ones. ADDDATE lies six days before the tests' current date of 1151226, which
    // shows whether a save keeps it.
    core::DBConn().insertRow("報檢資料",
                             {"id", "cancelcode", "idno", "name", "EnterKind", "MONEY", "SUMMONEY", "PAYENDDATE",
                              "ADDDATE", "paymoney", "print", "note", "POSTCHK", "ATMCHK", "familycode1"},
                             {id, cc, serial, name, "S", amount, amount, payEnd, "1151220", paymoney, print,
                              "術科費用差額", "X", "X", "X"});
    // The cancel code identifies the bill in later clicks and queries; a serial may be shared by
    // two bills.
    return cc;
}

qint64 count(const QString& sql, const db::Params& p = {}) { return core::DBConn().scalar(sql, p).toLongLong(); }

// Tests first store the bills they need, then call openPanel(), which builds the window and shows
// the top-up panel. From there they work through fill(), pickDeadline(), doubleClickRow() and the
// cmdEdit buttons: 0 adds or saves, 1 abandons, 2 deletes and 3 prints the ticked bills.
class TopUpTest : public DataFileTest {
protected:
    // The window is not opened here, so that each test can put its own bills in the file before
    // the panel reads them.
    void SetUp() override {
        DataFileTest::SetUp();
        ui::setEndProgramHook([](int) {});
        addStudent("A123456789", "王小明");  // the load asks for a roster otherwise
    }
    void TearDown() override {
        // The window is destroyed before the base class tears down the data file.
        window.reset();
        DataFileTest::TearDown();
    }
    // The main window as the program opens it, then the top-up image.
    void openPanel() {
        // A fatal failure inside this helper ends the helper and marks the test as failed, but the
        // calling test still runs on.
        window = std::make_unique<core::frmAccountMain>();
        app::plugPanels(*window);
        window->load();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The cast gives null if the panel is absent or of another type, and the check stops
        // before it is used.
        panel = dynamic_cast<registration::TopUpPanel*>(window->panel("picPerson(3)"));
        ASSERT_NE(panel, nullptr);
        // Selects the individual side, where the top-up image belongs, before that image is
        // clicked.
        window->cmdSelect_Click(0);
        click(window->imageButton("imgPerson(3)"));
        ASSERT_EQ(window->frontPanel(), "picPerson(3)");
        // Boxes from opening are dropped, so a test counts just those its own steps cause.
        prompts.clear();
    }
    void fill(const QString& name, const QString& money, const QString& note) {
        // Emptied first, so the text of a loaded bill cannot mix with what is typed.
        for (QLineEdit* b : {panel->txtName, panel->txtMoney, panel->txtNote})
            b->clear();
        typeText(panel->txtName, name);
        typeText(panel->txtMoney, money);
        typeText(panel->txtNote, note);
    }
    void pickDeadline(const QString& y, const QString& m, const QString& d) {
        const QString parts[3] = {y, m, d};
        for (int i = 0; i < 3; ++i) {
            // The text must match an entry exactly, such as "01" for January. findText gives -1
            // for an unknown one, which the check reports instead of silently clearing the
            // selection.
            const int index = panel->cmbPayEnd[i]->findText(parts[i]);
            ASSERT_GE(index, 0) << parts[i].toStdString();
            panel->cmbPayEnd[i]->setCurrentIndex(index);
        }
    }
    // Reads one column from top to bottom in the order shown, which lets a test check content and
    // sorting together. Columns are cancel code, serial, name, amount and note.
    QStringList column(int c) const {
        QStringList out;
        for (int i = 0; i < panel->lvView->topLevelItemCount(); ++i)
            out << panel->lvView->topLevelItem(i)->text(c);
        return out;
    }
    // A double-click with the mouse on the row's name.
    void doubleClickRow(const QString& cancelcode) {
        // Rows are found by cancel code, so the helper works in either list order.
        const int row = column(0).indexOf(cancelcode);
        ASSERT_GE(row, 0) << cancelcode.toStdString();
        const QModelIndex index = panel->lvView->model()->index(row, 2);
        // The row must be scrolled into view before its rectangle is taken, or the click could
        // land outside the visible area.
        panel->lvView->scrollTo(index);
        const QPoint at = panel->lvView->visualRect(index).center();
        // Mouse events go to the viewport, since that is the widget of an item view that receives
        // them.
        QTest::mouseClick(panel->lvView->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(panel->lvView->viewport(), Qt::LeftButton, {}, at);
    }
    // The state the panel returns to after an add, an abandon or a delete. The serial is left to
    // the caller because it depends on the bills in the file, and the deadline check holds while
    // the clock still stands at 1151226.
    void expectAdding() {
        EXPECT_EQ(panel->cmdEdit[0]->text(), "新增資料");
        EXPECT_FALSE(panel->cmdEdit[1]->isEnabled());
        EXPECT_FALSE(panel->cmdEdit[2]->isEnabled());
        EXPECT_TRUE(panel->txtName->text().isEmpty());
        EXPECT_TRUE(panel->txtMoney->text().isEmpty());
        EXPECT_TRUE(panel->txtNote->text().isEmpty());
        EXPECT_EQ(panel->deadline(), "1151226");  // today again
    }

    std::unique_ptr<core::frmAccountMain> window;
    // Not owned: it points into the window, so it is invalid once the window is reset and until
    // openPanel() sets it again.
    registration::TopUpPanel* panel = nullptr;
};

TEST_F(TopUpTest, FirstBillOfAnEmptyFileIsStoredWithItsCodesAndTheSerialMovesOn) {
    openPanel();
    // With no bill to count from, numbering starts at 1, and the box is disabled because the
    // serial is not typed by hand.
    EXPECT_EQ(panel->txtSerial->text(), "S000000001");
    EXPECT_FALSE(panel->txtSerial->isEnabled());
    EXPECT_EQ(panel->lvView->topLevelItemCount(), 0);
    // The current year and the next are offered: 115 and 116.
    ASSERT_EQ(panel->cmbPayEnd[0]->count(), 2);
    EXPECT_EQ(panel->cmbPayEnd[0]->itemText(1), "116");
    EXPECT_EQ(panel->deadline(), "1151226");

    // The blanks around amount and note are deliberate; the stored values below must come without
    // them. 20001 is the first amount above the 20000 limit that changes the collection code.
    fill("陳大文", " 20001 ", " 補繳術科費用差額 ");
    pickDeadline("116", "01", "15");
    prompts.answer(ui::Answer::No);
    click(panel->cmdEdit[0]);

    // Declining the print brings a second box, a plain notice that printing can be done later.
    ASSERT_EQ(prompts.boxes.size(), 2) << prompts.texts().join("|").toStdString();
    EXPECT_EQ(prompts.boxes[0].text, "新增成功，是否要直接列印繳費單?");
    EXPECT_EQ(prompts.boxes[0].title, "完成.........");
    EXPECT_EQ(prompts.boxes[0].icon, ui::Icon::Question);
    EXPECT_EQ(prompts.boxes[1].text, "您巳取消直接列印，若要重新列印，請由列印繳費單功能處列印．");
    EXPECT_EQ(prompts.boxes[1].icon, ui::Icon::None);
    EXPECT_TRUE(prompts.boxes[1].title.isEmpty());

    db::Recordset b = core::DBConn().query("SELECT * FROM 報檢資料 WHERE EnterKind = 'S'");
    ASSERT_EQ(b.rowCount(), 1);
    // Id 10001 followed by 01226, whose last four digits are the month and day of 1151226.
    const QString cc = "1000101226";
    EXPECT_EQ(b.text("id"), "10001");
    EXPECT_EQ(b.text("cancelcode"), cc);
    EXPECT_EQ(b.text("idno"), "S000000001");
    EXPECT_EQ(b.text("name"), "陳大文");
    EXPECT_EQ(b.text("note"), "補繳術科費用差額");
    EXPECT_EQ(b.value("MONEY").toLongLong(), 20001);
    EXPECT_EQ(b.value("SUMMONEY").toLongLong(), 20001);
    EXPECT_EQ(b.text("PAYENDDATE"), "1160115");
    EXPECT_EQ(b.text("ADDDATE"), "1151226");
    // The deadline 1160115 without its first digit gives 160115, then comes 1A2 for an amount over
    // 20000. The edit test below gets 1A1 for 1800.
    EXPECT_EQ(b.text("familycode1"), "1601151A2");  // above 20000: CollectCode40K
    EXPECT_TRUE(b.text("POSTCHK").startsWith("75150" + cc));
    EXPECT_EQ(b.text("familycode2"), b.text("POSTCHK"));
    // The expected value is computed with the core function from the bill's own cancel code and
    // amount, so the test follows that function instead of repeating its result.
    EXPECT_EQ(b.text("ATMCHK"), core::MakeAtmCode(6, cc, "20001"));
    EXPECT_EQ(b.text("chinamoney"), core::GetChinaMoney(20001));
    for (const char* c : {"yr", "vunroperson", "Cashier", "POsTACCOUNT"})
        EXPECT_FALSE(b.text(c).isEmpty()) << c;
    // Columns a top-up bill has no use for must be Null, not an empty text.
    for (const char* c : {"prf", "prfname", "dstng", "dstngyear", "subsidy1", "WEAKID", "SkillList", "paydate"})
        EXPECT_TRUE(b.isNull(c)) << c;
    EXPECT_EQ(b.text("print"), "0");
    EXPECT_EQ(b.text("paymoney"), "0");
    EXPECT_EQ(b.value("SchoolCancelMoney").toLongLong(), 0);

    expectAdding();
    // The new bill took S000000001, so the next one is already offered.
    EXPECT_EQ(panel->txtSerial->text(), "S000000002");
    ASSERT_EQ(panel->lvView->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = panel->lvView->topLevelItem(0);
    // Compared as one list, so a failure shows the whole row.
    EXPECT_EQ((QStringList{row->text(0), row->text(1), row->text(2), row->text(3), row->text(4)}),
              (QStringList{cc, "S000000001", "陳大文", "20001", "補繳術科費用差額"}));
}

TEST_F(TopUpTest, OpeningListsEveryBillNewestFirstARefusedEntryRefreshesToTheUnpaidOnes) {
    addTopUp(1, "S000000001", "甲", 100, "1");  // paid according to the post office file
    // Serials run against the bill numbers on purpose: newest first gives bills 3, 2, 1, while
    // highest serial first gives 2, 3, 1. The two orders can then be told apart.
    addTopUp(2, "S000000003", "乙", 200);
    addTopUp(3, "S000000002", "丙", 300);
    openPanel();
    EXPECT_EQ(column(1), (QStringList{"S000000002", "S000000003", "S000000001"}));
    // The newest bill, number 3, holds S000000002, so the next is S000000003, although bill 2
    // already has that one.
    EXPECT_EQ(panel->txtSerial->text(), "S000000003");  // from the newest bill

    // Amount and note stay empty, which makes the entry incomplete.
    typeText(panel->txtName, "丁");
    click(panel->cmdEdit[0]);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, "您所輸入的資料不定整請確定後再試一次!");
    EXPECT_EQ(prompts.last().icon, ui::Icon::Warning);
    EXPECT_TRUE(prompts.last().title.isEmpty());
    // The refresh drops the paid bill and sorts by serial, highest first; the next serial then
    // follows from S000000003.
    EXPECT_EQ(column(1), (QStringList{"S000000003", "S000000002"}));
    EXPECT_EQ(panel->txtSerial->text(), "S000000004");  // from the highest unpaid serial
    EXPECT_EQ(panel->txtName->text(), "丁");
    // The refused entry wrote nothing: the three bills from the start remain.
    EXPECT_EQ(count("SELECT count(*) FROM 報檢資料"), 3);
}

TEST_F(TopUpTest, DeletingTheNewestBillOffersAPaidBillsSerialAndTheDuplicateQuestionGuardsIt) {
    addTopUp(1, "S000000001", "甲", 100);
    addTopUp(2, "S000000002", "乙", 200, "1");
    openPanel();
    EXPECT_EQ(panel->txtSerial->text(), "S000000003");
    fill("丙", "500", "差額");
    prompts.answer(ui::Answer::No);
    click(panel->cmdEdit[0]);
    // Bill number 3 follows the two stored ones, paid or not, and the ending carries today's date.
    const QString cc = "1000301226";
    // After the add the list shows unpaid bills, so paid bill 2 is no longer in it.
    EXPECT_EQ(column(0), (QStringList{cc, "1000101220"}));

    doubleClickRow(cc);
    EXPECT_EQ(panel->cmdEdit[0]->text(), "回存修改");
    EXPECT_EQ(panel->txtSerial->text(), "S000000003");
    prompts.clear();
    // An unprinted bill takes one Yes to delete.
    prompts.answer(ui::Answer::Yes);
    click(panel->cmdEdit[2]);
    ASSERT_EQ(prompts.boxes.size(), 2) << prompts.texts().join("|").toStdString();  // one question
    EXPECT_EQ(prompts.boxes[0].text, "確定要清報檢資料？");
    EXPECT_EQ(prompts.boxes[0].icon, ui::Icon::Question);
    EXPECT_TRUE(prompts.boxes[0].title.isEmpty());
    EXPECT_EQ(prompts.boxes[1].text, "已清除報檢資料!!");
    EXPECT_EQ(count("SELECT count(*) FROM 報檢資料 WHERE cancelcode = ?", {cc}), 0);
    // The archive copy is matched on its values too, so a row with the code alone would not pass.
    EXPECT_EQ(count("SELECT count(*) FROM 被刪除之報檢資料 WHERE cancelcode = ? AND idno = 'S000000003' AND "
                    "name = '丙' AND SUMMONEY = 500",
                    {cc}),
              1);
    expectAdding();
    // Just S000000001 is left among the unpaid bills, so the next serial offered is S000000002,
    // which the paid bill already uses.
    EXPECT_EQ(panel->txtSerial->text(), "S000000002");

    // A No to the duplicate question stores nothing and offers no printing.
    prompts.clear();
    fill("丁", "600", "差額");
    prompts.answer(ui::Answer::No);
    click(panel->cmdEdit[0]);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, "此一代碼已報檢過，請洽系統開發人員排除??");
    EXPECT_EQ(prompts.last().title, "注意..........");
    EXPECT_EQ(prompts.last().icon, ui::Icon::Warning);
    // The first bill and the paid one remain; the refused bill is not among them.
    EXPECT_EQ(count("SELECT count(*) FROM 報檢資料"), 2);
    expectAdding();
    EXPECT_EQ(column(1), (QStringList{"S000000001"}));

    // A Yes stores the bill under the same serial.
    prompts.clear();
    fill("丁", "600", "差額");
    // Yes accepts the duplicate serial, No declines the printing that is offered once the bill is
    // stored.
    prompts.answer(ui::Answer::Yes).answer(ui::Answer::No);
    click(panel->cmdEdit[0]);
    EXPECT_EQ(count("SELECT count(*) FROM 報檢資料 WHERE idno = 'S000000002'"), 2);
}

// Walks one printed bill through a refused load, an accepted load, a reopening of the panel, a
// refused save and a good save. Identity columns (id, cancel code, serial, ADDDATE and print mark)
// must survive, while the payment codes must follow the new amount and deadline.
TEST_F(TopUpTest, SavingAnEditKeepsTheBillsIdentityAndRebuildsItsCodesFromItsOwnCancelCode) {
    const QString cc = addTopUp(7, "S000000004", "甲", 900, "0", "1");
    openPanel();
    // No answer is queued, so the question about the printed bill counts as No.
    doubleClickRow(cc);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, "此帳單可能已列印過繳費單，任意修改金額可能會造成日後銷帳錯誤，是否真的要修改？");
    EXPECT_EQ(prompts.last().title, "注意........");
    EXPECT_EQ(panel->cmdEdit[0]->text(), "新增資料");  // No: nothing loaded
    EXPECT_TRUE(panel->txtName->text().isEmpty());

    prompts.clear();
    prompts.answer(ui::Answer::Yes);
    doubleClickRow(cc);
    EXPECT_EQ(panel->cmdEdit[0]->text(), "回存修改");
    EXPECT_TRUE(panel->cmdEdit[1]->isEnabled());
    EXPECT_TRUE(panel->cmdEdit[2]->isEnabled());
    EXPECT_EQ(panel->txtSerial->text(), "S000000004");
    EXPECT_EQ(panel->txtName->text(), "甲");
    EXPECT_EQ(panel->txtMoney->text(), "900");
    EXPECT_EQ(panel->txtNote->text(), "術科費用差額");
    EXPECT_EQ(panel->deadline(), "1151231");

    // Opening the panel again keeps the edit and its serial.
    addTopUp(8, "S000000006", "乙", 100);
    click(window->imageButton("imgPerson(3)"));
    EXPECT_EQ(panel->cmdEdit[0]->text(), "回存修改");
    EXPECT_EQ(panel->txtSerial->text(), "S000000004");
    EXPECT_EQ(panel->txtName->text(), "甲");
    EXPECT_EQ(panel->lvView->topLevelItemCount(), 2);

    // A refused save keeps the bill loaded under its serial.
    prompts.clear();
    // An empty note makes the save incomplete.
    panel->txtNote->clear();
    click(panel->cmdEdit[0]);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, "您所輸入的資料不定整請確定後再試一次!");
    EXPECT_EQ(panel->cmdEdit[0]->text(), "回存修改");
    EXPECT_EQ(panel->txtSerial->text(), "S000000004");

    // Today moves on two days, so a kept ADDDATE of 1151220 and a reset deadline of 1151228 can
    // both be recognised.
    ui::Clock::set(QDate(2026, 12, 28));
    fill("甲乙", "1800", "學科費用差額");
    pickDeadline("116", "01", "05");
    prompts.clear();
    click(panel->cmdEdit[0]);
    // A successful save is silent, unlike an add, which asks about printing.
    EXPECT_TRUE(prompts.boxes.isEmpty()) << prompts.texts().join("|").toStdString();

    db::Recordset b = core::DBConn().query("SELECT * FROM 報檢資料 WHERE id = '10007'");
    ASSERT_EQ(b.rowCount(), 1);
    EXPECT_EQ(b.text("id"), "10007");
    EXPECT_EQ(b.text("cancelcode"), cc);
    EXPECT_EQ(b.text("ADDDATE"), "1151220");
    EXPECT_EQ(b.text("print"), "1");
    EXPECT_EQ(b.text("idno"), "S000000004");
    EXPECT_EQ(b.text("name"), "甲乙");
    EXPECT_EQ(b.text("note"), "學科費用差額");
    EXPECT_EQ(b.value("MONEY").toLongLong(), 1800);
    EXPECT_EQ(b.value("SUMMONEY").toLongLong(), 1800);
    EXPECT_EQ(b.text("PAYENDDATE"), "1160105");
    EXPECT_EQ(b.text("vunroperson"), "1");
    // The codes must come from the bill's original cancel code with the new amount and deadline.
    // The "X" stored by addTopUp() would fail these comparisons.
    const core::PayCodes own = core::SetPayCodes(cc, "1800", "1160105", "S");
    EXPECT_EQ(b.text("POSTCHK"), own.POSTCHK);
    EXPECT_EQ(b.text("familycode2"), own.POSTCHK);
    EXPECT_EQ(b.text("ATMCHK"), own.ATMCHK);
    EXPECT_EQ(b.text("familycode1"), "1601051A1");
    EXPECT_EQ(b.text("familycode3"), own.familycode3);
    EXPECT_EQ(b.text("chinamoney"), own.chinamoney);

    // Counted from the highest unpaid serial, S000000006 of the bill added meanwhile, and not from
    // the saved S000000004.
    EXPECT_EQ(panel->txtSerial->text(), "S000000007");
    EXPECT_EQ(panel->cmdEdit[0]->text(), "新增資料");
    EXPECT_FALSE(panel->cmdEdit[1]->isEnabled());
    EXPECT_TRUE(panel->txtName->text().isEmpty());
    // expectAdding() is not used here because it expects 1151226, and the clock has been moved.
    EXPECT_EQ(panel->deadline(), "1151228");
}

TEST_F(TopUpTest, AbandoningLeavesTheListAsItWasAndOffersTheNextSerial) {
    addTopUp(1, "S000000001", "甲", 100);
    const QString cc = addTopUp(2, "S000000002", "乙", 200);
    openPanel();
    doubleClickRow(cc);
    ASSERT_EQ(panel->cmdEdit[0]->text(), "回存修改");
    typeText(panel->txtName, "改");
    addTopUp(3, "S000000009", "丙", 300);  // stored meanwhile
    // Abandoning rereads the file for the next serial but not for the list: S000000009 leads to
    // S000000010 while the list still shows the two earlier bills.
    click(panel->cmdEdit[1]);
    expectAdding();
    EXPECT_EQ(panel->txtSerial->text(), "S000000010");
    EXPECT_EQ(column(1), (QStringList{"S000000002", "S000000001"}));
    // The typed name was dropped; the stored bill still has its own.
    EXPECT_EQ(count("SELECT count(*) FROM 報檢資料 WHERE cancelcode = ? AND name = '乙'", {cc}), 1);
    EXPECT_TRUE(prompts.boxes.isEmpty());
}

TEST_F(TopUpTest, DeletingAPrintedBillAsksTwiceAndLeavesTheOtherBillOfItsSerial) {
    // Two bills share a serial, so a delete that went by serial would take both. It must go by
    // cancel code.
    const QString twin = addTopUp(1, "S000000005", "甲", 100);
    const QString cc = addTopUp(2, "S000000005", "乙", 200, "0", "1");
    openPanel();
    // This Yes answers the printed-bill question asked on loading, not the delete.
    prompts.answer(ui::Answer::Yes);
    doubleClickRow(cc);
    ASSERT_EQ(panel->txtName->text(), "乙");

    prompts.clear();
    // Yes to the first question and No to the second, the extra one for a printed bill. The third
    // box confirms that nothing was done.
    prompts.answer(ui::Answer::Yes).answer(ui::Answer::No);
    click(panel->cmdEdit[2]);
    ASSERT_EQ(prompts.boxes.size(), 3) << prompts.texts().join("|").toStdString();
    EXPECT_EQ(prompts.boxes[1].text, "此帳單已列印過繳費單，請問是否真的要刪除？");
    EXPECT_EQ(prompts.boxes[1].icon, ui::Icon::Question);
    EXPECT_EQ(prompts.boxes[2].text, "您已取取清除動作！");
    EXPECT_EQ(count("SELECT count(*) FROM 報檢資料"), 2);
    // The archive copy must not be written before the last question is answered.
    EXPECT_EQ(count("SELECT count(*) FROM 被刪除之報檢資料"), 0);
    // The bill stays loaded after the refusal, so the delete button can be used again straight
    // away.
    EXPECT_EQ(panel->cmdEdit[0]->text(), "回存修改");

    prompts.clear();
    prompts.answer(ui::Answer::Yes).answer(ui::Answer::Yes);
    click(panel->cmdEdit[2]);
    EXPECT_EQ(prompts.last().text, "已清除報檢資料!!");
    EXPECT_EQ(count("SELECT count(*) FROM 報檢資料 WHERE cancelcode = ?", {cc}), 0);
    EXPECT_EQ(count("SELECT count(*) FROM 報檢資料 WHERE cancelcode = ?", {twin}), 1);
    EXPECT_EQ(count("SELECT count(*) FROM 被刪除之報檢資料 WHERE cancelcode = ?", {cc}), 1);
    // With the line before, this shows that the one archived row is the deleted bill and that its
    // twin was not copied.
    EXPECT_EQ(count("SELECT count(*) FROM 被刪除之報檢資料"), 1);
}

TEST_F(TopUpTest, PrintingTheNewBillAndTheTickedBillsLeavesThemUnprinted) {
    openPanel();
    fill("陳大文", "1500", "術科費用差額");
    const QString first = path("first.pdf");
    // Yes to printing at once, then the file that takes the printout; both are needed by the
    // single click on add.
    prompts.answer(ui::Answer::Yes).answerPrinter(first);
    click(panel->cmdEdit[0]);
    const QString text = pdfText(first);
    EXPECT_TRUE(text.contains("1000101226")) << text.toStdString();
    EXPECT_TRUE(text.contains("陳大文"));
    EXPECT_TRUE(text.contains("S000000001"));
    EXPECT_TRUE(text.contains("術科費用差額"));
    EXPECT_EQ(pdfPageCount(first), 1);

    fill("林小華", "2500", "學科費用差額");
    prompts.answer(ui::Answer::No);
    click(panel->cmdEdit[0]);
    ASSERT_EQ(panel->lvView->topLevelItemCount(), 2);

    prompts.clear();
    // No row is ticked yet, so the print button answers with a message and asks for no printer.
    click(panel->cmdEdit[3]);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, "您所選的班級無人報檢！");
    EXPECT_EQ(prompts.last().kind, ui::Box::Message);

    // The tick sits in column 0, and ticked rows are what the print button collects.
    for (int i = 0; i < 2; ++i)
        panel->lvView->topLevelItem(i)->setCheckState(0, Qt::Checked);
    const QString both = path("both.pdf");
    prompts.clear();
    prompts.answerPrinter(both);
    click(panel->cmdEdit[3]);
    const QString t2 = pdfText(both);
    EXPECT_TRUE(t2.contains("陳大文") && t2.contains("林小華")) << t2.toStdString();
    // One page for each ticked bill.
    EXPECT_EQ(pdfPageCount(both), 2);
    // Printing from this panel leaves the print column at 0, so these bills can still be loaded
    // and deleted without the printed-bill questions.
    EXPECT_EQ(count("SELECT count(*) FROM 報檢資料 WHERE print <> '0'"), 0);
}

TEST_F(TopUpTest, ABillWithAnOldDeadlineYearKeepsItWhenSaved) {
    // Year 114 lies outside the two years normally offered, 115 and 116.
    const QString cc = addTopUp(1, "S000000001", "甲", 100, "0", "0", "1141130");
    openPanel();
    doubleClickRow(cc);
    // Loading adds the bill's own year to the choices; without it the deadline could not be shown,
    // and saving would change it.
    EXPECT_EQ(panel->deadline(), "1141130");
    // Saved with nothing changed, so the stored deadline must come back as it was.
    click(panel->cmdEdit[0]);
    EXPECT_EQ(core::DBConn().scalar("SELECT PAYENDDATE FROM 報檢資料").toString(), "1141130");
    ASSERT_EQ(panel->cmbPayEnd[0]->count(), 2);  // the year is offered only while its bill is loaded
    EXPECT_EQ(panel->cmbPayEnd[0]->itemText(0), "115");
    EXPECT_EQ(panel->deadline(), "1151226");
}

TEST_F(TopUpTest, FailuresAreReportedAndWriteNothing) {
    // A bill gone before its edit is saved.
    const QString cc = addTopUp(1, "S000000001", "甲", 100);
    openPanel();
    doubleClickRow(cc);
    // Removes the row while the panel still has it loaded, so the save finds no bill to update.
    core::DBConn().execute("DELETE FROM 報檢資料");
    click(panel->cmdEdit[0]);
    ASSERT_EQ(prompts.boxes.size(), 1);
    // The message is built from the serial, and the save must not bring the bill back as a new
    // row.
    EXPECT_EQ(prompts.last().text, registration::topup::missingBillText("S000000001"));
    EXPECT_EQ(prompts.last().icon, ui::Icon::Critical);
    EXPECT_EQ(count("SELECT count(*) FROM 報檢資料"), 0);
    click(panel->cmdEdit[1]);

    // An amount the payment codes cannot take.
    prompts.clear();
    // All three boxes are filled, so the entry passes as complete; it is the amount that fails,
    // with a critical box instead of the warning for incomplete input.
    fill("乙", "12a", "差額");
    click(panel->cmdEdit[0]);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().icon, ui::Icon::Critical);
    EXPECT_EQ(count("SELECT count(*) FROM 報檢資料"), 0);

    // A serial that needs a tenth digit.
    addTopUp(2, "S999999999", "丙", 100);
    prompts.clear();
    // Opening the panel works out the next serial. Nine digits are used up at S999999999, so the
    // box names that serial instead of offering a next one.
    click(window->imageButton("imgPerson(3)"));
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_TRUE(prompts.last().text.contains("S999999999"));
}

}  // namespace

namespace {

TEST_F(TopUpTest, ADeadlineThatNamesNoDayIsRefusedAsIncompleteOnAddAndSave) {
    const QString cc = addTopUp(1, "S000000001", "甲", 100);
    openPanel();
    // Add: 31 February is refused before anything is written; the typed boxes stay.
    fill("乙", "200", "差額");
    // Year, month and day are picked separately, so a day that does not exist can be chosen and
    // has to be caught on the button click.
    pickDeadline("115", "02", "31");
    click(panel->cmdEdit[0]);
    EXPECT_EQ(prompts.messages(), QStringList{"您所輸入的資料不定整請確定後再試一次!"});
    EXPECT_EQ(count("SELECT count(*) FROM 報檢資料"), 1);
    EXPECT_EQ(panel->txtName->text(), "乙");

    // Save of a loaded bill: the bill keeps its deadline and stays loaded.
    prompts.clear();
    // Loading the bill replaces the refused entry still standing in the boxes.
    doubleClickRow(cc);
    pickDeadline("116", "04", "31");
    click(panel->cmdEdit[0]);
    EXPECT_EQ(prompts.messages(), QStringList{"您所輸入的資料不定整請確定後再試一次!"});
    // The stored deadline is the one addTopUp() gave, so the refused save wrote nothing.
    EXPECT_EQ(core::DBConn().scalar("SELECT PAYENDDATE FROM 報檢資料").toString(), "1151231");
    EXPECT_EQ(panel->cmdEdit[0]->text(), "回存修改");

    // A real day saves.
    prompts.clear();
    // The bill is still loaded from the refused save, so changing the date is enough to save it.
    pickDeadline("116", "02", "28");
    click(panel->cmdEdit[0]);
    EXPECT_TRUE(prompts.boxes.isEmpty()) << prompts.texts().join("|").toStdString();
    EXPECT_EQ(core::DBConn().scalar("SELECT PAYENDDATE FROM 報檢資料").toString(), "1160228");
}

TEST_F(TopUpTest, ALoadedBillThatIsGoneEndsTheEdit) {
    struct Case {
        const char* name;
        int button;  // 0 save, 2 delete
    };
    // Save and delete meet the same situation and must end alike: an error box, the panel back to
    // adding and the list read again.
    for (const Case& c : {Case{"save", 0}, Case{"delete", 2}}) {
        SCOPED_TRACE(c.name);
        // Clears what the previous round left, so the same two bills can be stored again and the
        // counts below hold in both rounds.
        core::DBConn().execute("DELETE FROM 報檢資料");
        const QString cc = addTopUp(1, "S000000001", "甲", 100);
        addTopUp(2, "S000000002", "乙", 200);
        openPanel();
        doubleClickRow(cc);
        ASSERT_EQ(panel->cmdEdit[0]->text(), "回存修改");
        core::DBConn().execute("DELETE FROM 報檢資料 WHERE cancelcode = ?", {cc});  // deleted elsewhere
        prompts.answer(ui::Answer::Yes);                                            // the delete's question
        click(panel->cmdEdit[c.button]);
        EXPECT_EQ(prompts.last().text, registration::topup::missingBillText("S000000001"));
        EXPECT_EQ(prompts.last().icon, ui::Icon::Critical);
        expectAdding();
        // The refreshed list has lost the deleted bill, and the next serial follows from the
        // remaining S000000002.
        EXPECT_EQ(column(1), QStringList{"S000000002"});
        EXPECT_EQ(panel->txtSerial->text(), "S000000003");
        EXPECT_EQ(count("SELECT count(*) FROM 報檢資料"), 1);
        // A delete that finds no bill must not leave an archive row either.
        EXPECT_EQ(count("SELECT count(*) FROM 被刪除之報檢資料"), 0);
        // Closes this round's window before the next round changes the data; openPanel() then sets
        // both window and panel anew.
        window.reset();
    }
}

}  // namespace
