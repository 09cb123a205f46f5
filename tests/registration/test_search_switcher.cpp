// The individual group's image buttons in the real main window: which panel each brings to
// the front and what it prepares there; and the group slip panel.

#include "app/Panels.h"
#include "core/mainwindow/frmAccountMain.h"
#include "printing/SlipSearch.h"
#include "registration/PersonAddPanel.h"
#include "registration/PersonSwitcher.h"
#include "registration/Search.h"
#include "support/Fixture.h"

#include "platform/ui/Program.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <memory>

using namespace testing_support;

// Lets googletest print a failing QString as quoted UTF-8 text. It has to stay outside the unnamed
// namespace: googletest finds PrintTo by argument-dependent lookup, which for QString looks in the
// global namespace.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The id is the first five characters of the cancel code, so "1000101226" gives id 10001. One
// amount fills both MONEY and SUMMONEY, and ADDDATE is fixed whatever date the code carries.
void addBill(const QString& code, const QString& idno, const QString& name, const QString& kind, qint64 amount) {
    core::DBConn().insertRow(QStringLiteral("報檢資料"),
                             {"id", "cancelcode", "idno", "name", "EnterKind", "MONEY", "SUMMONEY", "ADDDATE"},
                             {code.left(5), code, idno, name, kind, amount, amount, "1151226"});
}

// Runs against the real main window with its panels plugged in, on a data file holding one
// student, one V bill and one G bill. The tests click the same image buttons a user would, then
// read the panel's widgets, the recorded prompts and the tables.
class PersonGroupTest : public DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        // An empty hook takes the place of ending the program, so a request to end it does not
        // stop the test run.
        ui::setEndProgramHook([](int) {});
        addStudent("A123456789", "王小明");
        // One bill of each kind: the individual panels must list the V bill and leave out the G
        // bill, and the group panel the reverse. The row counts of 1 in the tests rest on this
        // pair.
        addBill("1000101226", "B222333444", "李四", "V", 1650);
        addBill("1000201226", "G000000001", "臨海工會", "G", 3200);
        window = std::make_unique<core::frmAccountMain>();
        app::plugPanels(*window);
        // Student and bills are stored before this point, so the window loads with its data
        // already in place.
        window->load();
        window->show();
        // The focus checks need a window that is really on screen. A fatal failure here also keeps
        // the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        // The window goes first, so no panel is still alive when the base class tears down the
        // data file.
        window.reset();
        DataFileTest::TearDown();
    }
    // The button index matches the panel index: imgPerson(1) brings up picPerson(1). Here 0 is
    // add, 1 search, 2 slip printing and 3 top-up.
    void clickImage(int index) { click(window->imageButton(QStringLiteral("imgPerson(%1)").arg(index))); }

    std::unique_ptr<core::frmAccountMain> window;
};

TEST_F(PersonGroupTest, SearchImageListsTheUnpaidBillsAndFocusesTheCondition) {
    auto* search = dynamic_cast<registration::SearchPanel*>(window->panel("picPerson(1)"));
    ASSERT_NE(search, nullptr);
    // A stale text and a different condition are set first, so the checks after the click prove a
    // reset and not just the starting state.
    search->txtFixSearch->setText("zzz");
    search->cmbFixFind->setCurrentIndex(1);
    clickImage(1);
    EXPECT_EQ(window->frontPanel(), "picPerson(1)");
    EXPECT_TRUE(search->txtFixSearch->text().isEmpty());
    EXPECT_EQ(search->cmbFixFind->currentText(), "身分證號");
    // One row shows two things: the stale "zzz" did not filter the list, and the G bill stayed out
    // of it.
    ASSERT_EQ(search->lvFixSearch->model()->rowCount(), 1);
    EXPECT_EQ(search->lvFixSearch->model()->index(0, 0).data().toString(), "1000101226");
    EXPECT_EQ(window->focusWidget(), search->txtFixSearch);
    EXPECT_TRUE(prompts.boxes.isEmpty());
}

