// The on-site group panel picGroup(0) in the real main window: the unit combo and the unpaid
// group bill list, creating a group bill with its codes, printing it at once, deleting and
// editing a bill, the unit dialog, and the group's image buttons.

#include "app/Panels.h"
#include "classgroup/GroupPanel.h"
#include "classgroup/frmGroupFix.h"
#include "core/mainwindow/frmAccountMain.h"
#include "core/modcomm/PayCodes.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Program.h"
#include "printing/SlipSearch.h"
#include "support/Fixture.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using namespace testing_support;

// gtest picks this up for QString arguments in the checks below, so a failure shows the Chinese
// text and not single characters.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The column name is joined into the SQL because only values can be bound; pass nothing but fixed
// names.
QVariant column(const QString& cc, const QString& col) {
    return core::DBConn().scalar("SELECT " + col + " FROM 報檢資料 WHERE cancelcode = ?", {cc});
}

qint64 count(const QString& sql, const db::Params& p = {}) { return core::DBConn().scalar(sql, p).toLongLong(); }

// The tests drive the real window. A test queues its replies with prompts.answer before the click
// that asks, then reads prompts.boxes for the questions and notices in the order they appeared.
// Replies must therefore be queued in the order of the questions.
class GroupPanelTest : public DataFileTest {
protected:
    // Settings, student and units are stored before the window is built and loaded, so that
    // loading already finds them. The panels are plugged in before load.
    void SetUp() override {
        DataFileTest::SetUp();
        ui::setEndProgramHook([](int) {});
        storeSettings();
        addStudent("A123456789", "王小明");  // no empty-roster reminder at load
        insert("團報單位清單", {{"unitcode", "G000000001"}, {"unitname", "臨海工會"}});
        insert("團報單位清單", {{"unitcode", "G000000002"}, {"unitname", "港都商會"}});
        window = std::make_unique<core::frmAccountMain>();
        app::plugPanels(*window);
        window->load();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The window hands out its panels by name, and the cast gives null if another type sits
        // there. A failed ASSERT in SetUp keeps the test body from running on a null panel.
        panel = dynamic_cast<classgroup::GroupPanel*>(window->panel("picGroup(0)"));
        ASSERT_NE(panel, nullptr);
        // Drops what loading may have shown, so each test counts its boxes from zero.
        prompts.clear();
    }
    // The window goes first: members are destroyed only after TearDown, so without the reset it
    // would outlive what the base fixture takes down.
    void TearDown() override {
        window.reset();
        DataFileTest::TearDown();
    }

    // Writes a group bill straight into the table, without codes. The id is the first five
    // characters of the cancel code, and by default the bill is unprinted and unpaid. paymoney is
    // the mark of the post office file, cancelMark the one of a manual entry.
    static void addBill(const QString& cc, const QString& unit, const QString& name, qint64 money,
                        const QString& print = "0", const QString& paymoney = "0", qint64 cancelMark = 0) {
        insert("報檢資料", {{"id", cc.left(5)},
                            {"cancelcode", cc},
                            {"idno", unit},
                            {"name", name},
                            {"EnterKind", "G"},
                            {"MONEY", money},
                            {"SUMMONEY", money},
                            {"ADDDATE", "1151220"},
                            {"PAYENDDATE", "1160120"},
                            {"print", print},
                            {"paymoney", paymoney},
                            {"SchoolCancelMoney", cancelMark}});
    }
    void openGroup() { window->cmdSelect_Click(3); }
    // The cancel codes in the order shown, read from the widget and not from the database, so a
    // list that was not refilled is noticed.
    QStringList listCodes() const {
        QStringList out;
        for (int i = 0; i < panel->lvGroupList->topLevelItemCount(); ++i)
            out << panel->lvGroupList->topLevelItem(i)->text(0);
        return out;
    }
    // Needs an opened panel, as the unit combo is filled on opening, and the replies already
    // queued. The amount is typed key by key into an emptied box.
    void create(int unitIndex, const QString& amount) {
        panel->cmbAddGroup->setCurrentIndex(unitIndex);
        panel->txtGroupMoney->clear();
        typeText(panel->txtGroupMoney, amount);
        click(panel->cmdAddGroupPRF);
    }
    // The row is scrolled into view first, because a position outside the viewport could not be
    // clicked. The events go to the viewport, which is the widget that receives the mouse in a Qt
    // item view.
    void doubleClickRow(int i) {
        QTreeWidget* lv = panel->lvGroupList;
        QTreeWidgetItem* item = lv->topLevelItem(i);
        lv->scrollToItem(item);
        const QPoint at = lv->visualItemRect(item).center();
        // A double-click is a press and release followed by the double-click press.
        QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(lv->viewport(), Qt::LeftButton, {}, at);
    }
    void selectRow(int i) { panel->lvGroupList->setCurrentItem(panel->lvGroupList->topLevelItem(i)); }

