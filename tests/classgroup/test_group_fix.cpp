// frmGroupFix: loading from the selected list row, rewriting a group bill in place with codes
// rebuilt from the current settings, abandoning, and the saves it refuses.

#include "classgroup/frmGroupFix.h"
#include "core/modcomm/PayCodes.h"
#include "support/Fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace testing_support;

// Without this overload gtest would treat a QString as a container and print it character by
// character.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Starts with the bill's id 10001 and ends in 1220, the month and day of its ADDDATE.
const QString kCode = "1000101220";

// Each test starts from one stored group bill and a list whose current row shows it. The dialog is
// given nothing but the list, so the current row decides which bill it edits.
class GroupFixTest : public DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        insert("團報單位清單", {{"unitcode", "G000000001"}, {"unitname", "臨海工會"}});
        insert("團報單位清單", {{"unitcode", "G000000002"}, {"unitname", "港都商會"}});
        // Deadline, print mark and payment mark are set to values a save would not write by
        // itself, so the tests can tell the columns that are rewritten from those left alone. The
        // unit is the second one, which shows that the dialog does not simply pick the first.
        insert("報檢資料", {{"id", "10001"},
                            {"cancelcode", kCode},
                            {"idno", "G000000002"},
                            {"name", "港都商會"},
                            {"EnterKind", "G"},
                            {"MONEY", 15000},
                            {"SUMMONEY", 15000},
                            {"ADDDATE", "1151220"},
                            {"PAYENDDATE", "1151231"},
                            {"yr", "115"},
                            {"print", "1"},
                            {"SchoolCancelMoney", 7}});
        // Gives the bill real codes for its own amount and the deadline 1160110. PAYENDDATE is
        // taken out again so that the row keeps its old 1151231 and the change made by a save
        // stays visible.
        const core::PayCodes old = core::SetPayCodes(kCode, "15000", "1160110", "G");
        QVariantMap codes;
        old.writeInto(codes);
        codes.remove("PAYENDDATE");
        // There is no WHERE because this is the only bill so far. Column names cannot be bound as
        // parameters, so the key is joined into the text and only the value is bound.
        for (auto it = codes.cbegin(); it != codes.cend(); ++it)
            core::DBConn().execute("UPDATE 報檢資料 SET " + it.key() + " = ?", {it.value()});
        list.setColumnCount(4);
        // The columns are cancel code, unit name, creation day and amount. The list owns the row
        // through the parent argument, and the row must also be made current.
        auto* row = new QTreeWidgetItem(&list, QStringList{kCode, "港都商會", "1151220", "15000"});
        list.setCurrentItem(row);
    }
    QVariant column(const QString& col) const {
        return core::DBConn().scalar("SELECT " + col + " FROM 報檢資料 WHERE cancelcode = ?", {kCode});
    }
    // Every column of the first bill, for comparing before and after. It is only meaningful while
    // the table holds a single bill.
    QVariantList wholeRow() const {
        db::Recordset rs = core::DBConn().query("SELECT * FROM 報檢資料");
        return rs.rows().value(0);
    }

    // A member, so that it outlives the dialogs the tests build on its address.
    QTreeWidget list;
};

TEST_F(GroupFixTest, LoadsTheRowAndFindsTheUnitByItsCode) {
    classgroup::frmGroupFix dlg(&list);
    EXPECT_EQ(dlg.windowTitle(), "團報資料修改...");
    ASSERT_EQ(dlg.cmbAddGroup->count(), 2);
    EXPECT_EQ(dlg.cmbAddGroup->currentText(), "G000000002港都商會");
    EXPECT_EQ(dlg.txtGroupMoney->text(), "15000");
    // The amount box carries the cancel code of the edited bill in its Tag property, next to the
    // amount it shows.
    EXPECT_EQ(dlg.txtGroupMoney->property("Tag").toString(), kCode);
    EXPECT_EQ(dlg.cmdAddGroupPRF[0]->text(), "確定修改");
    EXPECT_EQ(dlg.cmdAddGroupPRF[1]->text(), "放棄修改");
}

