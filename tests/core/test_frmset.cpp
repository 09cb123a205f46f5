// The settings dialog: view and edit mode, the entry checks, saving and abandoning the
// parameters, the year box, and the way into the main window.

#include "test_startup_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QTimer>

using namespace startup_tests;
using testing_support::click;
using testing_support::pressKey;
using testing_support::typeText;

namespace {
// These texts are compared in full. The first three are refusals, shared by saving, abandoning and
// entering, and leave the dialog as it was.
const QString kYear = QStringLiteral("您忘了設定的參檢年度了，請確認後再試一次！");
const QString kSchool = QStringLiteral("您忘了設定的參檢學校了，請確認後再試一次！");
const QString kDeadline = QStringLiteral("您所設定的繳費期限格式不對(或忘了設定)，請確認後再試一次！");
// This one is no refusal: it is what a successful 放棄修改 reports, so edit mode is over once it
// appears.
const QString kNothingChanged = QStringLiteral("您沒有變更任何設定值");

// Each test starts from one complete, valid stored row and then drives the real buttons.
// cmdSure[0] enters the main window, cmdSure[1] switches to edit mode and on its next click saves,
// and cmdSure[2] abandons. Results are read from three places: the boxes on the form, the stored
// row through rowValue, and core::settings().
class FrmSetTest : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        storeConfiguredRow();
    }
    // Messages shown while loading are dropped, so a test counts only those its own clicks cause.
    // ASSERT macros return from the function they stand in, which is why these helpers return
    // void.
    void open() {
        ASSERT_TRUE(loadForm());
        prompts.clear();
    }
    void edit() {
        open();
        click(frm->cmdSure[1]);
        ASSERT_TRUE(frm->inEditMode());
    }
    // The text goes in as key presses, so the box's key handling runs; setText would pass it by.
    void retype(QLineEdit* box, const QString& text) {
        box->selectAll();
        pressKey(box, Qt::Key_Backspace);
        typeText(box, text);
    }
};
}  // namespace

TEST_F(FrmSetTest, EditModeUnlocksTheParametersAndTheChangeButtonsTheBoxes) {
    open();
    click(frm->cmdSure[1]);
    EXPECT_EQ(frm->cmdSure[1]->text(), QStringLiteral("確定修改"));
    EXPECT_FALSE(frm->cmdSure[0]->isEnabled());
    EXPECT_TRUE(frm->cmdSure[2]->isVisible());
    EXPECT_EQ(frm->focusWidget(), frm->txtYear);
    for (QWidget* w :
         std::initializer_list<QWidget*>{frm->txtYear, frm->cmbSchool, frm->cmbPayEnd[0], frm->cmbPayEnd[3],
                                         frm->cmbPayEnd[5], frm->cmdBarCodeChg, frm->cmdName})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // Edit mode alone does not open the bar code and name boxes; each set waits for its own
    // button.
    for (QLineEdit* b : frm->txtBarCode)
        EXPECT_FALSE(b->isEnabled());
    for (QLineEdit* b : frm->txtName)
        EXPECT_FALSE(b->isEnabled());

    click(frm->cmdBarCodeChg);
    for (QLineEdit* b : frm->txtBarCode)
        EXPECT_TRUE(b->isEnabled());
    // The bar code button opens only its own set.
    EXPECT_FALSE(frm->txtName[0]->isEnabled());
    click(frm->cmdName);
    for (QLineEdit* b : frm->txtName)
        EXPECT_TRUE(b->isEnabled());

    // Leaving edit mode locks everything again, the unlocked boxes too.
    click(frm->cmdSure[1]);
    // The stored row passes every check, so this click saves without a message and returns to view
    // mode.
    EXPECT_TRUE(prompts.boxes.isEmpty());
    EXPECT_FALSE(frm->inEditMode());
    EXPECT_EQ(frm->cmdSure[1]->text(), QStringLiteral("變更參數"));
    EXPECT_TRUE(frm->cmdSure[0]->isEnabled());
    EXPECT_FALSE(frm->cmdSure[2]->isVisible());
    for (QWidget* w :
         std::initializer_list<QWidget*>{frm->txtYear, frm->cmbSchool, frm->cmbPayEnd[4], frm->txtBarCode[1],
                                         frm->txtName[2], frm->cmdBarCodeChg, frm->cmdName})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}

