// The deletion of all registration data: the confirmation code, the typed confirmation, the
// question, what is emptied and what stays; and the menu item of the main window.
#include "admin/frmDelData.h"
#include "app/Panels.h"
#include "core/mainwindow/frmAccountMain.h"
#include "platform/ui/Modal.h"
#include "support/Fixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

namespace {

using namespace testing_support;
using admin::frmDelData;

const QString WrongCode = QStringLiteral("驗證碼錯誤，請重新輸入");
const QString Question = QStringLiteral("資料一經刪除即無法回復！\r\n確定要刪除資料？");
const QString Done = QStringLiteral("刪除完畢！");
const QString Refused = QStringLiteral("0O1lI");

// The tables the deletion must leave as they are.
const QStringList Kept = {QStringLiteral("學籍資料"),       QStringLiteral("在校生報檢職類"),
                          QStringLiteral("特定對象身份別"), QStringLiteral("團報單位清單"),
                          QStringLiteral("系統參數"),       QStringLiteral("學校代碼表"),
                          QStringLiteral("報檢總統計表")};

// The table name is pasted into the statement because SQL cannot bind an identifier. It must
// therefore come from the constants in this file, as it does in the calls below.
qint64 count(const QString& table) {
    return core::DBConn().scalar(QStringLiteral("select count(*) from %1").arg(table)).toLongLong();
}

// Starts each test with two bills, one archived bill and some rows in tables that must survive.
// The dialog is not opened by SetUp(): a test calls open() itself, and the menu test leaves that
// to the main window. Checks go by row counts alone, so a changed value in a surviving row would
// not be noticed.
class DelDataTest : public DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        storeSettings();
        addStudent(QStringLiteral("A123456789"), QStringLiteral("王小明"));
        insert(QStringLiteral("團報單位清單"), {{QStringLiteral("unitcode"), QStringLiteral("G000000001")},
                                                {QStringLiteral("unitname"), QStringLiteral("某公司")}});
        insert(QStringLiteral("報檢總統計表"), {{QStringLiteral("年度"), QStringLiteral("115")}});
        // Both bills carry an amount in SchoolCancelMoney, so the test that answers Yes also shows
        // that such an amount does not protect a bill.
        for (const char* cc : {"1000101226", "1000201226"})
            insert(QStringLiteral("報檢資料"), {{QStringLiteral("idno"), QStringLiteral("A123456789")},
                                                {QStringLiteral("cancelcode"), QString::fromLatin1(cc)},
                                                {QStringLiteral("SchoolCancelMoney"), 999}});
        // The archive needs a row of its own: with an empty table, a count of 0 after the deletion
        // would prove nothing, and the trigger in the failure test would have no row to fire on.
        insert(QStringLiteral("被刪除之報檢資料"), {{QStringLiteral("cancelcode"), QStringLiteral("1000301226")}});
        // The counts are taken last, after every insert above. A row added below this loop to one
        // of these tables would make expectOthersKept() fail.
        for (const QString& t : Kept)
            kept[t] = count(t);
    }
    // May be called more than once in a test. The assignment destroys the previous dialog and its
    // widgets with it, which is why all four pointers are fetched again.
    void open() {
        dlg = std::make_unique<frmDelData>();
        dlg->show();
        code = child<QLabel>(dlg.get(), QStringLiteral("lblChk"));
        typed = child<QLineEdit>(dlg.get(), QStringLiteral("txtPassword"));
        ok = child<QPushButton>(dlg.get(), QStringLiteral("cmdOK"));
        cancel = child<QPushButton>(dlg.get(), QStringLiteral("cmdCancel"));
    }
    void TearDown() override {
        // Destroys the dialog while the base fixture is still set up. Left to the destructor, it
        // would outlive DataFileTest::TearDown().
        dlg.reset();
        DataFileTest::TearDown();
    }
    void expectOthersKept() {
        for (const QString& t : Kept)
            EXPECT_EQ(count(t), kept[t]) << t.toStdString();
    }
    // The 2 and the 1 are the rows inserted by SetUp(); change them together.
    void expectNothingDeleted() {
        EXPECT_EQ(count(QStringLiteral("報檢資料")), 2);
        EXPECT_EQ(count(QStringLiteral("被刪除之報檢資料")), 1);
        expectOthersKept();
    }

    std::unique_ptr<frmDelData> dlg;
    // These four widgets belong to the dialog. The pointers hold until the next open() or
    // TearDown().
    QLabel* code = nullptr;
    QLineEdit* typed = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    // Row count of each table in Kept, as SetUp() left it.
    QMap<QString, qint64> kept;
};

TEST_F(DelDataTest, TheDialogShowsANewCodeAtEachOpening) {
    open();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("報檢資料刪除確認．．．"));
    const QString first = code->text();
    EXPECT_EQ(first.size(), 6);
    EXPECT_EQ(code->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(code->font().pointSize(), 12);
    EXPECT_EQ(code->palette().color(QPalette::Window), QColor(Qt::yellow));
    EXPECT_TRUE(ok->isDefault());
    QStringList codes{first};
    for (int i = 0; i < 4; ++i) {
        open();
        codes << code->text();
    }
    // A set drops duplicates, so its size equals that of the list, 5, only if no two openings gave
    // the same code.
    EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()).size(), codes.size());
}