TEST_F(GroupFixTest, TwoUnitsOfOneNameKeepTheirOwnBills) {
    // A second unit of the same name, listed before the bill's own, and a bill of each.
    core::DBConn().execute("UPDATE 團報單位清單 SET unitname = '港都商會' WHERE unitcode = 'G000000001'");
    const QString other = "1000201220";
    insert("報檢資料", {{"id", "10002"},
                        {"cancelcode", other},
                        {"idno", "G000000001"},
                        {"name", "港都商會"},
                        {"EnterKind", "G"},
                        {"MONEY", 9000},
                        {"SUMMONEY", 9000},
                        {"ADDDATE", "1151220"}});
    struct Case {
        QString cancelcode;
        QString amount;
        QString unit;
    };
    // The unit names are equal, so only idno can tell the two bills apart. Saving without a change
    // must then leave each idno as it was; a search by name would move one bill to the other unit.
    for (const Case& c : {Case{kCode, "15000", "G000000002"}, Case{other, "9000", "G000000001"}}) {
        SCOPED_TRACE(c.unit.toStdString());
        QTreeWidget rows;
        rows.setColumnCount(4);
        rows.setCurrentItem(new QTreeWidgetItem(&rows, QStringList{c.cancelcode, "港都商會", "1151220", c.amount}));
        classgroup::frmGroupFix dlg(&rows);
        EXPECT_EQ(dlg.cmbAddGroup->currentText(), c.unit + "港都商會");
        prompts.clear();
        click(dlg.cmdAddGroupPRF[0]);  // saved unchanged
        EXPECT_EQ(prompts.texts(), QStringList{"資料修改完畢!"});
        EXPECT_EQ(core::DBConn().scalar("SELECT idno FROM 報檢資料 WHERE cancelcode = ?", {c.cancelcode}).toString(),
                  c.unit);
    }
    // A unit renamed since the bill was made is still the bill's own.
    core::DBConn().execute("UPDATE 團報單位清單 SET unitname = '港都總商會' WHERE unitcode = 'G000000002'");
    classgroup::frmGroupFix dlg(&list);
    EXPECT_EQ(dlg.cmbAddGroup->currentText(), "G000000002港都總商會");
}

TEST_F(GroupFixTest, SavingUnchangedMarksItUnprintedAndTakesTheCurrentGroupDeadline) {
    classgroup::frmGroupFix dlg(&list);
    // Kept from before the save. Amount, cancel code and the deadline used for the codes are
    // unchanged, so the rebuilt code has to come out the same.
    const QString post = column("POSTCHK").toString();
    click(dlg.cmdAddGroupPRF[0]);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(prompts.texts(), QStringList{"資料修改完畢!"});
    EXPECT_EQ(prompts.last().title, "");
    EXPECT_EQ(column("print").toString(), "0");
    // The old 1151231 has given way to the group deadline now in the settings.
    EXPECT_EQ(column("PAYENDDATE").toString(), "1160120");
    EXPECT_EQ(column("idno").toString(), "G000000002");
    EXPECT_EQ(column("name").toString(), "港都商會");
    EXPECT_EQ(column("MONEY").toLongLong(), 15000);
    EXPECT_EQ(column("POSTCHK").toString(), post);
    EXPECT_EQ(column("ADDDATE").toString(), "1151220");
    EXPECT_EQ(column("SchoolCancelMoney").toLongLong(), 7);  // the payment mark is not looked at
    // The bill is rewritten in place; a save that added a new row would make this 2.
    EXPECT_EQ(core::DBConn().scalar("SELECT count(*) FROM 報檢資料").toLongLong(), 1);
}