    std::unique_ptr<core::frmAccountMain> window;
    // Belongs to the window and must not be used after window.reset().
    classgroup::GroupPanel* panel = nullptr;
};

TEST_F(GroupPanelTest, OpeningListsTheUnitsAndTheGroupBillsThePostOfficeHasNotMarkedPaid) {
    addBill("1000101220", "G000000001", "臨海工會", 3200);
    addBill("1000201220", "G000000002", "港都商會", 1800, "1", "1");     // paid by the post office file
    addBill("1000301220", "G000000002", "港都商會", 2500, "1", "0", 7);  // paid by manual entry only
    // A bill of another kind: EnterKind V keeps it out of the group list although it is unpaid.
    insert("報檢資料", {{"id", "10004"},
                        {"cancelcode", "1000401220"},
                        {"idno", "A123456789"},
                        {"EnterKind", "V"},
                        {"SUMMONEY", 1650}});
    // Set before opening, to show that opening refills the combo and the list but leaves the
    // amount alone.
    panel->txtGroupMoney->setText("123");

    openGroup();

    EXPECT_EQ(window->frontPanel(), "picGroup(0)");
    ASSERT_EQ(panel->cmbAddGroup->count(), 2);
    EXPECT_EQ(panel->cmbAddGroup->itemText(0), "G000000001臨海工會");
    EXPECT_EQ(panel->cmbAddGroup->itemText(1), "G000000002港都商會");
    EXPECT_EQ(panel->cmbAddGroup->currentIndex(), -1);
    // The bill marked by the post office file is missing, while the one with only the manual mark
    // of 7 stays. paymoney alone decides here.
    EXPECT_EQ(listCodes(), (QStringList{"1000101220", "1000301220"}));
    // Row 1 is the third bill inserted, since the second one is not listed.
    QTreeWidgetItem* row = panel->lvGroupList->topLevelItem(1);
    EXPECT_EQ(row->text(1), "港都商會");
    EXPECT_EQ(row->text(2), "1151220");
    EXPECT_EQ(row->text(3), "2500");
    EXPECT_EQ(panel->txtGroupMoney->text(), "123");  // the amount keeps its text
    EXPECT_TRUE(prompts.boxes.isEmpty());
}

