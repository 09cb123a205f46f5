// Review checks of the core windows: behaviour that an earlier round left wrong, and the look of
// the windows as a new user meets them (REVIEW_SHOT_DIR=<folder> saves screenshots there).
#include "app/Panels.h"
#include "core/mainwindow/frmAbout.h"
#include "core/mainwindow/frmAccountMain.h"
#include "core/mainwindow/frmSetdate.h"
#include "core/modcomm/Shared.h"
#include "core/modcomm/SharedWidgets.h"
#include "core/startup/frmDataBase.h"
#include "test_startup_fixture.h"

#include "platform/ui/Modal.h"
#include "platform/ui/Program.h"
#include "platform/ui/Prompter.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QStackedWidget>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using testing_support::comboItems;

QString shotDir() { return qEnvironmentVariable("REVIEW_SHOT_DIR"); }

void shoot(QWidget* w, const QString& name) {
    if (shotDir().isEmpty())
        return;
    QApplication::processEvents();
    w->grab().save(QDir(shotDir()).filePath(name + QStringLiteral(".png")));
}

class ReviewStartup : public startup_tests::StartupTest {};

class ReviewWindow : public testing_support::DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        ui::setEndProgramHook([this](int) { ++ended; });
    }
    int ended = 0;
};

}  // namespace

// First use on the shipped data file: no test year at start-up, so neither year list has
// items. The typed year must give the group deadline its years too, or 進入系統 could never
// pass its deadline check before a restart.
TEST_F(ReviewStartup, FirstUseTypedYearFillsBothYearListsAndTheSystemCanBeEntered) {
    storeRow({{"YR", ""}, {"schoolcode", ""}, {"personpaydate", ""}, {"Grouppaydate", ""}});
    ASSERT_TRUE(loadForm());
    ASSERT_TRUE(frm->inEditMode());
    EXPECT_EQ(frm->cmbPayEnd[3]->count(), 0);
    testing_support::typeText(frm->txtYear, QStringLiteral("115"));
    EXPECT_EQ(comboItems(frm->cmbPayEnd[0]), (QStringList{"114", "115"}));
    EXPECT_EQ(comboItems(frm->cmbPayEnd[3]), (QStringList{"114", "115"}));
    frm->cmbSchool->setCurrentIndex(0);
    for (int first : {0, 3}) {
        frm->cmbPayEnd[first]->setCurrentText(QStringLiteral("115"));
        frm->cmbPayEnd[first + 1]->setCurrentIndex(0);
        frm->cmbPayEnd[first + 2]->setCurrentIndex(9);
    }
    prompts.clear();
    testing_support::click(frm->cmdSure[1]);
    EXPECT_FALSE(frm->inEditMode());
    EXPECT_EQ(rowValue("Grouppaydate"), QStringLiteral("1150110"));
    testing_support::click(frm->cmdSure[0]);
    EXPECT_EQ(prompts.messages(), QStringList());
    EXPECT_EQ(mainWindows, 1);
}

// The first-use reminder stands in front of the dialog it asks to fill in, not over an empty
// screen.
TEST_F(ReviewStartup, FirstUseReminderShowsOverTheDialog) {
    bool visibleAtReminder = false;
    prompts.onBox = [&](const ui::Box& b) {
        if (b.text.startsWith(QStringLiteral("您為第一次使用本程式")))
            visibleAtReminder = frm && frm->isVisible();
    };
    frm = std::make_unique<core::frmSet>();
    ASSERT_TRUE(frm->load());
    EXPECT_TRUE(visibleAtReminder);
    EXPECT_EQ(frm->focusWidget(), frm->cmbSchool);
    prompts.onBox = nullptr;
}

// With a test year read at start-up the group list keeps its years, as before.
TEST_F(ReviewStartup, StartUpYearKeepsTheGroupYearList) {
    storeConfiguredRow();
    ASSERT_TRUE(loadForm());
    testing_support::click(frm->cmdSure[1]);
    frm->txtYear->selectAll();
    testing_support::pressKey(frm->txtYear, Qt::Key_Backspace);
    testing_support::typeText(frm->txtYear, QStringLiteral("116"));
    EXPECT_EQ(comboItems(frm->cmbPayEnd[0]), (QStringList{"115", "116"}));
    EXPECT_EQ(comboItems(frm->cmbPayEnd[3]), (QStringList{"115", "114"}));
    EXPECT_EQ(frm->cmbPayEnd[3]->currentText(), QStringLiteral("114"));
}

// Tab walks the post office boxes in the order they stand on the screen: the account first.
TEST_F(ReviewStartup, TabWalksTheBoxesInScreenOrder) {
    storeConfiguredRow();
    ASSERT_TRUE(loadForm());
    auto nextTabStop = [](QWidget* w) {
        for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain())
            if (n->focusPolicy() & Qt::TabFocus)
                return n;
        return static_cast<QWidget*>(nullptr);
    };
    EXPECT_EQ(nextTabStop(frm->cmbPayEnd[5]), frm->txtBarCode[3]);
    EXPECT_EQ(nextTabStop(frm->txtBarCode[3]), frm->txtBarCode[0]);
    EXPECT_EQ(nextTabStop(frm->txtBarCode[2]), frm->cmdBarCodeChg);
    EXPECT_EQ(nextTabStop(frm->cmdName), frm->cmdSure[0]);
}