// ShowNoDataMsg starts at 0, which keeps the first search quiet; opening the panel turns it to 1,
// and from then on an empty result brings up a box.
TEST_F(PersonGroupTest, PrintImageSearchesSilentlyOnceThenReportsEmptyResults) {
    auto* print = dynamic_cast<printing::PersonPrintPanel*>(window->panel("picPerson(2)"));
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(window->ShowNoDataMsg(), 0);
    core::DBConn().execute("UPDATE 報檢資料 SET SchoolCancelMoney = 1");  // nothing to print
    print->pattern->setText("x");
    // Moves the kind off its cleared state, so the -1 expected after opening can come from the
    // click alone.
    print->searchKind->setCurrentIndex(2);
    clickImage(2);
    EXPECT_EQ(window->frontPanel(), "picPerson(2)");
    EXPECT_TRUE(prompts.boxes.isEmpty());
    EXPECT_EQ(window->ShowNoDataMsg(), 1);
    EXPECT_EQ(print->searchKind->currentIndex(), -1);
    EXPECT_TRUE(print->pattern->text().isEmpty());
    EXPECT_EQ(window->focusWidget(), print->pattern);
    // Later searches on the panel report an empty result.
    click(print->find);
    // The kind is still unset and the pattern empty, so the box comes from the empty result with
    // the flag now at 1.
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().title, "注意........");

    // With a bill to print, opening lists it.
    core::DBConn().execute("UPDATE 報檢資料 SET SchoolCancelMoney = 0");
    // Drops the box recorded above; otherwise the final check that opening stays quiet would fail
    // on it.
    prompts.clear();
    clickImage(2);
    ASSERT_EQ(print->rows->rowCount(), 1);
    EXPECT_EQ(print->rows->row(0).cancelcode, "1000101226");
    EXPECT_TRUE(prompts.boxes.isEmpty());
}

TEST_F(PersonGroupTest, TopUpImageBringsItsPanelUp) {
    clickImage(3);
    EXPECT_EQ(window->frontPanel(), "picPerson(3)");
    EXPECT_TRUE(prompts.boxes.isEmpty());
}

TEST_F(PersonGroupTest, AddImageLeavesTheAddPanelCleared) {
    auto* add = dynamic_cast<registration::PersonAddPanel*>(window->panel("picPerson(0)"));
    ASSERT_NE(add, nullptr) << "the add panel is not installed";
    clickImage(0);
    // The ID belongs to the student stored in SetUp, so the panel is in a filled state before it
    // is left.
    typeText(add->txtAddData[0], "A123456789");
    EXPECT_EQ(add->txtAddName->text(), "王小明");  // the ID found the student
    // Going to another panel and back is the step under test: the return must wipe what was typed
    // and found.
    clickImage(1);
    clickImage(0);
    EXPECT_EQ(window->frontPanel(), "picPerson(0)");
    EXPECT_TRUE(add->txtAddData[0]->text().isEmpty());
    EXPECT_TRUE(add->txtAddData[0]->isEnabled());
    EXPECT_TRUE(add->txtAddName->text().isEmpty());
    // With no ID entered, the ID box is the one to start from: the name, trade, exemption and help
    // controls checked here are all disabled until then.
    EXPECT_FALSE(add->txtAddName->isEnabled());
    EXPECT_FALSE(add->txtAddPRF->isEnabled());
    EXPECT_EQ(add->cmbDstng->count(), 0);
    EXPECT_FALSE(add->cmbDstng->isEnabled());
    EXPECT_FALSE(add->chkSpecial->isChecked());
    for (QCheckBox* c : add->chkPersonHelp) {
        EXPECT_FALSE(c->isChecked());
        EXPECT_FALSE(c->isEnabled());
    }
    for (QLabel* l : add->lblPersonMoney)
        EXPECT_TRUE(l->text().isEmpty());
    EXPECT_EQ(window->focusWidget(), add->txtAddData[0]);
}

TEST_F(PersonGroupTest, GroupSlipPanelListsTheGroupBillsWhenItOpens) {
    auto* group = dynamic_cast<printing::GroupPrintPanel*>(window->panel("picGroup(2)"));
    ASSERT_NE(group, nullptr);
    // Switches the main window to the group side before its image button is clicked.
    window->cmdSelect_Click(3);
    click(window->imageButton("imgGroup(2)"));
    EXPECT_EQ(window->frontPanel(), "picGroup(2)");
    EXPECT_EQ(group->searchKind->currentText(), "報檢日期");
    // The mirror of the individual list: the G bill is shown and the V bill is left out.
    ASSERT_EQ(group->rows->rowCount(), 1);
    EXPECT_EQ(group->rows->row(0).cancelcode, "1000201226");
    // The flag is left as it was.
    EXPECT_EQ(window->ShowNoDataMsg(), 0);
}