TEST_F(GroupPanelTest, AFirstBillIsMadeAtOnceAndAFurtherOneForTheSameUnitOnlyAfterYes) {
    openGroup();
    prompts.answer(ui::Answer::No);  // not printed at once
    create(0, "20000");

    // The ASSERT protects the indexed reads below and prints the texts of all boxes if the number
    // is wrong.
    ASSERT_EQ(prompts.boxes.size(), 2) << prompts.texts().join("|").toStdString();
    EXPECT_EQ(prompts.boxes[0].text, "新增成功，是否要直接列印繳費單?");
    EXPECT_EQ(prompts.boxes[0].title, "完成.........");
    EXPECT_EQ(prompts.boxes[0].icon, ui::Icon::Question);
    EXPECT_EQ(prompts.boxes[1].text, "您巳取消直接列印，若要重新列印，請由列印繳費單功能處列印．");
    EXPECT_EQ(prompts.boxes[1].title, "");

    const QString cc = "1000101226";  // ID 10001, created on 26 December
    ASSERT_EQ(count("SELECT count(*) FROM 報檢資料"), 1);
    EXPECT_EQ(column(cc, "id").toString(), "10001");
    EXPECT_EQ(column(cc, "idno").toString(), "G000000001");
    EXPECT_EQ(column(cc, "name").toString(), "臨海工會");
    EXPECT_EQ(column(cc, "EnterKind").toString(), "G");
    EXPECT_EQ(column(cc, "MONEY").toLongLong(), 20000);
    EXPECT_EQ(column(cc, "SUMMONEY").toLongLong(), 20000);
    // The printed deadline is the group one; the collection code part follows PersonPayEnd.
    EXPECT_EQ(column(cc, "PAYENDDATE").toString(), "1160120");
    // 160110 is 1160110 without its first digit. The end 1A1 is the collection code for sums up to
    // and including 20000, so this amount sits exactly on the limit.
    EXPECT_EQ(column(cc, "familycode1").toString(), "1601101A1");
    // The expected codes come from the same function with the same inputs. This proves that the
    // bill is stored with the right arguments and columns, not that the check digits themselves
    // are right.
    const core::PayCodes codes = core::SetPayCodes(cc, "20000", "1160110", "G");
    EXPECT_EQ(column(cc, "POSTCHK").toString(), codes.POSTCHK);
    EXPECT_EQ(column(cc, "familycode2").toString(), codes.POSTCHK);
    EXPECT_EQ(column(cc, "ATMCHK").toString(), codes.ATMCHK);
    EXPECT_EQ(column(cc, "familycode3").toString(), codes.familycode3);
    EXPECT_EQ(column(cc, "chinamoney").toString(), "貳萬");
    EXPECT_EQ(column(cc, "yr").toString(), "115");
    EXPECT_EQ(column(cc, "vunroperson").toString(), "1");
    EXPECT_EQ(column(cc, "Cashier").toString(), "王出納");
    EXPECT_EQ(column(cc, "ADDDATE").toString(), "1151226");
    EXPECT_EQ(column(cc, "print").toString(), "0");
    EXPECT_EQ(column(cc, "paymoney").toString(), "0");
    EXPECT_EQ(column(cc, "SchoolCancelMoney").toLongLong(), 0);
    // A group bill is made for a unit and an amount, so it carries no trade.
    EXPECT_TRUE(column(cc, "prf").isNull());
    EXPECT_EQ(listCodes(), QStringList{cc});
    EXPECT_TRUE(panel->txtGroupMoney->text().isEmpty());
    EXPECT_EQ(panel->cmbAddGroup->currentIndex(), 0);  // the unit stays chosen

    // The same unit again: No stores nothing, asks nothing more and still empties the amount.
    prompts.clear();
    core::DBConn().execute("DELETE FROM 報檢資料");  // the list still shows the old bill
    // Put in by hand with the post office mark, so it counts as an earlier bill of the unit but
    // does not belong in the list. An empty list afterwards therefore proves a refill.
    insert("報檢資料", {{"id", "10001"},
                        {"cancelcode", cc},
                        {"idno", "G000000001"},
                        {"name", "x"},
                        {"EnterKind", "G"},
                        {"paymoney", "1"}});  // paid bills count as earlier too
    prompts.answer(ui::Answer::No);
    create(0, "20001");
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, "此一團體已報檢過，是否要另建新的繳費單據??");
    EXPECT_EQ(prompts.last().title, "注意..........");
    EXPECT_EQ(prompts.last().icon, ui::Icon::Warning);
    EXPECT_EQ(count("SELECT count(*) FROM 報檢資料"), 1);
    EXPECT_TRUE(listCodes().isEmpty());  // refilled all the same
    EXPECT_TRUE(panel->txtGroupMoney->text().isEmpty());

    // Yes makes the second bill; above 20000 the other collection code.
    prompts.clear();
    // Yes allows the further bill and No declines printing. The third box is the notice about the
    // declined printing.
    prompts.answer(ui::Answer::Yes).answer(ui::Answer::No);
    create(0, "20001");
    EXPECT_EQ(prompts.boxes.size(), 3);
    // The id moves on from 10001 to 10002, and at 20001, one above the limit, the code ends in
    // 1A2.
    EXPECT_EQ(column("1000201226", "familycode1").toString(), "1601101A2");
    EXPECT_EQ(column("1000201226", "MONEY").toLongLong(), 20001);

    // Another unit has no earlier bill: no question.
    prompts.clear();
    create(1, "500");
    // The size is asserted before the first box is read. That box is already the print question,
    // so the one about an earlier bill was not asked.
    ASSERT_EQ(prompts.boxes.size(), 2);
    EXPECT_EQ(prompts.boxes[0].text, "新增成功，是否要直接列印繳費單?");
    EXPECT_EQ(column("1000301226", "idno").toString(), "G000000002");
}