// 確定修改 and 放棄修改 check the year, the school and the individual deadline, in this order.
TEST_F(FrmSetTest, EditChecksInTheirOrder) {
    // Each case spoils one or two entries and names the message expected from either button. Where
    // two entries are spoilt, the expected message shows which check comes first.
    const struct {
        const char* name;
        std::function<void(core::frmSet&)> spoil;
        QString save;     // the message of 確定修改 ("" none)
        QString abandon;  // the message of 放棄修改
    } cases[] = {
        {"year empty", [](core::frmSet& f) { f.txtYear->clear(); }, kYear, kYear},
        {"year of spaces", [](core::frmSet& f) { f.txtYear->setText("  "); }, kYear, kYear},
        {"school empty", [](core::frmSet& f) { f.cmbSchool->setEditText(" "); }, kSchool, kSchool},
        {"year and school empty",
         [](core::frmSet& f) {
             f.txtYear->clear();
             f.cmbSchool->setEditText({});
         },
         kYear, kYear},
        {"school and a day empty",
         [](core::frmSet& f) {
             // The school is reported although the day is missing too, so the deadline is checked
             // last.
             f.cmbSchool->setEditText({});
             f.cmbPayEnd[2]->setCurrentIndex(-1);
         },
         kSchool, kSchool},
        {"individual year empty", [](core::frmSet& f) { f.cmbPayEnd[0]->setCurrentIndex(-1); }, kDeadline, kDeadline},
        {"individual day empty", [](core::frmSet& f) { f.cmbPayEnd[2]->setCurrentIndex(-1); }, kDeadline, kDeadline},
        {"group month empty", [](core::frmSet& f) { f.cmbPayEnd[4]->setCurrentIndex(-1); }, "", kNothingChanged},
    };
    for (const auto& c : cases) {
        // Both buttons run on a freshly loaded form, because the first click may already have left
        // edit mode or saved.
        for (int button : {1, 2}) {
            SCOPED_TRACE(std::string(c.name) + (button == 1 ? " / 確定修改" : " / 放棄修改"));
            edit();
            c.spoil(*frm);
            click(frm->cmdSure[button]);
            const QString expected = button == 1 ? c.save : c.abandon;
            // An empty text means the save went through, which is silent. It happens only for the
            // missing group month, since an incomplete group deadline does not stop a save.
            if (expected.isEmpty()) {
                EXPECT_TRUE(prompts.boxes.isEmpty());
            } else {
                ASSERT_EQ(prompts.boxes.size(), 1);
                EXPECT_EQ(prompts.last().text, expected);
                // Only the refusals share this plain look; the abandon message has a title and an
                // icon of its own, checked in AbandonReloadsTheStoredParameters.
                if (expected != kNothingChanged) {
                    EXPECT_EQ(prompts.last().title, QString());
                    EXPECT_EQ(prompts.last().icon, ui::Icon::None);
                    EXPECT_EQ(prompts.last().buttons, ui::Buttons::Ok);
                }
            }
            // A refusal keeps the dialog in edit mode so the entry can be mended; a save or a
            // completed abandon leaves it.
            EXPECT_EQ(frm->inEditMode(), expected != kNothingChanged && !expected.isEmpty());
            // The form is dropped first and the program-wide connection closed after it, so the
            // next round loads the data file anew.
            frm.reset();
            core::DBConn().close();
        }
    }
}

