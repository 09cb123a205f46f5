// The special identities dialog, driven through its widgets on a fresh data file, and the
// main window's combo refilled after it closes.
#include "WeakIdRows.h"
#include "admin/frmWeakIDEdit.h"
#include "app/Panels.h"
#include "core/mainwindow/frmAccountMain.h"
#include "platform/Error.h"
#include "platform/ui/Modal.h"
#include "support/Fixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

using namespace testing_support;
using admin::frmWeakIDEdit;
using weakidtest::storedRows;

// The two questions of a deletion, in the order they come. The deletion test compares them by
// position in prompts.boxes, so a change of wording or of order in the dialog shows up there.
const QString DeleteFirst = QStringLiteral("您確定要刪除此筆選取之資料？");
const QString DeleteSecond = QStringLiteral("您真的要刪除此筆選取之資料（資料一經刪除即無法回復）？");
// The code is checked before the name: with both boxes empty this message comes alone.
const QString CodeMissing = QStringLiteral("您忘了輸入的職代碼了，請修改後再試一次");
const QString NameMissing = QStringLiteral("您忘了輸入的特定對象身分別名稱哦，請修改後再試一次");

// Every test gets a dialog of its own, already shown, on its own data. The helpers read the dialog
// through its widgets, while storedRows() reads the table, so a test can tell what is displayed
// from what was really saved.
class WeakIdTest : public DataFileTest {
protected:
    // The base goes first so that the data file is open when the dialog is built: the first test
    // finds the list filled without having called ShowData().
    void SetUp() override {
        DataFileTest::SetUp();
        dlg = std::make_unique<frmWeakIDEdit>();
        // doubleClick() asks the list for an item's rectangle and sends mouse events to that spot,
        // which needs a visible, laid-out view.
        dlg->show();
        code = child<QLineEdit>(dlg.get(), QStringLiteral("txtWeakID"));
        name = child<QLineEdit>(dlg.get(), QStringLiteral("txtWeakName"));
        list = child<QTreeWidget>(dlg.get(), QStringLiteral("lvListPRF"));
        // The button names carry their index in parentheses, so i = 1 looks up "cmdEdit(1)".
        for (int i = 0; i < 3; ++i)
            cmdEdit[size_t(i)] = child<QPushButton>(dlg.get(), QStringLiteral("cmdEdit(%1)").arg(i));
    }
    // The reverse of SetUp(): the dialog goes while the data file is still there. The widget
    // pointers below belong to it and dangle from here on.
    void TearDown() override {
        dlg.reset();
        DataFileTest::TearDown();
    }
    // Joins the two columns as code|name, for instance "2|中低收入戶", the form in which storedRows()
    // gives the table. Comparing the two lists therefore checks content and order at once.
    QStringList listed() const {
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(0) + QLatin1Char('|') + list->topLevelItem(i)->text(1);
        return rows;
    }
    // Puts the dialog in edit mode for the row with this code, by mouse as a user does. A failed
    // ASSERT leaves only this helper, and the calling test runs on.
    void doubleClick(const QString& c) {
        QTreeWidgetItem* item = nullptr;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == c)
                item = list->topLevelItem(i);
        ASSERT_NE(item, nullptr);
        // visualItemRect() answers in viewport coordinates, which is why both events go to
        // list->viewport() and not to the list.
        const QPoint p = list->visualItemRect(item).center();
        // The click has to come first: the view takes a double click as one only on the item
        // pressed before it, and otherwise treats it as a simple press.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, p);
    }
    // Add mode shows in the caption of the first button, in the other two being off and in an open
    // code box. Both entries must be empty as well, so this also proves that the last entry was
    // cleared.
    void expectAddMode() {
        EXPECT_EQ(cmdEdit[0]->text(), QStringLiteral("新增資料"));
        EXPECT_FALSE(cmdEdit[1]->isEnabled());
        EXPECT_FALSE(cmdEdit[2]->isEnabled());
        EXPECT_TRUE(code->isEnabled());
        EXPECT_TRUE(code->text().isEmpty());
        EXPECT_TRUE(name->text().isEmpty());
    }
    // The code box is locked here because the code is the key of the row being edited. The name is
    // left to the caller: after a refused save it holds the typed text and not the stored one.
    void expectEditMode(const QString& c) {
        EXPECT_EQ(cmdEdit[0]->text(), QStringLiteral("回存修改資料"));
        EXPECT_TRUE(cmdEdit[1]->isEnabled());
        EXPECT_TRUE(cmdEdit[2]->isEnabled());
        EXPECT_FALSE(code->isEnabled());
        EXPECT_EQ(code->text(), c);
    }

    // Owns the dialog and, through it, the widgets the pointers below refer to; they are valid
    // only between SetUp() and TearDown().
    std::unique_ptr<frmWeakIDEdit> dlg;
    QLineEdit* code = nullptr;
    QLineEdit* name = nullptr;
    QTreeWidget* list = nullptr;
    std::array<QPushButton*, 3> cmdEdit{};
};

