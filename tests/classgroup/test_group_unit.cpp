// frmAddGroupUnit: adding, renaming, abandoning a rename and deleting units.

#include "classgroup/frmAddGroupUnit.h"
#include "support/Fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace testing_support;

// Drives the unit dialog with simulated typing and clicks, then compares what its list shows with
// what the table 團報單位清單 holds. The fixture builds on DataFileTest, and the tests reach the data
// through core::DBConn(). Message boxes are recorded in prompts, so a test clears them between
// steps and queues an answer before the click that asks. Starting rows go in before the dialog is
// constructed, because it fills its list at construction.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString storedName(const QString& code) {
    return core::DBConn().scalar("SELECT unitname FROM 團報單位清單 WHERE unitcode = ?", {code}).toString();
}

// Joins code and name of each row as "code|name", for example "G000000002|港都商會", so one comparison
// covers row count, order and both columns.
QStringList listTexts(QTreeWidget* lv) {
    QStringList out;
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        out << lv->topLevelItem(i)->text(0) + "|" + lv->topLevelItem(i)->text(1);
    return out;
}

class GroupUnitTest : public DataFileTest {
protected:
    // Empties the box first, so a name left from an earlier step cannot run into the new one.
    void add(classgroup::frmAddGroupUnit& dlg, const QString& name) {
        dlg.txtAddGroupName->clear();
        typeText(dlg.txtAddGroupName, name);
        click(dlg.cmdAddGroup);
    }
    void doubleClick(QTreeWidget* lv, int i) {
        // The item's rectangle is in viewport coordinates, which is why the clicks go to the
        // viewport and not to the tree widget itself. Callers show the dialog and wait for it to
        // be exposed first, so that the row has its real position.
        QTreeWidgetItem* item = lv->topLevelItem(i);
        const QPoint at = lv->visualItemRect(item).center();
        // A double-click is a press and release followed by the double-click press.
        QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(lv->viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_F(GroupUnitTest, AddsUnderTheNextCodeAndShowsTrimmedNamesAfterTheNextLoad) {
    {
        // The inner block destroys this dialog before a second one is built, so the second list
        // can only come from the table.
        classgroup::frmAddGroupUnit dlg;
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), "團報單位名稱維護");
        EXPECT_EQ(dlg.cmdAddGroup->text(), "新增");
        EXPECT_FALSE(dlg.cmdAbandonFixGroup->isVisible());
        add(dlg, "  臨海工會 ");
        ASSERT_EQ(prompts.boxes.size(), 1);
        EXPECT_EQ(prompts.last().text, "新增一筆團報單位資料");
        EXPECT_EQ(prompts.last().title, "完成...");
        EXPECT_TRUE(dlg.txtAddGroupName->text().isEmpty());
        // The table gets the trimmed name at once, while the open list below still shows the
        // spaces as typed. Only the next load brings the two together.
        EXPECT_EQ(storedName("G000000001"), "臨海工會");
        add(dlg, "港都商會");
        EXPECT_EQ(listTexts(dlg.lvAddGroup), (QStringList{"G000000001|  臨海工會 ", "G000000002|港都商會"}));

        // An empty name is refused.
        prompts.clear();
        // Three blanks count as empty, because the name is trimmed before it is judged.
        add(dlg, "   ");
        ASSERT_EQ(prompts.boxes.size(), 1);
        EXPECT_EQ(prompts.last().text, "您忘了輸入資料了!!");
        EXPECT_EQ(prompts.last().title, "注意......");
        EXPECT_EQ(prompts.last().icon, ui::Icon::Warning);
        EXPECT_EQ(dlg.lvAddGroup->topLevelItemCount(), 2);
    }
    classgroup::frmAddGroupUnit again;
    EXPECT_EQ(listTexts(again.lvAddGroup), (QStringList{"G000000001|臨海工會", "G000000002|港都商會"}));
    EXPECT_EQ(core::DBConn().scalar("SELECT count(*) FROM 團報單位清單").toLongLong(), 2);
}

TEST_F(GroupUnitTest, RenamingChangesOnlyTheUnitAndAbandoningTouchesNothing) {
    insert("團報單位清單", {{"unitcode", "G000000001"}, {"unitname", "臨海工會"}});
    insert("團報單位清單", {{"unitcode", "G000000002"}, {"unitname", "港都商會"}});
    // This row carries the unit's code in idno and its own copy of the name, so a rename that also
    // reached into 報檢資料 would show up here.
    insert("報檢資料", {{"id", "10001"},
                        {"cancelcode", "1000101220"},
                        {"idno", "G000000002"},
                        {"name", "港都商會"},
                        {"EnterKind", "G"}});
    classgroup::frmAddGroupUnit dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));

    doubleClick(dlg.lvAddGroup, 1);
    EXPECT_EQ(dlg.txtAddGroupName->text(), "港都商會");
    // The code of the unit being renamed travels in the text box's Tag property. Saving depends on
    // it, not on the list row.
    EXPECT_EQ(dlg.txtAddGroupName->property("Tag").toString(), "G000000002");
    EXPECT_EQ(dlg.cmdAddGroup->text(), "確定修改");
    // With the list disabled, a second double-click cannot switch the rename to another unit
    // halfway.
    EXPECT_FALSE(dlg.lvAddGroup->isEnabled());
    EXPECT_TRUE(dlg.cmdAbandonFixGroup->isVisible());

    // An empty name keeps the rename going.
    dlg.txtAddGroupName->clear();
    click(dlg.cmdAddGroup);
    EXPECT_EQ(prompts.texts(), QStringList{"您忘了輸入資料了!!"});
    EXPECT_EQ(dlg.cmdAddGroup->text(), "確定修改");

    prompts.clear();
    typeText(dlg.txtAddGroupName, " 港都總商會 ");
    click(dlg.cmdAddGroup);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, "修改完成!");
    EXPECT_EQ(prompts.last().title, "完成....");
    EXPECT_EQ(storedName("G000000002"), "港都總商會");
    EXPECT_EQ(storedName("G000000001"), "臨海工會");
    // Unlike an add, a rename puts the trimmed name in the open list straight away.
    EXPECT_EQ(dlg.lvAddGroup->topLevelItem(1)->text(1), "港都總商會");
    EXPECT_EQ(dlg.cmdAddGroup->text(), "新增");
    EXPECT_TRUE(dlg.lvAddGroup->isEnabled());
    EXPECT_TRUE(dlg.txtAddGroupName->text().isEmpty());
    EXPECT_FALSE(dlg.cmdAbandonFixGroup->isVisible());
    // Bills made for the unit keep the name they were made with.
    EXPECT_EQ(core::DBConn().scalar("SELECT name FROM 報檢資料").toString(), "港都商會");

    // Abandoning a rename leaves the table alone; the next add is an add again.
    doubleClick(dlg.lvAddGroup, 0);
    dlg.txtAddGroupName->setText("別的名字");
    click(dlg.cmdAbandonFixGroup);
    EXPECT_EQ(dlg.cmdAddGroup->text(), "新增");
    EXPECT_TRUE(dlg.txtAddGroupName->text().isEmpty());
    EXPECT_TRUE(dlg.lvAddGroup->isEnabled());
    EXPECT_FALSE(dlg.cmdAbandonFixGroup->isVisible());
    EXPECT_EQ(storedName("G000000001"), "臨海工會");
    // The highest code is G000000002, so a real add gives G000000003. Had the rename state
    // survived, this would have overwritten G000000001 instead.
    add(dlg, "新港漁會");
    EXPECT_EQ(storedName("G000000003"), "新港漁會");
    EXPECT_EQ(core::DBConn().scalar("SELECT count(*) FROM 團報單位清單").toLongLong(), 3);
}