TEST_F(FrmSetTest, SaveWritesTheRowAndTheSettings) {
    edit();
    retype(frm->txtYear, "116");
    // The spaces around the school are there on purpose: the row and the settings treat them
    // differently below.
    frm->cmbSchool->setEditText(QStringLiteral(" 3柳川高級家事商業職業學校 "));
    frm->cmbPayEnd[0]->setCurrentText("116");
    frm->cmbPayEnd[1]->setCurrentText("02");
    frm->cmbPayEnd[2]->setCurrentText("28");
    frm->cmbPayEnd[4]->setCurrentIndex(-1);  // an empty group part is saved as it is
    click(frm->cmdBarCodeChg);
    retype(frm->txtBarCode[0], " 6160 ");
    retype(frm->txtBarCode[3], "0123");
    click(frm->cmdName);
    retype(frm->txtName[2], QStringLiteral(" 林校長"));
    click(frm->cmdSure[1]);

    EXPECT_TRUE(prompts.boxes.isEmpty());
    EXPECT_FALSE(frm->inEditMode());
    EXPECT_EQ(rowValue("YR"), "116");
    EXPECT_EQ(rowValue("STP"), "1");
    EXPECT_EQ(rowValue("examkind"), "3");
    EXPECT_EQ(rowValue("personpaydate"), "1160228");
    // Year 114, an empty month and day 20 are simply joined, which gives 11420 instead of a
    // seven-digit date.
    EXPECT_EQ(rowValue("Grouppaydate"), "11420");
    EXPECT_EQ(rowValue("UNITCODE"), "6160");
    // This box was unlocked but not retyped, so its stored value must come back unchanged.
    EXPECT_EQ(rowValue("FAMILYBC01"), "1A1");
    // The leading zero survives because the account is kept as text.
    EXPECT_EQ(rowValue("PostACCOUNT"), "0123");
    EXPECT_EQ(rowValue("schoolcode"), QStringLiteral("3柳川高級家事商業職業學校"));
    EXPECT_EQ(rowValue("cashier"), QStringLiteral("王出納"));
    EXPECT_EQ(rowValue("President"), QStringLiteral("林校長"));
    EXPECT_EQ(rowValue("billmode"), "1");

    const core::Settings& s = core::settings();
    EXPECT_EQ(s.TestYear, "116");
    // The number is 3 although the box begins with a space. Cutting the first character of the
    // untrimmed text removes only that space, so the digit and the closing space stay in the name
    // below.
    EXPECT_EQ(s.SchoolNo, "3");
    // The name is cut from the box as it reads, not from the trimmed text.
    EXPECT_EQ(s.SchoolName, QStringLiteral("3柳川高級家事商業職業學校 "));
    EXPECT_EQ(s.PersonPayEnd, "1160228");
    EXPECT_EQ(s.GroupPayEnd, "11420");
    EXPECT_EQ(s.PostUnitCode, "6160");
    EXPECT_EQ(s.PresidentName, QStringLiteral("林校長"));
    EXPECT_EQ(s.BillMode, "1");

    // With a group deadline part missing the dialog cannot be entered.
    click(frm->cmdSure[0]);
    // The save before was silent, so this refusal is the only message. Entering demands the group
    // deadline that saving let pass.
    EXPECT_EQ(prompts.messages(), QStringList{kDeadline});
    EXPECT_EQ(mainWindows, 0);
}

TEST_F(FrmSetTest, ADeadlineThatNamesNoDayIsNeitherSavedNorEnteredWith) {
    // Saving: an individual or a complete group deadline of 31 February is refused, in edit mode.
    for (int first : {0, 3}) {
        // first is the index of a deadline's year box; its month and day follow at first + 1 and
        // first + 2. So 0 stands for the individual deadline and 3 for the group one.
        SCOPED_TRACE(first);
        edit();
        // The whole row is kept for comparison, so a refused save that wrote even one column would
        // be noticed.
        const QVariantList before = core::DBConn().query("SELECT * FROM 系統參數").rows().value(0);
        frm->cmbPayEnd[first + 1]->setCurrentText("02");
        frm->cmbPayEnd[first + 2]->setCurrentText("31");
        click(frm->cmdSure[1]);
        EXPECT_EQ(prompts.messages(), QStringList{kDeadline});
        EXPECT_TRUE(frm->inEditMode());
        EXPECT_EQ(core::DBConn().query("SELECT * FROM 系統參數").rows().value(0), before);
        frm.reset();
        core::DBConn().close();
    }
    // Entering: a stored deadline that names no day (from before it was checked) is refused too.
    storeRow({{"personpaydate", "1150230"}});
    // The stored text has all seven digits and fills the boxes, but 30 February exists in no year.
    open();
    click(frm->cmdSure[0]);
    EXPECT_EQ(prompts.messages(), QStringList{kDeadline});
    EXPECT_EQ(mainWindows, 0);
}

TEST_F(FrmSetTest, SaveCutsTheSchool) {
    edit();
    // Item 0 reads 1臨海高級工業職業學校: the leading digit becomes SchoolNo and the rest SchoolName.
    frm->cmbSchool->setCurrentIndex(0);
    click(frm->cmdSure[1]);
    EXPECT_EQ(core::settings().SchoolNo, "1");
    EXPECT_EQ(core::settings().SchoolName, QStringLiteral("臨海高級工業職業學校"));
}