TEST_F(WeakIdTest, TheListShowsTheTableInCodeOrderAndTheDialogStartsInAddMode) {
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("特定對象身份別代碼維護"));
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("特定對象身份代碼"));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("特定對象身份別名稱"));
    EXPECT_EQ(listed(), storedRows());
    // Guards the comparison above, which two empty lists would pass too. Other tests count from
    // these five rows.
    EXPECT_EQ(listed().size(), 5);
    expectAddMode();
}

TEST_F(WeakIdTest, AddingAFiveCharacterCodeTrimsAndListsItWhole) {
    typeText(code, QStringLiteral("9ABCDE"));  // the box takes five characters
    EXPECT_EQ(code->text(), QStringLiteral("9ABCD"));
    // The blanks around the name are typed on purpose; the stored row below has none.
    typeText(name, QStringLiteral(" 新住民子女 "));
    click(cmdEdit[0]);
    // A successful save says nothing, so any box here would be a refusal.
    EXPECT_TRUE(prompts.boxes.isEmpty());
    EXPECT_TRUE(storedRows().contains(QStringLiteral("9ABCD|新住民子女")));
    EXPECT_EQ(listed(), storedRows());
    expectAddMode();
    // This time the code has the blanks: " 6 " fits the five-character box as it is and must be
    // stored as "6".
    code->setText(QStringLiteral(" 6 "));
    name->setText(QStringLiteral("其他"));
    click(cmdEdit[0]);
    EXPECT_TRUE(storedRows().contains(QStringLiteral("6|其他")));
}