TEST_F(GroupUnitTest, DeletingAsksOnceAndTheHighestCodeIsGivenAgain) {
    insert("團報單位清單", {{"unitcode", "G000000001"}, {"unitname", "臨海工會"}});
    insert("團報單位清單", {{"unitcode", "G000000002"}, {"unitname", "港都商會"}});
    insert("報檢資料", {{"id", "10001"},
                        {"cancelcode", "1000101220"},
                        {"idno", "G000000002"},
                        {"name", "港都商會"},
                        {"EnterKind", "G"}});
    classgroup::frmAddGroupUnit dlg;

    click(dlg.cmdDelGroupUnit);  // nothing selected
    EXPECT_TRUE(prompts.boxes.isEmpty());

    dlg.lvAddGroup->setCurrentItem(dlg.lvAddGroup->topLevelItem(1));
    // The answer has to be queued before the click, since the question is asked and answered while
    // the click is being handled.
    prompts.answer(ui::Answer::No);
    click(dlg.cmdDelGroupUnit);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, "請問是否要刪除選取資料？");
    EXPECT_EQ(prompts.last().icon, ui::Icon::None);
    EXPECT_EQ(prompts.last().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(dlg.lvAddGroup->topLevelItemCount(), 2);

    prompts.clear();
    prompts.answer(ui::Answer::Yes);
    click(dlg.cmdDelGroupUnit);
    EXPECT_EQ(prompts.texts(), (QStringList{"請問是否要刪除選取資料？", "已將資料移除!"}));
    EXPECT_EQ(listTexts(dlg.lvAddGroup), QStringList{"G000000001|臨海工會"});
    EXPECT_EQ(core::DBConn().scalar("SELECT count(*) FROM 團報單位清單").toLongLong(), 1);
    EXPECT_EQ(core::DBConn().scalar("SELECT count(*) FROM 報檢資料").toLongLong(), 1);  // bills untouched

    // The next code follows the highest one still in the table. With G000000002 deleted that is
    // G000000001, so G000000002 is handed out again.
    add(dlg, "新港漁會");
    EXPECT_EQ(storedName("G000000002"), "新港漁會");
}