// Follows one bill through its whole life: registered on the add panel, printed from the slip
// panel, then deleted from the search panel. Each part depends on the one before, as the printed
// mark set by the reprint is what makes the delete ask an extra question.
TEST_F(PersonGroupTest, RegisterThenReprintAndDeleteFromTheMainWindow) {
    storeSettings();
    auto* add = dynamic_cast<registration::PersonAddPanel*>(window->panel("picPerson(0)"));
    ASSERT_NE(add, nullptr);
    clickImage(0);
    // Answers are queued before the click, because the question comes up while the click is being
    // handled.
    prompts.answer(ui::Answer::No);  // not printed at once
    typeText(add->txtAddData[0], "A123456789");
    typeText(add->txtAddPRF, "01700");
    add->cmbDstng->setCurrentIndex(add->cmbDstng->findText("全測"));
    click(add->cmdAddPerson);
    // The code is made during registration, so it is read back by ID number. The length check also
    // catches a bill that was not stored, since that gives an empty text.
    const QString cc = core::DBConn().scalar("SELECT cancelcode FROM 報檢資料 WHERE idno = 'A123456789'").toString();
    ASSERT_EQ(cc.size(), 10);

    // Reprint it from the slip panel.
    clickImage(2);
    auto* print = dynamic_cast<printing::PersonPrintPanel*>(window->panel("picPerson(2)"));
    ASSERT_NE(print, nullptr);
    print->searchKind->setCurrentIndex(1);
    // The % is a wildcard. "A123%" fits the new bill's ID number, while the V bill from SetUp
    // starts with B222 and stays out.
    typeText(print->pattern, "A123%");
    click(print->find);
    ASSERT_EQ(print->rows->rowCount(), 1);
    ASSERT_EQ(print->rows->row(0).cancelcode, cc);
    print->rows->setChecked(0, true);
    const QString pdf = path("again.pdf");
    prompts.clear();
    // Sends the printout to a PDF file, whose text is then searched for the cancel code.
    prompts.answerPrinter(pdf);
    click(print->print);
    EXPECT_TRUE(pdfText(pdf).contains(cc));
    // Printing from this panel marks the bill as printed; the delete below reacts to that mark.
    EXPECT_EQ(core::DBConn().scalar("SELECT print FROM 報檢資料 WHERE cancelcode = ?", {cc}).toString(), "1");

    // Delete it from the search panel: the printed-slip question comes first.
    clickImage(1);
    auto* search = dynamic_cast<registration::SearchPanel*>(window->panel("picPerson(1)"));
    ASSERT_NE(search, nullptr);
    search->cmbFixFind->setCurrentIndex(1);
    typeText(search->txtFixSearch, "王小明");
    click(search->cmdFixSearch);
    ASSERT_EQ(search->lvFixSearch->model()->rowCount(), 1);
    prompts.clear();
    // Two questions need a Yes: the printed-slip warning, then the one that follows it.
    prompts.answer(ui::Answer::Yes).answer(ui::Answer::Yes);
    click(search->cmdFixPersonDel);
    // The search runs again with the name still typed: it finds nothing now and says so.
    ASSERT_EQ(prompts.boxes.size(), 4) << prompts.texts().join("|").toStdString();
    EXPECT_TRUE(prompts.boxes[0].text.startsWith("【" + cc + " 王小明】的帳單可能已列印過繳費單"));
    EXPECT_EQ(prompts.boxes[2].text, "資料刪除!!");
    EXPECT_EQ(prompts.boxes[3].text, "找不到您所要搜尋的資料");
    // Deleting moves the bill: its row leaves the live table and one copy stands in the archive
    // table.
    EXPECT_EQ(core::DBConn().scalar("SELECT count(*) FROM 報檢資料 WHERE cancelcode = ?", {cc}).toLongLong(), 0);
    EXPECT_EQ(core::DBConn().scalar("SELECT count(*) FROM 被刪除之報檢資料 WHERE cancelcode = ?", {cc}).toLongLong(),
              1);
    EXPECT_EQ(search->lvFixSearch->model()->rowCount(), 0);
}

}  // namespace
