// The trades and fees dialog, driven through its widgets on a fresh data file.
#include "admin/frmPRFSet.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

using namespace testing_support;
using admin::frmPRFSet;

const QString ExistsQuestion = QStringLiteral("您所輸入的職類已存在，是不確定要修改資料");
const QString DeleteFirst = QStringLiteral("您確定要刪除此筆選取之資料？");
const QString DeleteSecond = QStringLiteral("您真的要刪除此筆選取之資料（資料一經刪除即無法回復）？");

// Holds the open dialog and its widgets, found by object name, so that each test works as a user
// would and then compares three things: the widgets, the recorded prompts and the rows of 在校生報檢職類.
class TradesTest : public DataFileTest {
protected:
    void SetUp() override {
        // The data file has to be in place before the dialog is built, since the dialog lists its
        // trades from it.
        DataFileTest::SetUp();
        dlg = std::make_unique<frmPRFSet>();
        dlg->show();
        code = child<QLineEdit>(dlg.get(), QStringLiteral("txtPRF"));
        name = child<QLineEdit>(dlg.get(), QStringLiteral("txtPRFName"));
        fee = child<QLineEdit>(dlg.get(), QStringLiteral("txtPRFMoney"));
        lastYear = child<QLineEdit>(dlg.get(), QStringLiteral("txtLastYear"));
        separate = child<QCheckBox>(dlg.get(), QStringLiteral("chkPRFMoney"));
        free0 = child<QCheckBox>(dlg.get(), QStringLiteral("chkFree(0)"));
        free1 = child<QCheckBox>(dlg.get(), QStringLiteral("chkFree(1)"));
        list = child<QTreeWidget>(dlg.get(), QStringLiteral("lvListPRF"));
        // The buttons by index: 0 adds or saves, 1 gives up the edit, 2 deletes, 3 prints.
        for (int i = 0; i < 4; ++i)
            cmdEdit[size_t(i)] = child<QPushButton>(dlg.get(), QStringLiteral("cmdEdit(%1)").arg(i));
    }
    void TearDown() override {
        // The dialog goes before the data file it works on. The widget pointers are dead from here
        // on.
        dlg.reset();
        DataFileTest::TearDown();
    }

    // Finds a trade by the code in column 0, or gives nullptr. The item belongs to the list, which
    // changes with saves and deletes, so tests look a row up again instead of keeping the pointer.
    QTreeWidgetItem* row(const QString& c) const {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == c)
                return list->topLevelItem(i);
        return nullptr;
    }
    void doubleClick(const QString& c) {
        QTreeWidgetItem* item = row(c);
        // This leaves only the helper; the calling test goes on and fails at its own checks.
        ASSERT_NE(item, nullptr);
        // The click lands on a point of the viewport, so the row must first be scrolled into view.
        list->scrollToItem(item);
        const QPoint p = list->visualItemRect(item).center();
        // A real double click begins with a single click, which also selects the row.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, p);
    }
    // Reads one column straight from the table, past the dialog. A column name cannot be a bound
    // parameter, so it is put into the statement in quotes; the code is bound.
    QVariant stored(const QString& c, const char* column) {
        return core::DBConn().scalar(
            QStringLiteral("select \"%1\" from 在校生報檢職類 where 職類代碼 = ?").arg(QString::fromUtf8(column)), {c});
    }
    // Tells whether the row is there at all, which a null from stored() would not settle.
    bool exists(const QString& c) {
        return !core::DBConn().query(QStringLiteral("select 1 from 在校生報檢職類 where 職類代碼 = ?"), {c}).eof();
    }
    // The mode shows in the caption of button 0 and in which buttons are enabled. The code box's
    // text is not checked here, so tests that expect it empty say so themselves.
    void expectAddMode() {
        EXPECT_EQ(cmdEdit[0]->text(), QStringLiteral("新增資料"));
        EXPECT_FALSE(cmdEdit[1]->isEnabled());
        EXPECT_FALSE(cmdEdit[2]->isEnabled());
        EXPECT_TRUE(code->isEnabled());
        EXPECT_TRUE(name->text().isEmpty());
        EXPECT_TRUE(fee->text().isEmpty());
        EXPECT_TRUE(fee->isEnabled());
        EXPECT_FALSE(separate->isChecked());
        EXPECT_FALSE(free0->isChecked());
        EXPECT_FALSE(free1->isChecked());
    }
    void expectEditMode() {
        EXPECT_EQ(cmdEdit[0]->text(), QStringLiteral("回存修改資料"));
        EXPECT_TRUE(cmdEdit[1]->isEnabled());
        EXPECT_TRUE(cmdEdit[2]->isEnabled());
        // With the code box locked, a save goes back to the trade that was loaded.
        EXPECT_FALSE(code->isEnabled());
    }

    // Owns the dialog; the plain pointers below are its children and are never deleted here.
    std::unique_ptr<frmPRFSet> dlg;
    QLineEdit *code = nullptr, *name = nullptr, *fee = nullptr, *lastYear = nullptr;
    QCheckBox *separate = nullptr, *free0 = nullptr, *free1 = nullptr;
    QTreeWidget* list = nullptr;
    std::array<QPushButton*, 4> cmdEdit{};
};