TEST_F(GroupPanelTest, IncompleteOrUnusableInputStoresNothing) {
    openGroup();
    struct Case {
        int unit;
        QString amount;
        QString message;
        bool amountEmptied;
    };
    // The two kinds of refusal treat the amount differently: with a unit or amount missing the box
    // is emptied, while an amount the codes cannot carry stays for mending. 123456789 has nine
    // digits, one too many.
    const QVector<Case> cases = {
        {-1, "500", "您所輸入的資料不全，請確認後再行操作！", true},
        {0, "   ", "您所輸入的資料不全，請確認後再行操作！", true},
        // The payment codes need a plain amount of at most 8 digits: the Click stops before
        // the bill is stored and the amount stays for the operator to mend.
        {0, "12abc", core::checkBillAmount("12abc"), false},
        {0, "123456789", core::checkBillAmount("123456789"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount.toStdString());
        prompts.clear();
        // Index -1 clears the choice, which is how the first case stands without a unit.
        panel->cmbAddGroup->setCurrentIndex(c.unit);
        // setText enters the text without key events, so it reaches the Click as it stands even if
        // typing were filtered.
        panel->txtGroupMoney->setText(c.amount);
        click(panel->cmdAddGroupPRF);
        ASSERT_EQ(prompts.boxes.size(), 1);
        EXPECT_EQ(prompts.last().text, c.message);
        EXPECT_EQ(panel->txtGroupMoney->text().isEmpty(), c.amountEmptied);
        EXPECT_EQ(count("SELECT count(*) FROM 報檢資料"), 0);
    }
    // A bad setting stops it the same way.
    core::settings().PostUnitCode = "51";
    prompts.clear();
    create(0, "500");
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().icon, ui::Icon::Critical);
    EXPECT_EQ(count("SELECT count(*) FROM 報檢資料"), 0);
    EXPECT_EQ(panel->txtGroupMoney->text(), "500");
}

TEST_F(GroupPanelTest, PrintingAtOncePrintsExactlyTheNewBill) {
    // A second, unprinted bill of another unit. Its code and name must stay out of the PDF and its
    // print mark must stay 0, which shows that printing at once is limited to the new bill.
    addBill("1000101220", "G000000002", "港都商會", 1800);
    openGroup();
    const QString pdf = path("group.pdf");
    // The first reply accepts printing and the second answers the printer choice with a PDF file,
    // which is read back below.
    prompts.answer(ui::Answer::Yes).answerPrinter(pdf);
    create(0, "4200");
    // The existing bill has id 10001, so the new one gets 10002.
    const QString cc = "1000201226";
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(cc)) << text.toStdString();
    EXPECT_TRUE(text.contains("臨海工會"));
    EXPECT_FALSE(text.contains("1000101220"));
    EXPECT_FALSE(text.contains("港都商會"));
    EXPECT_EQ(column(cc, "print").toString(), "1");
    EXPECT_EQ(column("1000101220", "print").toString(), "0");
    // The barcode is compared with the stored column, so slip and table must agree on the code.
    EXPECT_TRUE(pdfBarcodes(pdf).contains(column(cc, "familycode3").toString()));
    EXPECT_TRUE(panel->txtGroupMoney->text().isEmpty());
}