TEST_F(FrmSetTest, AbandonReloadsTheStoredParameters) {
    edit();
    retype(frm->txtYear, "120");
    frm->cmbSchool->setCurrentIndex(4);
    // Typing 120 has refilled this list with 119 and 120, so the stored 115 is no longer in it.
    // Reloading must therefore restore the list as well as the selection.
    frm->cmbPayEnd[0]->setCurrentIndex(0);
    frm->cmbPayEnd[1]->setCurrentText("12");
    click(frm->cmdName);
    retype(frm->txtName[1], QStringLiteral("別人"));
    click(frm->cmdSure[2]);

    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, kNothingChanged);
    EXPECT_EQ(prompts.last().title, QStringLiteral("溫馨提醒..."));
    EXPECT_EQ(prompts.last().icon, ui::Icon::Information);
    EXPECT_FALSE(frm->inEditMode());
    // The name boxes were opened by their own button and must be locked again along with the rest.
    EXPECT_FALSE(frm->txtName[1]->isEnabled());
    EXPECT_EQ(frm->txtYear->text(), "115");
    EXPECT_EQ(frm->cmbSchool->currentText(), QStringLiteral("2青山高級商工職業學校"));
    EXPECT_EQ(frm->txtName[1]->text(), QStringLiteral("李會計"));
    // The three boxes are joined to the stored form of the date, so one comparison covers year,
    // month and day.
    EXPECT_EQ(frm->cmbPayEnd[0]->currentText() + frm->cmbPayEnd[1]->currentText() + frm->cmbPayEnd[2]->currentText(),
              "1150110");
    EXPECT_EQ(rowValue("YR"), "115");
    const core::Settings& s = core::settings();
    // The settings in memory must agree with the row again, not only the boxes on the form.
    EXPECT_EQ(s.TestYear, "115");
    EXPECT_EQ(s.SchoolNo, "2");
    EXPECT_EQ(s.AccountantName, QStringLiteral("李會計"));
    EXPECT_EQ(s.PersonPayEnd, "1150110");
}

TEST_F(FrmSetTest, AbandonAfterASaveReturnsToTheSavedRow) {
    edit();
    frm->cmbSchool->setCurrentIndex(0);
    click(frm->cmdSure[1]);
    // The first click saved school 1 and left edit mode; this second one enters it again.
    click(frm->cmdSure[1]);
    frm->cmbSchool->setCurrentIndex(3);
    click(frm->cmdSure[2]);
    // Abandoning returns to the row as last saved, not to school 2 from when the form was loaded.
    EXPECT_EQ(frm->cmbSchool->currentText(), QStringLiteral("1臨海高級工業職業學校"));
    EXPECT_EQ(core::settings().SchoolNo, "1");
}

TEST_F(FrmSetTest, TypingAYearRefillsOnlyTheIndividualYearList) {
    edit();
    frm->txtYear->selectAll();
    // Emptying the box does not touch the list either: the next check still finds 115 and 114 from
    // loading.
    pressKey(frm->txtYear, Qt::Key_Backspace);
    typeText(frm->txtYear, "1");
    EXPECT_EQ(comboItems(frm->cmbPayEnd[0]), (QStringList{"115", "114"})) << "1 minus 1 is not above 0";
    // With 10 typed the list holds the year before and the year itself, 9 and 10, without leading
    // zeros.
    typeText(frm->txtYear, "0");
    EXPECT_EQ(comboItems(frm->cmbPayEnd[0]), (QStringList{"9", "10"}));
    typeText(frm->txtYear, "4");
    EXPECT_EQ(comboItems(frm->cmbPayEnd[0]), (QStringList{"103", "104"}));
    // A refill leaves nothing selected, so an individual year has to be picked again before
    // saving.
    EXPECT_EQ(frm->cmbPayEnd[0]->currentIndex(), -1);
    // The group deadline keeps both its list and its choice, whatever year is typed.
    EXPECT_EQ(comboItems(frm->cmbPayEnd[3]), (QStringList{"115", "114"}));
    EXPECT_EQ(frm->cmbPayEnd[3]->currentText(), "114");
    typeText(frm->txtYear, "5");
    EXPECT_EQ(frm->txtYear->text(), "104") << "three characters at most";
}

TEST_F(FrmSetTest, YearBoxTakesOnlyDigitsAndBackspace) {
    edit();
    frm->txtYear->setText("11");
    // setText is only used to prepare the box; the cursor goes to the end so that the typed keys
    // would be appended.
    frm->txtYear->end(false);
    typeText(frm->txtYear, "a- Z.");
    EXPECT_EQ(frm->txtYear->text(), "11");
    // A Chinese numeral is not a digit here.
    typeText(frm->txtYear, QStringLiteral("一"));
    EXPECT_EQ(frm->txtYear->text(), "11");
    pressKey(frm->txtYear, Qt::Key_Backspace);
    EXPECT_EQ(frm->txtYear->text(), "1");
    typeText(frm->txtYear, "6");
    EXPECT_EQ(frm->txtYear->text(), "16");

    // A paste is held to digits too.
    frm->txtYear->clear();
    // A mixed paste is refused as a whole; it is not reduced to 15.
    QApplication::clipboard()->setText("1a5");
    frm->txtYear->paste();
    EXPECT_EQ(frm->txtYear->text(), QString());
    QApplication::clipboard()->setText("113");
    frm->txtYear->paste();
    EXPECT_EQ(frm->txtYear->text(), "113");
}