TEST_F(TradesTest, LoadListsTheTradesInCodeOrderInAddMode) {
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("年度梯次術科職類設定"));
    ASSERT_EQ(list->topLevelItemCount(),
              core::DBConn().scalar(QStringLiteral("select count(*) from 在校生報檢職類")).toInt());
    // With too few rows the order check below would prove little.
    ASSERT_GT(list->topLevelItemCount(), 3);
    // Codes are compared as text, and the strict comparison also rules out a code listed twice.
    for (int i = 1; i < list->topLevelItemCount(); ++i)
        EXPECT_LT(list->topLevelItem(i - 1)->text(0), list->topLevelItem(i)->text(0));
    QStringList headers;
    for (int c = 0; c < list->columnCount(); ++c)
        headers << list->headerItem()->text(c);
    EXPECT_EQ(headers,
              (QStringList{QStringLiteral("職類代碼"), QStringLiteral("職類名稱"), QStringLiteral("術科測試費"),
                           QStringLiteral("報檢限制"), QStringLiteral("停辦年度"), QStringLiteral("術科費用另計")}));
    QTreeWidgetItem* r = row(QStringLiteral("01300"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->text(2), QStringLiteral("1690"));
    EXPECT_EQ(r->text(5), QStringLiteral("N"));
    // A trade without a fee shows an empty cell, not 0.
    EXPECT_TRUE(row(QStringLiteral("00400"))->text(2).isEmpty());
    EXPECT_EQ(row(QStringLiteral("09606"))->text(3), QStringLiteral("免術"));
    expectAddMode();
}

TEST_F(TradesTest, CodeBoxTakesOnlyDigitsAndBackspaceUpToFive) {
    // Of the nine characters typed only the digits 1, 2 and 3 get through.
    typeText(code, QStringLiteral("1a-2 B.3中"));
    EXPECT_EQ(code->text(), QStringLiteral("123"));
    pressKey(code, Qt::Key_Backspace);
    EXPECT_EQ(code->text(), QStringLiteral("12"));
    // Two digits are already there, so 987 fits and 65 is dropped.
    typeText(code, QStringLiteral("98765"));
    EXPECT_EQ(code->text(), QStringLiteral("12987"));
    // Keys that type nothing still move the cursor.
    pressKey(code, Qt::Key_Home);
    pressKey(code, Qt::Key_Delete);
    EXPECT_EQ(code->text(), QStringLiteral("2987"));
    // Delete as an X11 keyboard sends it, with the text U+007F.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
    // The event carries a text that is neither a digit nor a backspace, yet it has to act as a
    // key: 2987 loses the 2 at the cursor.
    QApplication::sendEvent(code, &del);
    EXPECT_EQ(code->text(), QStringLiteral("987"));
}