TEST_F(GroupPanelTest, DeletingAsksTwiceArchivesAndRefills) {
    addBill("1000101220", "G000000001", "臨海工會", 3200);
    addBill("1000201220", "G000000002", "港都商會", 1800, "1");
    openGroup();

    click(panel->cmdGroupDel);  // nothing selected: nothing happens
    EXPECT_TRUE(prompts.boxes.isEmpty());

    // The printed bill: the stronger warning; No at the second question keeps it.
    selectRow(1);
    // The first Yes only leads to the second question; the No there must leave both bills in the
    // table.
    prompts.answer(ui::Answer::Yes).answer(ui::Answer::No);
    click(panel->cmdGroupDel);
    ASSERT_EQ(prompts.boxes.size(), 2);
    EXPECT_EQ(prompts.boxes[0].text, "此帳單可能已列印過繳費單，冒然刪除會造成無法銷帳之嚴重後果，是否真的要刪除？");
    EXPECT_EQ(prompts.boxes[0].title, "注意........");
    EXPECT_EQ(prompts.boxes[0].icon, ui::Icon::Question);
    EXPECT_EQ(prompts.boxes[1].text, "帳單一經刪除即無法回復!!請問真的要刪除 1000201220 帳單？");
    EXPECT_EQ(prompts.boxes[1].title, "注意......");
    EXPECT_EQ(prompts.boxes[1].icon, ui::Icon::Warning);
    EXPECT_EQ(count("SELECT count(*) FROM 報檢資料"), 2);

    // The unprinted one, Yes twice.
    prompts.clear();
    selectRow(0);
    prompts.answer(ui::Answer::Yes).answer(ui::Answer::Yes);
    click(panel->cmdGroupDel);
    // Two questions and the final notice. Which first question appears depends on the print mark:
    // this bill is unprinted and gets the milder one.
    ASSERT_EQ(prompts.boxes.size(), 3);
    EXPECT_EQ(prompts.boxes[0].text, "是否確定要刪除此帳單？");
    EXPECT_EQ(prompts.boxes[2].text, "資料刪除!!");
    EXPECT_EQ(prompts.boxes[2].title, "完成.........");
    EXPECT_EQ(count("SELECT count(*) FROM 報檢資料 WHERE cancelcode = '1000101220'"), 0);
    // The name is checked too, so the archive row has to be a copy of the bill and not just its
    // number.
    EXPECT_EQ(count("SELECT count(*) FROM 被刪除之報檢資料 WHERE cancelcode = '1000101220' AND name = '臨海工會'"), 1);
    EXPECT_EQ(listCodes(), QStringList{"1000201220"});

    // A bill the post office file marked paid after the list was filled is refused.
    core::DBConn().execute("UPDATE 報檢資料 SET paymoney = '1' WHERE cancelcode = '1000201220'");
    prompts.clear();
    selectRow(0);
    prompts.answer(ui::Answer::Yes).answer(ui::Answer::Yes);
    click(panel->cmdGroupDel);
    ASSERT_EQ(prompts.boxes.size(), 3);
    EXPECT_EQ(prompts.boxes[2].text, "此帳單已完成繳費，不可修改或刪除！");
    EXPECT_EQ(count("SELECT count(*) FROM 報檢資料 WHERE cancelcode = '1000201220'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM 被刪除之報檢資料 WHERE cancelcode = '1000201220'"), 0);
    // The refusal refills the list as well, and the bill now marked paid drops out of it.
    EXPECT_TRUE(listCodes().isEmpty());
}