TEST_F(FrmSetTest, EnterSystemChecksAllSixCombosThenOpensTheMainWindow) {
    // 114022 is one digit short of a full date such as 1140220, so the group deadline is
    // incomplete.
    storeRow({{"Grouppaydate", "114022"}});
    open();
    click(frm->cmdSure[0]);
    EXPECT_EQ(prompts.messages(), QStringList{kDeadline});
    EXPECT_TRUE(frm->isVisible());
    frm.reset();
    core::DBConn().close();

    storeRow({{"Grouppaydate", "1140220"}, {"YR", ""}});
    open();
    click(frm->cmdSure[0]);
    // Both deadlines are complete now, so the empty year is what stops the way in.
    EXPECT_EQ(prompts.messages(), QStringList{kYear});
    EXPECT_EQ(mainWindows, 0);
    frm.reset();
    core::DBConn().close();

    storeRow({{"YR", "115"}});
    open();
    // The value in memory differs from the stored one, so the row read further down would show it
    // if entering saved anything.
    core::settings().SchoolName = QStringLiteral("未存的值");  // nothing is saved on the way in
    click(frm->cmdSure[0]);
    EXPECT_TRUE(prompts.boxes.isEmpty());
    EXPECT_EQ(mainWindows, 1);
    // The dialog has to be hidden already at the moment the main window is opened, not merely
    // afterwards.
    EXPECT_FALSE(frmVisibleAtMainWindow);
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(rowValue("schoolcode"), QStringLiteral("2青山高級商工職業學校"));
    // The main window goes on using this connection, so the dialog must not close it when it
    // hides.
    EXPECT_TRUE(core::DBConn().isOpen());
}

TEST_F(FrmSetTest, FirstUseCannotEnterUntilSaved) {
    storeRow({{"schoolcode", ""}});
    // An empty school marks the first use. The form then comes up in edit mode by itself, so the
    // first click on cmdSure[1] below already saves.
    ASSERT_TRUE(loadForm());
    EXPECT_FALSE(frm->cmdSure[0]->isEnabled());
    frm->cmbSchool->setCurrentIndex(0);
    click(frm->cmdSure[1]);
    EXPECT_TRUE(frm->cmdSure[0]->isEnabled());
    click(frm->cmdSure[0]);
    EXPECT_EQ(mainWindows, 1);
}

TEST_F(FrmSetTest, TheCloseBoxEndsTheProgram) {
    open();
    // The running program's event loop ends when frmSet, its only window, is closed.
    bool timedOut = false;
    // A zero timer fires only once the event loop runs, so the window is closed from inside exec
    // as in the running program.
    QTimer::singleShot(0, frm.get(), [this] { frm->close(); });
    // The guard turns a loop that does not end into a failed check after five seconds instead of a
    // hanging test run.
    QTimer::singleShot(5000, qApp, [&] {
        timedOut = true;
        qApp->exit(1);
    });
    qApp->exec();
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(rowValue("YR"), "115");
}

TEST_F(FrmSetTest, EnteringLeavesTheProgramRunningInTheMainWindow) {
    open();
    std::unique_ptr<QWidget> mainWindow;
    core::frmSet::showMainWindow = [&] {
        // The main window's load may work a dialog before the window itself is up.
        QDialog first;
        // The timer accepts the dialog as soon as its own loop runs. When it closes, frmSet is
        // hidden and no main window is up yet, so for a moment no window is left; the program must
        // not take that for its end.
        QTimer::singleShot(0, &first, &QDialog::accept);
        first.exec();
        mainWindow = std::make_unique<QWidget>();
        mainWindow->show();
    };
    bool stillRunning = false;
    QTimer::singleShot(0, frm.get(), [this] { click(frm->cmdSure[0]); });
    // If the loop had ended early, exec would return before these 300 ms are over and stillRunning
    // would stay false.
    QTimer::singleShot(300, qApp, [&] {
        stillRunning = true;
        qApp->exit(0);
    });
    qApp->exec();
    EXPECT_TRUE(stillRunning);
    // The pointer is checked with ASSERT because the next line dereferences it.
    ASSERT_NE(mainWindow, nullptr);
    EXPECT_TRUE(mainWindow->isVisible());
    EXPECT_FALSE(frm->isVisible());
}