// Removing the middle unit moves G000000003 up to index 1, the place of the unit being renamed. A
// save that went by list position would therefore rename the wrong unit; going by the remembered
// code finds no row and reports it.
TEST_F(GroupUnitTest, DeletingTheUnitBeingRenamedLeavesTheOtherUnitsAlone) {
    insert("團報單位清單", {{"unitcode", "G000000001"}, {"unitname", "臨海工會"}});
    insert("團報單位清單", {{"unitcode", "G000000002"}, {"unitname", "港都商會"}});
    insert("團報單位清單", {{"unitcode", "G000000003"}, {"unitname", "新港漁會"}});
    classgroup::frmAddGroupUnit dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));

    doubleClick(dlg.lvAddGroup, 1);
    ASSERT_EQ(dlg.cmdAddGroup->text(), "確定修改");
    prompts.answer(ui::Answer::Yes);
    click(dlg.cmdDelGroupUnit);  // the delete button stays usable while renaming
    ASSERT_EQ(listTexts(dlg.lvAddGroup), (QStringList{"G000000001|臨海工會", "G000000003|新港漁會"}));

    prompts.clear();
    dlg.txtAddGroupName->clear();
    typeText(dlg.txtAddGroupName, "港都總商會");
    click(dlg.cmdAddGroup);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, "找不到團報單位代碼「G000000002」的資料，可能已被刪除");
    EXPECT_EQ(prompts.last().icon, ui::Icon::Critical);
    // No other unit takes the name, neither in the table nor in the list.
    EXPECT_EQ(listTexts(dlg.lvAddGroup), (QStringList{"G000000001|臨海工會", "G000000003|新港漁會"}));
    EXPECT_EQ(storedName("G000000001"), "臨海工會");
    EXPECT_EQ(storedName("G000000003"), "新港漁會");
    // A unit that is gone ends the rename, whereas an empty name keeps it going: there is nothing
    // left to save to.
    EXPECT_EQ(dlg.cmdAddGroup->text(), "新增");
    EXPECT_TRUE(dlg.lvAddGroup->isEnabled());
}

// Only the last eight digits are counted. G100000000 ends in 00000000, so the next code is
// G000000001, which the first row already holds; the add must fail without replacing that row.
TEST_F(GroupUnitTest, AWrappedCodeThatIsStillInUseIsRefused) {
    insert("團報單位清單", {{"unitcode", "G000000001"}, {"unitname", "臨海工會"}});
    insert("團報單位清單", {{"unitcode", "G100000000"}, {"unitname", "港都商會"}});
    classgroup::frmAddGroupUnit dlg;
    add(dlg, "新港漁會");
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, "團報單位代碼「G000000001」已被使用，無法新增團報單位！");
    EXPECT_EQ(prompts.last().icon, ui::Icon::Critical);
    EXPECT_EQ(storedName("G000000001"), "臨海工會");
    EXPECT_EQ(core::DBConn().scalar("SELECT count(*) FROM 團報單位清單").toLongLong(), 2);
    EXPECT_EQ(dlg.lvAddGroup->topLevelItemCount(), 2);
    // The typed name stays in the box after the refusal, while a successful add empties it.
    EXPECT_EQ(dlg.txtAddGroupName->text(), "新港漁會");
}

}  // namespace