TEST_F(GroupPanelTest, DeletingABillThatIsAlreadyGoneSaysSoAndNothingElse) {
    addBill("1000101220", "G000000001", "臨海工會", 3200);
    addBill("1000201220", "G000000002", "港都商會", 1800);
    openGroup();
    core::DBConn().execute("DELETE FROM 報檢資料 WHERE cancelcode = '1000101220'");  // deleted elsewhere
    selectRow(0);
    prompts.answer(ui::Answer::Yes).answer(ui::Answer::Yes);
    click(panel->cmdGroupDel);
    ASSERT_EQ(prompts.boxes.size(), 3);
    EXPECT_EQ(prompts.boxes[2].text, "找不到銷帳編號【1000101220】的帳單資料");
    EXPECT_EQ(prompts.boxes[2].icon, ui::Icon::Critical);
    EXPECT_FALSE(prompts.texts().contains("資料刪除!!"));
    // Without a bill there is nothing to copy, so the archive must stay empty, and the notice of a
    // successful deletion must not appear.
    EXPECT_EQ(count("SELECT count(*) FROM 被刪除之報檢資料"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM 報檢資料"), 1);
    // The stale row disappears because the list is refilled even when the deletion found nothing.
    EXPECT_EQ(listCodes(), QStringList{"1000201220"});
}

TEST_F(GroupPanelTest, ADeletedBillsIdAndCodesAreNeverIssuedAgain) {
    openGroup();
    prompts.answer(ui::Answer::No);  // not printed at once
    create(0, "3200");
    const QString first = core::DBConn().scalar("SELECT cancelcode FROM 報檢資料").toString();
    ASSERT_EQ(first, "1000101226");
    const QString post = column(first, "POSTCHK").toString();
    selectRow(0);
    prompts.clear();
    prompts.answer(ui::Answer::Yes).answer(ui::Answer::Yes);
    click(panel->cmdGroupDel);  // the bill with the highest serial, archived
    ASSERT_EQ(count("SELECT count(*) FROM 報檢資料"), 0);

    prompts.clear();
    prompts.answer(ui::Answer::No);
    create(1, "1800");
    const QString second = core::DBConn().scalar("SELECT cancelcode FROM 報檢資料").toString();
    // The bill table is empty at this point, so a number taken from it alone would start again at
    // 10001 and give the deleted bill's code a second time. The archived bill has to count as
    // used.
    EXPECT_EQ(second, "1000201226");
    EXPECT_NE(column(second, "POSTCHK").toString(), post);
}

TEST_F(GroupPanelTest, DoubleClickEditsTheBillInTheDialogAndRefreshesItsRow) {
    addBill("1000101220", "G000000001", "臨海工會", 15000, "1");
    addBill("1000201220", "G000000002", "港都商會", 1800);
    openGroup();
    int shown = 0;
    // The runner takes the place of the modal loop: it receives the dialog, fills it in and
    // presses the button, and the double-click then carries on. The fixture's list row is what the
    // dialog loads from.
    ui::setModalRunner([&](QDialog& dlg) {
        ++shown;
        auto* fix = dynamic_cast<classgroup::frmGroupFix*>(&dlg);
        // This ASSERT leaves only the lambda, not the test. The checks after the double-click
        // still run and would fail as well.
        ASSERT_NE(fix, nullptr);
        EXPECT_EQ(fix->cmbAddGroup->currentText(), "G000000001臨海工會");
        EXPECT_EQ(fix->txtGroupMoney->text(), "15000");
        fix->cmbAddGroup->setCurrentIndex(1);
        fix->txtGroupMoney->clear();
        typeText(fix->txtGroupMoney, "25000");
        click(fix->cmdAddGroupPRF[0]);
    });

    // A printed bill asks first; No opens nothing.
    prompts.answer(ui::Answer::No);
    doubleClickRow(0);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, "此帳單可能已列印過繳費單，任意修改金額可能會造成日後銷帳錯誤，是否真的要修改？");
    EXPECT_EQ(prompts.last().title, "注意........");
    // The dialog was never opened, so the question stands before it and not inside it.
    EXPECT_EQ(shown, 0);

    prompts.clear();
    prompts.answer(ui::Answer::Yes);
    doubleClickRow(0);
    EXPECT_EQ(shown, 1);
    // The first text was compared in full above, so this line fixes the number and order of the
    // boxes: the question, then the notice of the save.
    EXPECT_EQ(prompts.texts(), (QStringList{prompts.boxes[0].text, "資料修改完畢!"}));
    // The list is read again after the dialog has closed; the same row must show the new unit and
    // amount under the old cancel code.
    QTreeWidgetItem* row = panel->lvGroupList->topLevelItem(0);
    EXPECT_EQ(row->text(0), "1000101220");
    EXPECT_EQ(row->text(1), "港都商會");
    EXPECT_EQ(row->text(3), "25000");
    EXPECT_EQ(column("1000101220", "idno").toString(), "G000000002");
    // The bill was printed before. A change makes that slip out of date, so the bill has to count
    // as unprinted again.
    EXPECT_EQ(column("1000101220", "print").toString(), "0");
    EXPECT_EQ(column("1000101220", "familycode1").toString(), "1601101A2");

    // An unprinted bill opens without a question.
    prompts.clear();
    // Replaces the first runner. The button is found by its object name, and index 1 is the one
    // that abandons the change.
    ui::setModalRunner([&](QDialog& dlg) {
        ++shown;
        click(dlg.findChild<QPushButton*>("cmdAddGroupPRF(1)"));
    });
    doubleClickRow(1);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(prompts.texts(), QStringList{"您已放棄修改資料!"});
}

TEST_F(GroupPanelTest, TheUnitDialogRefillsTheComboButNotTheList) {
    openGroup();
    // Chosen beforehand so that the refill has something to lose: afterwards the index must be -1.
    panel->cmbAddGroup->setCurrentIndex(1);
    addBill("1000101220", "G000000001", "臨海工會", 3200);  // made after the list was filled
    // The dialog stores the unit on its own button and is then closed with reject, so the combo
    // has to be refilled whatever result the dialog returns. The new unit takes the next code
    // after G000000002.
    ui::setModalRunner([](QDialog& dlg) {
        EXPECT_EQ(dlg.objectName(), "frmAddGroupUnit");
        typeText(dlg.findChild<QLineEdit*>("txtAddGroupName"), "新港漁會");
        click(dlg.findChild<QPushButton*>("cmdAddGroup"));
        dlg.reject();
    });
    click(panel->cmdAddGroup);
    ASSERT_EQ(panel->cmbAddGroup->count(), 3);
    EXPECT_EQ(panel->cmbAddGroup->itemText(2), "G000000003新港漁會");
    EXPECT_EQ(panel->cmbAddGroup->currentIndex(), -1);
    // The bill added after opening is still missing, which shows that only the combo was read
    // again.
    EXPECT_TRUE(listCodes().isEmpty());
}

TEST_F(GroupPanelTest, TheImageButtonsBringUpTheEntryPanelAndTheSlipPanel) {
    addBill("1000101220", "G000000001", "臨海工會", 3200);
    auto* slips = dynamic_cast<printing::GroupPrintPanel*>(window->panel("picGroup(2)"));
    ASSERT_NE(slips, nullptr);
    openGroup();
    EXPECT_EQ(window->frontPanel(), "picGroup(0)");
    // Leaves a search text and another search kind behind, so that bringing up the slip panel must
    // visibly reset both.
    slips->pattern->setText("zzz");
    slips->searchKind->setCurrentIndex(2);
    click(window->imageButton("imgGroup(2)"));
    EXPECT_EQ(window->frontPanel(), "picGroup(2)");
    EXPECT_EQ(slips->searchKind->currentText(), "報檢日期");
    EXPECT_TRUE(slips->pattern->text().isEmpty());
    ASSERT_EQ(slips->rows->rowCount(), 1);
    EXPECT_EQ(slips->rows->row(0).cancelcode, "1000101220");
    EXPECT_EQ(window->ShowNoDataMsg(), 0);

    // With the table emptied, returning by the image button has to read it again: the list that
    // showed one bill ends empty, and no message appears about that.
    core::DBConn().execute("DELETE FROM 報檢資料");
    click(window->imageButton("imgGroup(0)"));
    EXPECT_EQ(window->frontPanel(), "picGroup(0)");
    EXPECT_TRUE(listCodes().isEmpty());
    EXPECT_TRUE(prompts.boxes.isEmpty());
}

}  // namespace