TEST_F(TradesTest, AddWritesEveryColumnAndReturnsToEmptyBoxes) {
    // The code goes in first, because every keystroke in its box clears the others.
    typeText(code, QStringLiteral("12345"));
    typeText(name, QStringLiteral("測試職類"));
    // The fee is stored as the number the text begins with, blanks skipped: 1500.
    typeText(fee, QStringLiteral(" 1 500元"));
    free0->click();
    typeText(lastYear, QStringLiteral(" 116 "));
    click(cmdEdit[0]);
    EXPECT_TRUE(prompts.boxes.isEmpty()) << prompts.texts().join('|').toStdString();
    EXPECT_EQ(stored(QStringLiteral("12345"), "職類名稱").toString(), QStringLiteral("測試職類"));
    EXPECT_EQ(stored(QStringLiteral("12345"), "術科費用").toLongLong(), 1500);
    EXPECT_EQ(stored(QStringLiteral("12345"), "檢定限制").toString(), QStringLiteral("免學"));
    // The year is stored without the blanks around it.
    EXPECT_EQ(stored(QStringLiteral("12345"), "停辦年度").toString(), QStringLiteral("116"));
    EXPECT_EQ(stored(QStringLiteral("12345"), "術科費用另計").toString(), QStringLiteral("N"));
    ASSERT_NE(row(QStringLiteral("12345")), nullptr);
    EXPECT_EQ(row(QStringLiteral("12345"))->text(2), QStringLiteral("1500"));
    // expectAddMode leaves the code box out, so it is checked here.
    EXPECT_TRUE(code->text().isEmpty());
    expectAddMode();
}