TEST_F(WeakIdTest, AFailedCheckShowsOnlyTheFirstMessageAndKeepsEntryAndMode) {
    struct Case {
        const char* what;
        QString code, name, message;
    };
    // In the first case both entries are wrong, which shows that the code's message comes first
    // and suppresses the name's. The other two have one wrong entry each, made of blanks only, so
    // blanks count as nothing entered.
    const std::vector<Case> cases = {
        {"both empty", {}, {}, CodeMissing},
        {"blank code", QStringLiteral("  "), QStringLiteral("某名稱"), CodeMissing},
        {"blank name", QStringLiteral("7"), QStringLiteral("   "), NameMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        code->setText(c.code);
        name->setText(c.name);
        // The cases share one dialog, so the boxes of the pass before must not be counted again.
        prompts.clear();
        click(cmdEdit[0]);
        ASSERT_EQ(prompts.boxes.size(), 1);
        EXPECT_EQ(prompts.last().text, c.message);
        EXPECT_EQ(prompts.last().title, QStringLiteral("錯誤...."));
        EXPECT_EQ(prompts.last().icon, ui::Icon::Warning);
        // Compared with its blanks: "  " is still two blanks, so the check trims a copy and leaves
        // the box alone.
        EXPECT_EQ(code->text(), c.code);
        EXPECT_EQ(name->text(), c.name);
        EXPECT_EQ(cmdEdit[0]->text(), QStringLiteral("新增資料"));
        EXPECT_EQ(storedRows().size(), 5);
    }
    // In edit mode a blank name keeps the dialog editing the row.
    doubleClick(QStringLiteral("3"));
    // The mode must survive a refusal here too. Falling back to add mode would unlock the code and
    // turn the next save into an insert.
    name->setText(QStringLiteral(" "));
    prompts.clear();
    click(cmdEdit[0]);
    EXPECT_EQ(prompts.messages(), QStringList{NameMissing});
    expectEditMode(QStringLiteral("3"));
    EXPECT_EQ(name->text(), QStringLiteral(" "));
    EXPECT_TRUE(storedRows().contains(QStringLiteral("3|身心障礙者")));
}

TEST_F(WeakIdTest, EditingChangesOnlyTheName) {
    doubleClick(QStringLiteral("2"));
    expectEditMode(QStringLiteral("2"));
    EXPECT_EQ(name->text(), QStringLiteral("中低收入戶"));
    typeText(code, QStringLiteral("8"));  // the code box is disabled
    EXPECT_EQ(code->text(), QStringLiteral("2"));
    name->setText(QStringLiteral("中低收入戶學生"));
    click(cmdEdit[0]);
    EXPECT_TRUE(prompts.boxes.isEmpty());
    EXPECT_TRUE(storedRows().contains(QStringLiteral("2|中低收入戶學生")));
    // Still five rows: the save updated row 2 and did not add a second one.
    EXPECT_EQ(storedRows().size(), 5);
    EXPECT_EQ(listed(), storedRows());
    expectAddMode();

    // 放棄修改 returns to add mode and writes nothing.
    doubleClick(QStringLiteral("4"));
    // The name is changed before the edit is abandoned, so an accidental save would show in row 4.
    name->setText(QStringLiteral("不存"));
    click(cmdEdit[1]);
    expectAddMode();
    EXPECT_TRUE(storedRows().contains(QStringLiteral("4|原住民")));
}

TEST_F(WeakIdTest, DeletingAsksTwiceAndAnyAnswerResetsTheDialog) {
    struct Case {
        const char* what;
        std::vector<ui::Answer> answers;
        qsizetype questions;
        bool deleted;
    };
    // The order matters, as the cases share one table: row 5 has to survive the first two so that
    // the last can delete it.
    const std::vector<Case> cases = {
        {"No to the first", {ui::Answer::No}, 1, false},
        {"Yes, then No", {ui::Answer::Yes, ui::Answer::No}, 2, false},
        {"Yes twice", {ui::Answer::Yes, ui::Answer::Yes}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed in every pass, since any answer puts the dialog back in add mode, where the
        // delete button is off.
        doubleClick(QStringLiteral("5"));
        prompts.clear();
        // The answers are queued before the click because both questions are asked and answered
        // while click() runs.
        for (ui::Answer a : c.answers)
            prompts.answer(a);
        click(cmdEdit[2]);
        // An ASSERT, because the lines below index the boxes by position.
        ASSERT_EQ(prompts.boxes.size(), c.questions);
        EXPECT_EQ(prompts.boxes[0].text, DeleteFirst);
        if (c.questions == 2) {
            EXPECT_EQ(prompts.boxes[1].text, DeleteSecond);
        }
        for (const ui::Box& b : prompts.boxes) {
            EXPECT_EQ(b.title, QStringLiteral("確認........"));
            EXPECT_EQ(b.icon, ui::Icon::Question);
            EXPECT_EQ(b.buttons, ui::Buttons::YesNo);
        }
        expectAddMode();
        EXPECT_EQ(storedRows().contains(QStringLiteral("5|特殊境遇家庭")), !c.deleted);
        EXPECT_EQ(listed(), storedRows());
    }
}

// Only the number of boxes is checked here, with the effect on entry and table; the wording has
// its own test further down.
TEST_F(WeakIdTest, AnExistingCodeIsReportedAndTheEntryStays) {
    code->setText(QStringLiteral("1"));
    name->setText(QStringLiteral("重複"));
    click(cmdEdit[0]);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(code->text(), QStringLiteral("1"));
    EXPECT_EQ(name->text(), QStringLiteral("重複"));
    EXPECT_TRUE(storedRows().contains(QStringLiteral("1|低收入戶")));
    EXPECT_EQ(storedRows().size(), 5);
}

TEST_F(WeakIdTest, ARowDeletedMeanwhileIsReportedOnSave) {
    doubleClick(QStringLiteral("4"));
    // Goes past the dialog, so its list and its edit mode still hold a row the table no longer
    // has.
    core::DBConn().execute(QStringLiteral("delete from 特定對象身份別 where WEAKID='4'"));
    name->setText(QStringLiteral("新名稱"));
    click(cmdEdit[0]);
    ASSERT_EQ(prompts.boxes.size(), 1);
    expectEditMode(QStringLiteral("4"));
    // The save must not bring the deleted row back under the new name.
    EXPECT_FALSE(storedRows().contains(QStringLiteral("4|新名稱")));
}

// The refusals the dialog can foresee are said in its own words before any statement runs: a
// trigger that would stop any write shows that none was tried.
TEST_F(WeakIdTest, ForeseenRefusalsAreOurSentencesSaidBeforeAnythingIsWritten) {
    // Added before the triggers exist, because the first of them would stop this insert as well.
    core::DBConn().execute(QStringLiteral("insert into 特定對象身份別 values ('A', '甲類')"));
    dlg->ShowData();
    // Should the dialog try a write, the trigger's own text would turn up in the box instead of
    // the expected refusal. Deletes have no trigger, so the third case can still remove its row.
    core::DBConn().execute(
        QStringLiteral("create trigger 不得寫入 before insert on 特定對象身份別 "
                       "begin select raise(abort, '寫入被執行'); end"));
    core::DBConn().execute(
        QStringLiteral("create trigger 不得改寫 before update on 特定對象身份別 "
                       "begin select raise(abort, '改寫被執行'); end"));
    struct Case {
        const char* what;
        QString code;
        bool edit;  // rename the row after it was deleted behind the dialog
        QString refusal;
    } cases[] = {
        {"a code the table holds", QStringLiteral(" 1 "), false,
         QStringLiteral("特定對象身份代碼「1」已經存在，請修改後再試一次")},
        {"the same key in the other letter case", QStringLiteral("a"), false,
         QStringLiteral("特定對象身份代碼「a」已經存在，請修改後再試一次")},
        {"a row deleted meanwhile", QStringLiteral("4"), true,
         QStringLiteral("找不到特定對象身份代碼「4」的資料，可能已被刪除，未存入任何資料")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.edit) {
            doubleClick(c.code);
            core::DBConn().execute(QStringLiteral("delete from 特定對象身份別 where WEAKID = ?"), {c.code});
        } else {
            code->setText(c.code);
        }
        name->setText(QStringLiteral("新名稱"));
        // Taken after the third case's delete, so a difference later on can only come from the
        // save.
        const QStringList before = storedRows();
        prompts.clear();
        click(cmdEdit[0]);
        ASSERT_EQ(prompts.boxes.size(), 1);
        EXPECT_EQ(prompts.last().text, c.refusal);
        // An empty title and no icon set these refusals apart from the entry checks, which come
        // with a title and a warning icon.
        EXPECT_EQ(prompts.last().title, QString());
        EXPECT_EQ(prompts.last().icon, ui::Icon::None);
        EXPECT_EQ(storedRows(), before);
        // In the first case the message names the trimmed "1" while the box keeps " 1 ".
        EXPECT_EQ(code->text(), c.code);
        EXPECT_EQ(name->text(), QStringLiteral("新名稱"));
        if (c.edit)
            expectEditMode(c.code);
    }
}

TEST_F(WeakIdTest, AnUnforeseenFailureFollowsOurSentenceAndKeepsTheEntry) {
    // Makes the insert fail with a text the dialog can't foresee. Reading still works, so its own
    // checks pass and the failure comes from the statement itself.
    core::DBConn().execute(
        QStringLiteral("create trigger 磁碟已滿 before insert on 特定對象身份別 "
                       "begin select raise(abort, 'database or disk is full'); end"));
    code->setText(QStringLiteral("8"));
    name->setText(QStringLiteral("新類別"));
    click(cmdEdit[0]);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, QStringLiteral("特定對象身份別資料未能存入！\ndatabase or disk is full"));
    EXPECT_EQ(prompts.last().icon, ui::Icon::None);
    EXPECT_EQ(code->text(), QStringLiteral("8"));
    EXPECT_EQ(name->text(), QStringLiteral("新類別"));
    EXPECT_EQ(storedRows().size(), 5);
}

TEST_F(WeakIdTest, ADoubleClickOnAnEmptyListDoesNothing) {
    core::DBConn().execute(QStringLiteral("delete from 特定對象身份別"));
    // The list was filled before the delete and has to be read again to become empty.
    dlg->ShowData();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    // A double click on empty space reaches no item, so the handler is also called directly to
    // test what it does without a current row.
    dlg->lvListPRF_DblClick();
    expectAddMode();
    EXPECT_TRUE(prompts.boxes.isEmpty());
}

// From the main window: the menu item opens the dialog, and the special-identity combo of
// the individual panel shows the new identity afterwards.
class WeakIdMenuTest : public DataFileTest {};

TEST_F(WeakIdMenuTest, TheMenuOpensTheDialogAndTheWindowRefillsItsCombo) {
    storeSettings();
    addStudent(QStringLiteral("A123456789"), QStringLiteral("王小明"));
    QStringList shown;
    // Runs in place of the dialog's modal loop, while item->trigger() is still busy: it fills in
    // the entry, saves it and returns, upon which the window goes on as if the user had closed the
    // dialog.
    ui::setModalRunner([&shown](QDialog& d) {
        shown << d.objectName();
        d.findChild<QLineEdit*>(QStringLiteral("txtWeakID"))->setText(QStringLiteral("7"));
        d.findChild<QLineEdit*>(QStringLiteral("txtWeakName"))->setText(QStringLiteral("新住民"));
        d.findChild<QPushButton*>(QStringLiteral("cmdEdit(0)"))->click();
    });
    auto* window = new core::frmAccountMain;
    app::plugPanels(*window);
    window->load();
    QAction* item = window->menuItem(QStringLiteral("menuWeakEdit"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmWeakIDEdit")});
    auto* special = window->findChild<QComboBox*>(QStringLiteral("cmbSpecial"));
    ASSERT_NE(special, nullptr);
    // The combo shows code and name without a separator: "7" and "新住民" make "7新住民".
    EXPECT_GE(special->findText(QStringLiteral("7新住民")), 0);
    delete window;
}

}  // namespace