TEST_F(GroupFixTest, ANewAmountAndUnitRebuildTheCodesFromTheCurrentSettings) {
    // The two deadlines are set apart on purpose, since they end in different columns:
    // PersonPayEnd goes into the codes and GroupPayEnd into PAYENDDATE.
    core::settings().PersonPayEnd = "1160215";
    core::settings().GroupPayEnd = "1160228";
    classgroup::frmGroupFix dlg(&list);
    dlg.cmbAddGroup->setCurrentIndex(0);
    dlg.txtGroupMoney->clear();
    typeText(dlg.txtGroupMoney, "25000");
    click(dlg.cmdAddGroupPRF[0]);
    const core::PayCodes want = core::SetPayCodes(kCode, "25000", "1160215", "G");
    EXPECT_EQ(column("idno").toString(), "G000000001");
    EXPECT_EQ(column("name").toString(), "臨海工會");
    EXPECT_EQ(column("MONEY").toLongLong(), 25000);
    EXPECT_EQ(column("SUMMONEY").toLongLong(), 25000);
    // 1160215 without its first digit gives 160215, followed by 1A2 because 25000 is above 20000.
    EXPECT_EQ(column("familycode1").toString(), "1602151A2");  // 40K collection code, PersonPayEnd
    EXPECT_EQ(column("PAYENDDATE").toString(), "1160228");
    // The cancel code and the id identify the bill and must survive the change of unit and amount.
    EXPECT_EQ(column("cancelcode").toString(), kCode);
    EXPECT_EQ(column("id").toString(), "10001");
    EXPECT_EQ(column("POSTCHK").toString(), want.POSTCHK);
    EXPECT_EQ(column("familycode2").toString(), want.POSTCHK);
    EXPECT_EQ(column("ATMCHK").toString(), want.ATMCHK);
    EXPECT_EQ(column("familycode3").toString(), want.familycode3);
    EXPECT_EQ(column("chinamoney").toString(), "貳萬伍仟");
}

TEST_F(GroupFixTest, AbandoningAndRefusedSavesLeaveTheBillAsItWas) {
    // The whole row is compared after each group of attempts, so a save that changed even one
    // column before refusing would be noticed.
    const QVariantList before = wholeRow();
    {
        classgroup::frmGroupFix dlg(&list);
        click(dlg.cmdAddGroupPRF[1]);
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_EQ(prompts.texts(), QStringList{"您已放棄修改資料!"});
    }
    EXPECT_EQ(wholeRow(), before);

    // A unit deleted since the bill was made is not preselected; saving without a unit or an
    // amount is refused and the dialog stays open.
    core::DBConn().execute("DELETE FROM 團報單位清單 WHERE unitcode = 'G000000002'");
    insert("團報單位清單", {{"unitcode", "G000000003"}, {"unitname", "港都商會"}});  // same name, another unit
    {
        classgroup::frmGroupFix dlg(&list);
        dlg.show();
        EXPECT_EQ(dlg.cmbAddGroup->currentIndex(), -1);
        prompts.clear();
        click(dlg.cmdAddGroupPRF[0]);
        EXPECT_EQ(prompts.texts(), QStringList{"您所輸入的資料不全，請確認後再行操作！"});
        EXPECT_TRUE(dlg.isVisible());
        // Index 1 is G000000003, so the unit is now given and the blank amount alone must cause
        // the refusal.
        dlg.cmbAddGroup->setCurrentIndex(1);
        dlg.txtGroupMoney->setText(" ");
        prompts.clear();
        click(dlg.cmdAddGroupPRF[0]);
        EXPECT_EQ(prompts.texts(), QStringList{"您所輸入的資料不全，請確認後再行操作！"});
        // An amount the codes cannot carry stops the save too.
        dlg.txtGroupMoney->setText("1500元");
        prompts.clear();
        click(dlg.cmdAddGroupPRF[0]);
        // The expected text is taken from core::checkBillAmount, the source of the message, so its
        // wording is not repeated here.
        EXPECT_EQ(prompts.texts(), QStringList{core::checkBillAmount("1500元")});
        EXPECT_TRUE(dlg.isVisible());
    }
    EXPECT_EQ(wholeRow(), before);

    // The post office file marked it paid while the dialog was open: refused. (The unit
    // combo now holds G000000001 and G000000003.)
    {
        classgroup::frmGroupFix dlg(&list);
        // The bill's own unit is gone, so one has to be chosen; with the input complete, the
        // payment is the only reason left for a refusal.
        dlg.cmbAddGroup->setCurrentIndex(0);
        // Marked after the dialog has loaded, so the save must look at the stored bill again and
        // not rely on what it read at the start.
        core::DBConn().execute("UPDATE 報檢資料 SET paymoney = '1'");
        // The snapshot is taken after the mark is set, otherwise the mark itself would count as a
        // difference.
        const QVariantList paid = wholeRow();
        prompts.clear();
        click(dlg.cmdAddGroupPRF[0]);
        EXPECT_EQ(prompts.texts(), QStringList{"此帳單已完成繳費，不可修改或刪除！"});
        EXPECT_EQ(wholeRow(), paid);
    }
}

}  // namespace