TEST_F(TradesTest, EntryChecksInOrderLeaveTheEntriesUntouched) {
    struct Case {
        const char* code;
        const char* name;
        const char* fee;
        bool separate;
        const char* message;
    };
    // The second case lacks everything and still gets only the message about the code: the checks
    // run code, name, fee, and stop at the first that fails. Blanks alone count as nothing
    // entered.
    const Case cases[] = {
        {"1234", "名稱", "100", false, "您所輸入的職類代碼小於5位數，請修改後再試一次"},
        {"", "", "", false, "您所輸入的職類代碼小於5位數，請修改後再試一次"},
        {"12345", "  ", "100", false, "您忘了輸入的職類名稱哦，請修改後再試一次"},
        {"12345", "名稱", "   ", false, "您忘了輸入術科金額，請修改後再試一次"},
    };
    for (const Case& c : cases) {
        code->clear();
        typeText(code, QString::fromUtf8(c.code));
        // Name and fee are set after the code, since typing the code would empty them.
        name->setText(QString::fromUtf8(c.name));
        fee->setText(QString::fromUtf8(c.fee));
        prompts.clear();
        click(cmdEdit[0]);
        ASSERT_EQ(prompts.boxes.size(), 1) << c.message;
        EXPECT_EQ(prompts.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(prompts.last().title, QStringLiteral("錯誤...."));
        EXPECT_EQ(prompts.last().icon, ui::Icon::Warning);
        // The entries stay as they were, blanks included, so the user can correct them.
        EXPECT_EQ(name->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(fee->text(), QString::fromUtf8(c.fee));
    }
    EXPECT_FALSE(exists(QStringLiteral("12345")));
    // A fee that is charged separately needs no amount.
    code->clear();
    typeText(code, QStringLiteral("12345"));
    name->setText(QStringLiteral("名稱"));
    separate->click();
    prompts.clear();
    click(cmdEdit[0]);
    EXPECT_TRUE(prompts.boxes.isEmpty());
    // The missing amount is stored as null, which keeps it apart from a fee of 0.
    EXPECT_TRUE(stored(QStringLiteral("12345"), "術科費用").isNull());
    EXPECT_EQ(stored(QStringLiteral("12345"), "術科費用另計").toString(), QStringLiteral("Y"));
    EXPECT_TRUE(row(QStringLiteral("12345"))->text(2).isEmpty());
}

TEST_F(TradesTest, TypingAnExistingCodeAsksAtTheFifthDigit) {
    typeText(name, QStringLiteral("未完成"));
    typeText(code, QStringLiteral("0"));
    EXPECT_TRUE(name->text().isEmpty());  // each keystroke clears the other boxes
    typeText(code, QStringLiteral("130"));
    // Four digits, 0130, are not yet a full code, so nothing is asked.
    EXPECT_TRUE(prompts.boxes.isEmpty());
    // The answer is queued before the last digit, because the question comes up while that key is
    // being handled.
    prompts.answer(ui::Answer::Yes);
    typeText(code, QStringLiteral("0"));
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, ExistsQuestion);
    EXPECT_EQ(prompts.last().title, QStringLiteral("詢問..."));
    EXPECT_EQ(prompts.last().buttons, ui::Buttons::YesNo);
    expectEditMode();
    EXPECT_EQ(name->text(), QStringLiteral("冷凍空調裝修"));
    EXPECT_EQ(fee->text(), QStringLiteral("1690"));
    // The list moves to the trade as if it had been picked there.
    EXPECT_EQ(list->currentItem(), row(QStringLiteral("01300")));

    // No empties the code box and stays in add mode.
    click(cmdEdit[1]);
    prompts.answer(ui::Answer::No);
    typeText(code, QStringLiteral("01300"));
    EXPECT_TRUE(code->text().isEmpty());
    expectAddMode();
}

TEST_F(TradesTest, DoubleClickEditsAndSaveRewritesTheRow) {
    doubleClick(QStringLiteral("12000"));
    EXPECT_TRUE(prompts.boxes.isEmpty());
    expectEditMode();
    EXPECT_EQ(code->text(), QStringLiteral("12000"));
    EXPECT_EQ(name->text(), QStringLiteral("數位電子"));
    // The trade starts with 免學 alone, so ticking the second box below makes it 免學免術.
    EXPECT_TRUE(free0->isChecked());
    EXPECT_FALSE(free1->isChecked());
    fee->setText(QStringLiteral("1300"));
    free1->click();
    // A year of blanks is stored as null, not as an empty text.
    lastYear->setText(QStringLiteral("   "));
    click(cmdEdit[0]);
    EXPECT_TRUE(prompts.boxes.isEmpty()) << prompts.texts().join('|').toStdString();
    EXPECT_EQ(stored(QStringLiteral("12000"), "術科費用").toLongLong(), 1300);
    EXPECT_EQ(stored(QStringLiteral("12000"), "檢定限制").toString(), QStringLiteral("免學免術"));
    EXPECT_TRUE(stored(QStringLiteral("12000"), "停辦年度").isNull());
    expectAddMode();
    // A row with "免學免術" ticks both boxes.
    doubleClick(QStringLiteral("12000"));
    EXPECT_TRUE(free0->isChecked());
    EXPECT_TRUE(free1->isChecked());
    EXPECT_EQ(row(QStringLiteral("12000"))->text(3), QStringLiteral("免學免術"));
    // 放棄修改 writes nothing.
    fee->setText(QStringLiteral("9"));
    click(cmdEdit[1]);
    // Still the 1300 of the save before, not the 9 in the box.
    EXPECT_EQ(stored(QStringLiteral("12000"), "術科費用").toLongLong(), 1300);
    expectAddMode();
}

TEST_F(TradesTest, UntickingTheSeparateFeeWritesNAndKeepsTheFee) {
    // This trade starts out charged separately, so its fee box is empty and locked.
    doubleClick(QStringLiteral("17000"));
    EXPECT_TRUE(separate->isChecked());
    EXPECT_FALSE(fee->isEnabled());
    EXPECT_TRUE(fee->text().isEmpty());
    // Unticking unlocks the fee box, and the save then needs an amount in it.
    separate->click();
    EXPECT_TRUE(fee->isEnabled());
    fee->setText(QStringLiteral("800"));
    click(cmdEdit[0]);
    EXPECT_EQ(stored(QStringLiteral("17000"), "術科費用另計").toString(), QStringLiteral("N"));
    EXPECT_EQ(stored(QStringLiteral("17000"), "術科費用").toLongLong(), 800);
    // The next load finds the box clear, and the next save keeps the fee.
    doubleClick(QStringLiteral("17000"));
    EXPECT_FALSE(separate->isChecked());
    EXPECT_EQ(fee->text(), QStringLiteral("800"));
    click(cmdEdit[0]);
    EXPECT_EQ(stored(QStringLiteral("17000"), "術科費用").toLongLong(), 800);
    // Ticking it again empties the fee.
    doubleClick(QStringLiteral("17000"));
    separate->click();
    // The box is emptied at the tick itself, before the save, which then writes null over the 800.
    EXPECT_TRUE(fee->text().isEmpty());
    EXPECT_FALSE(fee->isEnabled());
    click(cmdEdit[0]);
    EXPECT_TRUE(stored(QStringLiteral("17000"), "術科費用").isNull());
    EXPECT_EQ(stored(QStringLiteral("17000"), "術科費用另計").toString(), QStringLiteral("Y"));
}

TEST_F(TradesTest, DeleteAsksTwice) {
    doubleClick(QStringLiteral("07700"));
    // No to the first question changes nothing: the trade stays loaded for editing.
    prompts.answer(ui::Answer::No);
    click(cmdEdit[2]);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, DeleteFirst);
    EXPECT_EQ(prompts.last().title, QStringLiteral("確認........"));
    EXPECT_EQ(prompts.last().icon, ui::Icon::Question);
    EXPECT_TRUE(exists(QStringLiteral("07700")));
    expectEditMode();
    EXPECT_EQ(name->text(), QStringLiteral("中餐烹調"));

    prompts.clear();
    // Answers are used up in the order they are queued, one for each question.
    prompts.answer(ui::Answer::Yes).answer(ui::Answer::No);
    click(cmdEdit[2]);
    EXPECT_EQ(prompts.texts(), (QStringList{DeleteFirst, DeleteSecond}));
    EXPECT_TRUE(exists(QStringLiteral("07700")));
    // No to the second question also keeps the row, but unlike the first it empties the boxes and
    // returns to add mode.
    EXPECT_TRUE(code->text().isEmpty());
    expectAddMode();

    doubleClick(QStringLiteral("07700"));
    prompts.answer(ui::Answer::Yes).answer(ui::Answer::Yes);
    click(cmdEdit[2]);
    EXPECT_FALSE(exists(QStringLiteral("07700")));
    // The trade has to leave the list as well as the table.
    EXPECT_EQ(row(QStringLiteral("07700")), nullptr);
    expectAddMode();
}