// Window titles read exactly as the windows set them: the program sets no application display
// name, which the window system would append to every title (including the boxes' titles);
// a box without its own title shows the application's title.
TEST(ReviewProgram, WindowTitlesAreNotSuffixed) {
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName())
        << "an explicit display name is appended to every window title";
    EXPECT_EQ(ui::applicationTitle(), QStringLiteral("在校生報名繳款單列印系統"));
}

// The About box's disclaimer: its heading on a line of its own, then credits and the revision
// date.
TEST(ReviewAbout, DisclaimerHasItsHeadingCreditsAndRevisionDate) {
    core::frmAbout about;
    const QStringList lines = about.lblDisclaimer->text().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.first(), QStringLiteral("說明："));
    EXPECT_TRUE(about.lblDisclaimer->text().contains(QStringLiteral("103年12月23日")));
}

// A load step of a plugged-in panel that fails with something other than a database error
// is reported and ends the load; it does not escape from the load.
TEST_F(ReviewWindow, AFailingLoadStepOfAPanelIsReported) {
    addStudent(QStringLiteral("A123456789"), QStringLiteral("王小明"));
    core::frmAccountMain w;
    w.onExemptionYears([](const core::ExemptionYears&) { throw std::runtime_error("broken panel"); });
    EXPECT_NO_THROW(w.load());
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("broken panel")});
    EXPECT_EQ(w.currentGroup(), 0);
}

// Centring keeps a window inside the screen's usable area: one larger than the screen gets its
// top-left corner (and so its title bar) on screen instead of a negative place.
TEST_F(ReviewWindow, CentringKeepsTheWindowOnTheUsableScreen) {
    QWidget big;
    QWidget small;
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    big.resize(area.width() + 300, area.height() + 200);
    small.resize(area.width() / 2, area.height() / 2);
    core::CenterForm(&big);
    core::CenterForm(&small);
    EXPECT_EQ(big.pos(), area.topLeft());
    EXPECT_EQ(small.frameGeometry().center().x() / 4, area.center().x() / 4);
    EXPECT_EQ(small.frameGeometry().center().y() / 4, area.center().y() / 4);
}

// The main window opens in the designed proportions, small enough for a 1366 x 768 screen
// with its task bar and title bar.
TEST_F(ReviewWindow, MainWindowOpensInTheDesignedSize) {
    addStudent(QStringLiteral("A123456789"), QStringLiteral("王小明"));
    core::frmAccountMain w;
    w.load();
    EXPECT_LE(w.height() + 30, 768 - 40);
    EXPECT_NEAR(double(w.width()) / w.height(), 15300.0 / 9840.0, 0.02);
    EXPECT_GE(w.height(), w.minimumSizeHint().height());
}

TEST_F(ReviewStartup, Screenshots) {
    if (shotDir().isEmpty())
        GTEST_SKIP() << "REVIEW_SHOT_DIR not set";
    storeConfiguredRow();
    ASSERT_TRUE(loadForm());
    shoot(frm.get(), QStringLiteral("frmSet"));
    frm->cmdSure[1]->click();
    shoot(frm.get(), QStringLiteral("frmSet_edit"));
    core::frmDataBase db;
    db.show();
    shoot(&db, QStringLiteral("frmDataBase"));
}

TEST_F(ReviewWindow, Screenshots) {
    if (shotDir().isEmpty())
        GTEST_SKIP() << "REVIEW_SHOT_DIR not set";
    core::settings().PersonPayEnd = QStringLiteral("1150110");
    core::settings().GroupPayEnd = QStringLiteral("1150120");
    storeSettings();
    addStudent(QStringLiteral("A123456789"), QStringLiteral("王小明"));
    auto* host = app::openMainWindow();
    auto* w = dynamic_cast<core::frmAccountMain*>(host);
    ASSERT_NE(w, nullptr);
    shoot(w, QStringLiteral("main_g0"));
    const char* arrays[4] = {"imgPerson", "imgVunro", "imgPay", "imgGroup"};
    const int counts[4] = {4, 5, 3, 3};
    for (int n : {0, 3, 1, 2}) {
        w->SelectCommandLocation(n);
        for (int i = 0; i < counts[n]; ++i) {
            if (n == 3 && i == 1)
                continue;
            w->clickImage(QLatin1String(arrays[n]), i);
            shoot(w, QStringLiteral("main_%1_%2").arg(QLatin1String(arrays[n])).arg(i));
        }
    }
    core::frmSetdate sd;
    sd.show();
    shoot(&sd, QStringLiteral("frmSetdate"));
    core::frmAbout ab;
    ab.show();
    shoot(&ab, QStringLiteral("frmAbout"));
    prompts.clear();
    w->close();
    QApplication::processEvents();
}