TEST_F(DelDataTest, ACodeTypedWronglyIsRefusedAndTheDialogStaysWithTheSameCode) {
    open();
    const QString c = code->text();
    QString swapped;
    // Turns the case of each letter and leaves digits alone: "aB3dE7" would become "Ab3De7". Being
    // refused for this shows that the comparison heeds case.
    for (const QChar ch : c)
        swapped += ch.isUpper() ? ch.toLower() : ch.toUpper();
    // Changing the last character always gives another text: "234567" becomes "234562", and
    // "234562" becomes "234563".
    if (swapped == c)  // all digits: a changed digit instead
        swapped = c.left(5) + (c.at(5) == QLatin1Char('2') ? QLatin1Char('3') : QLatin1Char('2'));
    // Besides the altered code, a blank after or before it, no input and the first five characters
    // must each fail, so the comparison may neither trim nor accept a part.
    for (const QString& wrong : {swapped, c + QLatin1Char(' '), QStringLiteral(" ") + c, QString(), c.left(5)}) {
        SCOPED_TRACE(wrong.toStdString());
        typed->setText(wrong);
        // Forgets the box of the previous round, so that the size of 1 below counts this attempt
        // alone.
        prompts.clear();
        click(ok);
        ASSERT_EQ(prompts.boxes.size(), 1);
        EXPECT_EQ(prompts.last().text, WrongCode);
        EXPECT_EQ(prompts.last().icon, ui::Icon::Warning);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(code->text(), c);
        EXPECT_EQ(typed->text(), wrong);
        expectNothingDeleted();
    }
}

TEST_F(DelDataTest, NoToTheQuestionClosesTheDialogAndKeepsEverything) {
    open();
    typeText(typed, code->text());
    // The answer has to be queued before the key press, because the question comes up and is
    // answered while keyClick() is still running.
    prompts.answer(ui::Answer::No);
    QTest::keyClick(typed, Qt::Key_Return);  // Enter is 確定刪除
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, Question);
    EXPECT_EQ(prompts.last().icon, ui::Icon::Question);
    EXPECT_EQ(prompts.last().buttons, ui::Buttons::YesNo);
    EXPECT_TRUE(prompts.last().title.isEmpty());
    EXPECT_FALSE(dlg->isVisible());
    expectNothingDeleted();
}

TEST_F(DelDataTest, YesEmptiesTheBillsAndTheArchiveOnly) {
    open();
    typeText(typed, code->text());
    prompts.answer(ui::Answer::Yes);
    click(ok);
    // The whole list is compared, so the order counts too: the question first, the success message
    // after it, and nothing else.
    EXPECT_EQ(prompts.messages(), (QStringList{Question, Done}));
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(count(QStringLiteral("報檢資料")), 0);  // paid bills too
    EXPECT_EQ(count(QStringLiteral("被刪除之報檢資料")), 0);
    expectOthersKept();
}

TEST_F(DelDataTest, CancelAndEscCloseWithoutDeleting) {
    open();
    // The right code is typed before each way out, so it is the cancelling alone, and not a wrong
    // code, that prevents the deletion.
    typed->setText(code->text());
    click(cancel);
    EXPECT_FALSE(dlg->isVisible());
    open();
    typed->setText(code->text());
    QTest::keyClick(typed, Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    // No box has been cleared since the start, so this covers both the button and the Esc key.
    EXPECT_TRUE(prompts.boxes.isEmpty());
    expectNothingDeleted();
}

TEST_F(DelDataTest, AFailingArchiveDeleteIsReportedAndLeavesTheBillsInPlace) {
    // The trigger aborts the delete on the archive at its first row, with a text that can be
    // recognised in the message. The bills must then still be there, whichever of the two tables
    // is emptied first.
    core::DBConn().execute(
        QStringLiteral("create trigger 擋刪除 before delete on 被刪除之報檢資料 "
                       "begin select raise(abort, '封存資料無法刪除'); end"));
    open();
    typed->setText(code->text());
    prompts.answer(ui::Answer::Yes);
    click(ok);
    ASSERT_EQ(prompts.boxes.size(), 2);
    EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("封存資料無法刪除")));
    // The engine's words follow a sentence of ours.
    EXPECT_EQ(prompts.last().text, QStringLiteral("報檢資料未能刪除，所有資料均保持原狀！\n封存資料無法刪除"));
    EXPECT_FALSE(prompts.messages().contains(Done));
    expectNothingDeleted();
}

TEST_F(DelDataTest, TheMenuItemAsksFirstThenOpensTheDialog) {
    QStringList shown;
    // Takes the place of the wait for a user: the runner notes the dialog's name, copies the shown
    // code into the input and presses the button. The list therefore also tells whether a dialog
    // was run at all.
    ui::setModalRunner([&shown](QDialog& d) {
        shown << d.objectName();
        auto* c = d.findChild<QLabel*>(QStringLiteral("lblChk"));
        d.findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(c->text());
        d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    auto* window = new core::frmAccountMain;
    app::plugPanels(*window);
    window->load();
    QAction* item = window->menuItem(QStringLiteral("menuDelDataBase"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    prompts.clear();
    prompts.answer(ui::Answer::No);
    item->trigger();
    EXPECT_TRUE(shown.isEmpty());
    expectNothingDeleted();
    prompts.clear();
    // Two answers are needed, in this order: one for the question of the menu item, one for the
    // question the dialog asks after the code.
    prompts.answer(ui::Answer::Yes).answer(ui::Answer::Yes);
    item->trigger();
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmDelData")});
    EXPECT_EQ(prompts.messages().first(), QStringLiteral("確定要刪除資料庫中之報檢資料？"));
    EXPECT_TRUE(prompts.messages().contains(Done));
    EXPECT_EQ(count(QStringLiteral("報檢資料")), 0);
    delete window;
}

}  // namespace