TEST_F(TradesTest, AFailingSaveIsReported) {
    // The list no longer matches the table: the trade was deleted behind the dialog.
    doubleClick(QStringLiteral("01700"));
    core::DBConn().execute(QStringLiteral("delete from 在校生報檢職類 where 職類代碼 = '01700'"));
    // The save finds no row to change. It must say so, name the code, put no row back and stay in
    // edit mode.
    click(cmdEdit[0]);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().first().contains(QStringLiteral("01700")));
    EXPECT_FALSE(exists(QStringLiteral("01700")));
    expectEditMode();
    // And a new code that another hand has just added.
    click(cmdEdit[1]);
    // The code is typed before the other row is inserted, so the clash first shows when the entry
    // is saved.
    typeText(code, QStringLiteral("55555"));
    core::DBConn().execute(QStringLiteral("insert into 在校生報檢職類 (職類代碼, 職類名稱) values ('55555', '別人')"));
    name->setText(QStringLiteral("我的"));
    fee->setText(QStringLiteral("1"));
    // The message of the first half is still recorded and would spoil the count below.
    prompts.clear();
    click(cmdEdit[0]);
    ASSERT_EQ(prompts.messages().size(), 1);
    // The row that was there first is kept, and the user's own entries stay in the boxes.
    EXPECT_EQ(stored(QStringLiteral("55555"), "職類名稱").toString(), QStringLiteral("別人"));
    EXPECT_EQ(name->text(), QStringLiteral("我的"));
}

// The refusals the dialog foresees are its own sentences, said before any statement writes (the
// triggers would stop any write that was tried); what nobody foresaw follows a sentence of ours.
TEST_F(TradesTest, RefusalsAreOurSentencesAndAnEngineFailureFollowsOne) {
    core::DBConn().execute(QStringLiteral("insert into 在校生報檢職類 (職類代碼, 職類名稱) values ('55555', '別人')"));
    // arg() fills both places of %1, so each trigger is named after the statement it stops.
    for (const char* when : {"insert", "update"})
        core::DBConn().execute(QStringLiteral("create trigger 不得%1 before %1 on 在校生報檢職類 "
                                              "begin select raise(abort, '寫入被執行'); end")
                                   .arg(QString::fromUtf8(when)));
    // The list still shows the table as it was before 55555 came: the code box asks nothing.
    typeText(code, QStringLiteral("55555"));
    name->setText(QStringLiteral("我的"));
    fee->setText(QStringLiteral("1"));
    prompts.clear();
    click(cmdEdit[0]);
    ASSERT_EQ(prompts.boxes.size(), 1);
    // Had the insert been tried, the trigger's text would show up here; the sentence alone means
    // that the code was looked up in the table first.
    EXPECT_EQ(prompts.last().text, QStringLiteral("職類代碼「55555」已存在，無法新增"));
    EXPECT_EQ(prompts.last().title, QString());
    EXPECT_EQ(prompts.last().icon, ui::Icon::None);
    EXPECT_EQ(stored(QStringLiteral("55555"), "職類名稱").toString(), QStringLiteral("別人"));

    code->clear();
    // This code is free, so the entry passes the checks and the insert runs into the trigger.
    typeText(code, QStringLiteral("66666"));
    name->setText(QStringLiteral("新職類"));
    fee->setText(QStringLiteral("1"));
    prompts.clear();
    click(cmdEdit[0]);
    ASSERT_EQ(prompts.boxes.size(), 1);
    // The dialog's own sentence comes first, then the engine's text on a new line.
    EXPECT_EQ(prompts.last().text, QStringLiteral("職類資料未能存入！\n寫入被執行"));
    EXPECT_EQ(prompts.last().icon, ui::Icon::None);
    EXPECT_FALSE(exists(QStringLiteral("66666")));
    EXPECT_EQ(name->text(), QStringLiteral("新職類"));
}

TEST_F(TradesTest, ACancelledPrinterDialogPrintsNothing) {
    // An empty answer stands for a printer dialog that was cancelled.
    prompts.answerPrinter(std::nullopt);
    typeText(name, QStringLiteral("留著"));
    click(cmdEdit[3]);
    // Comparing the whole list also shows that no other message was given.
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("您巳取消列印!")});
    EXPECT_EQ(name->text(), QStringLiteral("留著"));
}

TEST_F(TradesTest, TheReportListsEveryTrade) {
    storeSettings();
    const QString pdf = path(QStringLiteral("trades.pdf"));
    // The path given as the answer sends the report to a PDF file, whose text can be read back.
    prompts.answerPrinter(pdf);
    click(cmdEdit[3]);
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().join('|').toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("臨海高級工業職業學校"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("115年度在校生可報檢職類清單")));
    EXPECT_TRUE(text.contains(QStringLiteral("冷凍空調裝修")));
    // The report groups thousands, while the list shows the same fee as 1690.
    EXPECT_TRUE(text.contains(QStringLiteral("1,690")));
    // The total is compared with the rows in the list, so it holds for whatever trades the data
    // file has.
    EXPECT_TRUE(text.contains(QStringLiteral("共 %1 個職類").arg(list->topLevelItemCount())));
    // Searching line by line ties the name and 另計 to the trade's own code; in the whole text they
    // could come from other rows.
    const QStringList lines = text.split('\n');
    bool separateShown = false;
    for (const QString& l : lines)
        if (l.contains(QStringLiteral("17000")))
            separateShown = l.contains(QStringLiteral("美容")) && l.contains(QStringLiteral("另計"));
    EXPECT_TRUE(separateShown);
    EXPECT_FALSE(child<QWidget>(dlg.get(), QStringLiteral("picPrint"))->isVisible());
}

}  // namespace
