// The main window: its function column, its load, the slip style, the deadline buttons, the
// menus and the host API through which the subsystems plug their panels in.
#include "core/mainwindow/LoadSteps.h"
#include "core/mainwindow/frmAbout.h"
#include "core/mainwindow/frmAccountMain.h"
#include "core/mainwindow/frmSetdate.h"

#include "platform/ui/Modal.h"
#include "platform/ui/Program.h"
#include "support/Fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

// Readable failures.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using core::frmAccountMain;
using testing_support::child;

namespace {

// The window is built and loaded in two steps, because panels, menu handlers and load callbacks
// have to be registered in between. Tests that need this build the window themselves; the others
// call loaded(). Dialogs and messages are answered by the test, and the end of the program is only
// counted.
class MainWindowTest : public testing_support::DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        // Without this hook, closing the window would run the real end of the program inside the
        // test process.
        ui::setEndProgramHook([this](int) { ++ended; });
    }
    // The window goes first, while what the base fixture set up is still there, and only then does
    // the base class clean up.
    void TearDown() override {
        window.reset();
        DataFileTest::TearDown();
    }
    // A window with a roster, so that the load has no reminder to show.
    frmAccountMain& loaded() {
        // The student has to be stored before load(), which looks at the roster and would
        // otherwise show the import reminder.
        addStudent(QStringLiteral("A123456789"), QStringLiteral("王小明"));
        window = std::make_unique<frmAccountMain>();
        window->load();
        return *window;
    }
    // This reads the data file itself, so a test can tell a stored value from one that only
    // changed in core::settings(). The column name is put into the text because SQL does not take
    // names as bound parameters.
    QString stored(const QString& column) {
        return core::DBConn().scalar(QStringLiteral("SELECT %1 FROM 系統參數").arg(column)).toString();
    }

    std::unique_ptr<frmAccountMain> window;
    int ended = 0;
};

// Tops are measured from the inside of the column, so a frame around it does not shift the
// expected positions.
int topIn(QWidget* column, QWidget* w) { return w->geometry().top() - column->contentsRect().top(); }

}  // namespace

TEST_F(MainWindowTest, SelectCommandLocationStacksTheButtonsAroundTheImageColumn) {
    frmAccountMain& w = loaded();
    // Positions are only meaningful once the window is shown and laid out.
    w.show();
    struct Case {
        int n;
        // Expected tops in units: value >= 0 counts H from the top, value < 0 counts from the
        // bottom (-3 means S - 3H). Order: cmdSelect(0), (3), (1), (2), then picFunction(N).
        std::array<int, 5> tops;
        const char* firstPanel;
    };
    // From top to bottom the buttons stand in the order 0, 3, 1, 2. Those up to the chosen one
    // stack at the top, the rest at the bottom, and the image column fills the gap. For group 3,
    // buttons 0 and 3 take the first 2H, the images begin at 2H, and buttons 1 and 2 sit at S - 2H
    // and S - H.
    const Case cases[] = {
        {0, {0, -3, -2, -1, 1}, "picPerson(0)"},
        {3, {0, 1, -2, -1, 2}, "picGroup(0)"},
        {1, {0, 1, 2, -1, 3}, "picVunro(0)"},
        {2, {0, 1, 2, 3, 4}, "picPay(0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        w.SelectCommandLocation(c.n);
        // The moved widgets get their geometry from pending events, so these have to run before
        // anything is measured.
        QApplication::processEvents();
        const int S = w.picCommand->contentsRect().height();
        const int H = w.cmdSelect[0]->height();
        // With S = 600 and H = 30, for example, 2 gives 60 from the top and -3 gives 600 - 90 =
        // 510.
        auto expect = [&](int units) { return units >= 0 ? units * H : S + units * H; };
        const std::array<QWidget*, 5> order = {w.cmdSelect[0], w.cmdSelect[3], w.cmdSelect[1], w.cmdSelect[2],
                                               w.picFunction[c.n]};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(topIn(w.picCommand, order[i]), expect(c.tops[i])) << order[i]->objectName().toStdString();
        // Whichever group is open, all four buttons stay in the column, so the images always get S
        // - 4H.
        EXPECT_EQ(w.picFunction[c.n]->height(), S - 4 * H);
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(w.picFunction[n]->isVisible(), n == c.n);
        EXPECT_EQ(w.currentGroup(), c.n);
        // The group's first image ran: its panel is at the front.
        EXPECT_EQ(w.frontPanel(), QString::fromLatin1(c.firstPanel));
    }
}

TEST_F(MainWindowTest, GroupButtonRunsSelectCommandLocation) {
    frmAccountMain& w = loaded();
    w.show();
    testing_support::click(w.cmdSelect[1]);
    EXPECT_EQ(w.currentGroup(), 1);
    // The buttons exclude each other: checking one releases the group that was open.
    EXPECT_TRUE(w.cmdSelect[1]->isChecked());
    EXPECT_FALSE(w.cmdSelect[0]->isChecked());
    EXPECT_EQ(w.frontPanel(), QStringLiteral("picVunro(0)"));
}

TEST_F(MainWindowTest, LoadFillsCaptionSchoolStatusBarAndDeadlines) {
    // Both deadlines are set before loaded(), because the load builds the labels from the
    // settings.
    core::settings().PersonPayEnd = QStringLiteral("1050315");
    core::settings().GroupPayEnd = QStringLiteral("1160120");
    frmAccountMain& w = loaded();
    EXPECT_EQ(w.windowTitle(),
              QStringLiteral("Dalvren在校生丙級專案技能檢定報名繳費單管理系統【臨海高級工業職業學校】"));
    EXPECT_EQ(w.lblSchool->text(), QStringLiteral("臨海高級工業職業學校"));
    EXPECT_EQ(w.sbStautePanel1->text(), core::settings().DataBasePath);
    // 1050315 is split into three digits for the year and two each for month and day; the closing
    // space belongs to the label.
    EXPECT_EQ(w.lblPayEnd->text(), QStringLiteral("105 年 03 月 15 日 "));
    EXPECT_EQ(w.lblGroupPayEnd->text(), QStringLiteral("116 年 01 月 20 日 "));
    EXPECT_EQ(w.currentGroup(), 0);
    EXPECT_EQ(w.frontPanel(), QStringLiteral("picPerson(0)"));
    // The stored student keeps the load silent; an empty roster would have left a reminder here.
    EXPECT_TRUE(prompts.boxes.isEmpty());
    // No maximise button.
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(MainWindowTest, LoadShowsTheRestrictedTrades) {
    // The trade is stored with its limit set before the window loads, since the list is filled by
    // the load.
    insert(QStringLiteral("在校生報檢職類"), {{QStringLiteral("職類代碼"), QStringLiteral("99901")},
                                              {QStringLiteral("職類名稱"), QStringLiteral("測試限制職類")},
                                              {QStringLiteral("檢定限制"), QStringLiteral("1")}});
    frmAccountMain& w = loaded();
    QStringList shown;
    for (int i = 0; i < w.picPRFOK->count(); ++i)
        shown << w.picPRFOK->item(i)->text();
    // The test looks for its own trade among the others, so trades already in the data file do not
    // disturb it.
    EXPECT_TRUE(shown.contains(QStringLiteral("測試限制職類"))) << shown.join(',').toStdString();
}

TEST_F(MainWindowTest, ExemptionYearsCaptionsAndTags) {
    struct Case {
        const char* testYear;
        std::array<const char*, 4> captions;
        std::array<const char*, 4> tags;
    };
    // The four options run from three years before the test year up to the test year. The caption
    // is the plain number, the Tag is padded to three digits: for 100 the first option shows 97
    // and carries 097.
    const Case cases[] = {
        {"105", {"102", "103", "104", "105"}, {"102", "103", "104", "105"}},
        {"100", {"97", "98", "99", "100"}, {"097", "098", "099", "100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.testYear);
        core::settings().TestYear = QString::fromLatin1(c.testYear);
        // Two panels' options, as the individual and the class panel register them.
        std::array<QRadioButton, 4> person, klass;
        // The window is created after the option buttons and so destroyed before them, which keeps
        // the pointers held by its callbacks valid for its whole life.
        auto w = std::make_unique<frmAccountMain>();
        // Several callbacks can be registered, and the load has to call each one, not just the
        // last.
        for (auto* opts : {&person, &klass}) {
            w->onExemptionYears([opts](const core::ExemptionYears& y) {
                core::applyExemptionYears({&(*opts)[0], &(*opts)[1], &(*opts)[2], &(*opts)[3]}, y);
            });
        }
        // The years are handed out during the load, so the callbacks had to be in place before it.
        w->load();
        for (int e = 0; e < 4; ++e) {
            for (auto* opts : {&person, &klass}) {
                EXPECT_EQ((*opts)[e].text(), QString::fromLatin1(c.captions[e]));
                EXPECT_EQ((*opts)[e].property("Tag").toString(), QString::fromLatin1(c.tags[e]));
            }
        }
    }
}

TEST_F(MainWindowTest, TopUpDeadlineAndSpecialIdentitiesAreFilledByTheLoad) {
    insert(QStringLiteral("特定對象身份別"), {{QStringLiteral("WEAKID"), QStringLiteral("Z9")},
                                              {QStringLiteral("特定對象"), QStringLiteral("測試身份")}});
    QComboBox year, month, day, special;
    // Months and days are two digits wide, 3 becoming 03, because the load selects today's values
    // by their text.
    for (int m = 1; m <= 12; ++m)
        month.addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    for (int d = 1; d <= 31; ++d)
        day.addItem(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
    // The load must replace what the year box held; the count of 2 below fails if this item stays.
    year.addItem(QStringLiteral("stale"));
    addStudent(QStringLiteral("A123456789"), QStringLiteral("王小明"));
    // loaded() cannot be used here, since the two callbacks have to be registered between building
    // and loading.
    window = std::make_unique<frmAccountMain>();
    window->onTopUpDeadline([&](const QStringList& years) { core::fillTopUpDeadline({&year, &month, &day}, years); });
    window->onSpecialIdentities([&] { core::fillSpecialCombo(&special, core::DBConn()); });
    window->load();
    // The clock says 2026-12-26: ROC 115 and 116, today's month and day.
    ASSERT_EQ(year.count(), 2);
    EXPECT_EQ(year.itemText(0), QStringLiteral("115"));
    EXPECT_EQ(year.itemText(1), QStringLiteral("116"));
    EXPECT_EQ(year.currentText(), QStringLiteral("115"));
    EXPECT_EQ(month.currentText(), QStringLiteral("12"));
    EXPECT_EQ(day.currentText(), QStringLiteral("26"));

    // The expected count is read from the table, because the data file may bring identities of its
    // own beside Z9.
    const int rows = core::DBConn().scalar(QStringLiteral("SELECT count(*) FROM 特定對象身份別")).toInt();
    ASSERT_EQ(special.count(), rows);
    // An entry is the code directly followed by the name, and Z9 is expected at the end of the
    // list.
    EXPECT_EQ(special.itemText(rows - 1), QStringLiteral("Z9測試身份"));
    EXPECT_EQ(special.currentIndex(), -1);

    // menuWeakEdit refills cmbSpecial once its dialog closes.
    window->setMenuHandler(QStringLiteral("menuWeakEdit"), [&] {
        // The handler plays the dialog: it removes the row that was added above.
        core::DBConn().execute(QStringLiteral("DELETE FROM 特定對象身份別 WHERE WEAKID='Z9'"));
    });
    window->menuItem(QStringLiteral("menuWeakEdit"))->trigger();
    // One entry fewer proves that the refill comes after the handler; a refill before it would
    // still have found Z9.
    EXPECT_EQ(special.count(), rows - 1);
}

TEST_F(MainWindowTest, SlipStyleFirstClickSilentLaterClicksStoredAndAnnounced) {
    core::settings().BillMode = QStringLiteral("1");
    // The row has to hold the same style as the settings, so that the check after the load
    // compares like with like.
    storeSettings();
    frmAccountMain& w = loaded();
    EXPECT_TRUE(w.optBillMode[1]->isChecked());
    // The load checks an option button itself, and that first change must not be announced as if
    // the operator had made it.
    EXPECT_TRUE(prompts.boxes.isEmpty());
    // From here on the flag is set, so each further change is stored and announced.
    EXPECT_EQ(core::flags().BillModeReady, 1);
    EXPECT_EQ(stored(QStringLiteral("billmode")), QStringLiteral("1"));

    testing_support::click(w.optBillMode[0]);
    // A click has to reach both the settings in memory and the stored row.
    EXPECT_EQ(core::settings().BillMode, QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("billmode")), QStringLiteral("0"));
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.last().text, QStringLiteral("已將繳款單樣式改為【二聯式(無回執聯) 】"));

    testing_support::click(w.optBillMode[1]);
    EXPECT_EQ(stored(QStringLiteral("billmode")), QStringLiteral("1"));
    EXPECT_EQ(prompts.last().text, QStringLiteral("已將繳款單樣式改為【三聯式(有回執聯) 】"));
}

TEST_F(MainWindowTest, SlipStyleLoadNormalisesTheStoredValue) {
    // The value is read as a number and anything but zero becomes 1: "2" gives 1, "x" is no number
    // and gives 0, and " 1" loses its space.
    const std::pair<const char*, const char*> cases[] = {{"0", "0"}, {"2", "1"}, {"x", "0"}, {" 1", "1"}};
    for (const auto& [given, expected] : cases) {
        SCOPED_TRACE(given);
        core::settings().BillMode = QString::fromLatin1(given);
        // The flag is shared by the whole program and the round before left it at 1. Unless it is
        // reset, the load would pass for a later click and show a message.
        core::flags().BillModeReady = 0;
        storeSettings();
        auto w = std::make_unique<frmAccountMain>();
        w->load();
        EXPECT_EQ(core::settings().BillMode, QString::fromLatin1(expected));
        // The cleaned value is written back, so the data file no longer holds the odd one.
        EXPECT_EQ(stored(QStringLiteral("billmode")), QString::fromLatin1(expected));
        EXPECT_TRUE(w->optBillMode[QString::fromLatin1(expected).toInt()]->isChecked());
    }
}

TEST_F(MainWindowTest, EmptyRosterShowsTheReminderAndOpensTheImportBeforeTheLoadEnds) {
    QStringList order;
    // Messages and the import call go into one list, so their order can be compared.
    prompts.onBox = [&](const ui::Box& b) { order << b.text; };
    window = std::make_unique<frmAccountMain>();
    window->setMenuHandler(QStringLiteral("menuDataIn"), [&] {
        // The import runs from within load(), before the window is shown.
        EXPECT_FALSE(window->isVisible());
        order << QStringLiteral("frmExcelIn");
    });
    window->load();
    // load() has only just returned, so finding both entries shows that neither was put off until
    // later.
    EXPECT_EQ(order, QStringList({QStringLiteral("目前系統中無任何學籍資料，請先將學籍資料匯入！"),
                                  QStringLiteral("frmExcelIn")}));
    EXPECT_EQ(prompts.boxes.front().icon, ui::Icon::Warning);
}

TEST_F(MainWindowTest, EmptyRosterWithoutImportDialogStillLoads) {
    window = std::make_unique<frmAccountMain>();
    window->load();
    // With no handler for the import the reminder still appears, and the load goes on to open
    // group 0 as usual.
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("目前系統中無任何學籍資料，請先將學籍資料匯入！")});
    EXPECT_EQ(window->frontPanel(), QStringLiteral("picPerson(0)"));
}

TEST_F(MainWindowTest, RosterWithRowsDoesNotRemind) {
    int imports = 0;
    addStudent(QStringLiteral("A123456789"), QStringLiteral("王小明"));
    window = std::make_unique<frmAccountMain>();
    window->setMenuHandler(QStringLiteral("menuDataIn"), [&] { ++imports; });
    window->load();
    // The handler is registered, so a wrongly started import would be counted here.
    EXPECT_EQ(imports, 0);
    EXPECT_TRUE(prompts.boxes.isEmpty());
}

TEST_F(MainWindowTest, PanelsPlugInWithoutTouchingTheWindow) {
    window = std::make_unique<frmAccountMain>();
    frmAccountMain& w = *window;
    // Placeholders carry their names and titles.
    QWidget* placeholder = w.panel(QStringLiteral("picPay(1)"));
    // A panel can be fetched before anything is installed and before load(): each place is held by
    // a placeholder.
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->objectName(), QStringLiteral("picPay(1)"));
    EXPECT_EQ(child<QLabel>(placeholder, QStringLiteral("lblPanelTitle"))->text(), QStringLiteral("匯入郵局銷帳檔"));

    int resets = 0;
    auto* mine = new QWidget;
    // The third argument is the panel's reset, which the window runs when the panel is brought up
    // by its image.
    w.installPanel(QStringLiteral("picPay(1)"), mine, [&] { ++resets; });
    EXPECT_EQ(w.panel(QStringLiteral("picPay(1)")), mine);
    // The new widget takes over the name of its place, so later look-ups by name find it.
    EXPECT_EQ(mine->objectName(), QStringLiteral("picPay(1)"));
    EXPECT_EQ(w.panelStack->indexOf(mine) >= 0, true);
    // The count stays at 14 because the new panel takes the placeholder's place instead of joining
    // it.
    EXPECT_EQ(w.panelStack->count(), 14);
    // Only names the window already knows are accepted, so a mistyped panel name fails at once.
    EXPECT_THROW(w.installPanel(QStringLiteral("picPay(7)"), new QWidget), std::invalid_argument);

    // Without a handler an image brings its panel up and runs its reset.
    w.imageButton(QStringLiteral("imgPay(1)"))->click();
    EXPECT_EQ(w.frontPanel(), QStringLiteral("picPay(1)"));
    EXPECT_EQ(resets, 1);

    // The group's own handler decides.
    QList<int> clicked;
    // The handler is set for the whole image group and receives the index of the image that was
    // clicked.
    w.setImageClick(QStringLiteral("imgGroup"), [&](int i) {
        clicked << i;
        w.bringToFront(QStringLiteral("picGroup(2)"));
    });
    // Opening group 3 runs its first image, which is why the list below starts with 0 before the
    // click on image 2.
    w.SelectCommandLocation(3);
    w.imageButton(QStringLiteral("imgGroup(2)"))->click();
    EXPECT_EQ(clicked, QList<int>({0, 2}));
    EXPECT_EQ(w.frontPanel(), QStringLiteral("picGroup(2)"));
    // The numbering of the group images has a gap, so callers have to be ready for a null button.
    EXPECT_EQ(w.imageButton(QStringLiteral("imgGroup(1)")), nullptr);

    // A database failure in a handler is shown, not thrown.
    w.setImageClick(QStringLiteral("imgPay"),
                    [](int) { core::DBConn().execute(QStringLiteral("SELECT * FROM 沒有這個表")); });
    // clickImage takes the same way as the button. The missing table raises an error in the
    // handler, which must end as one critical message and not leave the window.
    w.clickImage(QStringLiteral("imgPay"), 0);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().icon, ui::Icon::Critical);
    EXPECT_EQ(w.ShowNoDataMsg(), 0);
}

TEST_F(MainWindowTest, MenuItemsInOrderDisabledUntilTheirDialogLands) {
    // The window is not loaded here: the menus are complete once it is built.
    window = std::make_unique<frmAccountMain>();
    frmAccountMain& w = *window;
    QStringList bar;
    for (QAction* a : w.menuBar()->actions())
        bar << a->text();
    EXPECT_EQ(bar, QStringList({"報檢職類設定", "資料庫管理", "報檢統計報表", "報檢資料轉出", "說明"}));
    QStringList sub;
    for (QAction* a : w.menuBar()->actions()[1]->menu()->actions())
        sub << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(sub, QStringList({"學籍資料整批匯入", "單筆學籍資料輸入", "-", "特定對象身份別代碼維護", "-",
                                "資料庫備份", "-", "刪除報檢資料"}));
    for (const char* name :
         {"menuPRF", "menuDataIn", "menuDataOneIn", "menuWeakEdit", "menuDelDataBase", "menuSum", "menuDataOut"}) {
        SCOPED_TRACE(name);
        QAction* a = w.menuItem(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->isEnabled());
        int runs = 0;
        // Setting a handler is what enables an entry, so an entry can be chosen only when
        // something answers it.
        w.setMenuHandler(a->objectName(), [&] { ++runs; });
        EXPECT_TRUE(a->isEnabled());
        // An empty function takes the handler away and disables the entry again.
        w.setMenuHandler(a->objectName(), {});
        EXPECT_FALSE(a->isEnabled());
    }
    // These two entries belong to the window itself, so they are enabled from the start;
    // menuFile(0) also refuses a handler from outside.
    EXPECT_TRUE(w.menuItem(QStringLiteral("menuFile(0)"))->isEnabled());
    EXPECT_TRUE(w.menuItem(QStringLiteral("menuAboutFun(1)"))->isEnabled());
    EXPECT_THROW(w.setMenuHandler(QStringLiteral("menuFile(0)"), [] {}), std::invalid_argument);
}

TEST_F(MainWindowTest, DeleteMenuAsksThenOpensGroupZeroAfresh) {
    frmAccountMain& w = loaded();
    int dialogs = 0;
    w.setMenuHandler(QStringLiteral("menuDelDataBase"), [&] { ++dialogs; });
    // Group 2 is opened first, so that a return to group 0 can be told from never having left it.
    w.SelectCommandLocation(2);

    prompts.answer(ui::Answer::No);
    w.menuItem(QStringLiteral("menuDelDataBase"))->trigger();
    // After No neither the dialog nor the change of group may happen.
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(w.currentGroup(), 2);
    EXPECT_EQ(prompts.last().text, QStringLiteral("確定要刪除資料庫中之報檢資料？"));
    EXPECT_EQ(prompts.last().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(prompts.last().icon, ui::Icon::Question);

    prompts.answer(ui::Answer::Yes);
    w.menuItem(QStringLiteral("menuDelDataBase"))->trigger();
    // After Yes the dialog runs once, and group 0 is opened again with its first panel in front.
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(w.currentGroup(), 0);
    EXPECT_EQ(w.frontPanel(), QStringLiteral("picPerson(0)"));
}

TEST_F(MainWindowTest, SumMenuFailureIsIgnored) {
    frmAccountMain& w = loaded();
    // An exception from this handler is dropped without a message, unlike a database failure in an
    // image handler, which is shown.
    w.setMenuHandler(QStringLiteral("menuSum"), [] { throw std::runtime_error("nothing to count"); });
    w.menuItem(QStringLiteral("menuSum"))->trigger();
    EXPECT_TRUE(prompts.boxes.isEmpty());
}

TEST_F(MainWindowTest, PressedLookAndPointers) {
    frmAccountMain& w = loaded();
    w.show();
    QToolButton* img = w.imgPerson[1];
    // Press and release are sent separately, so the pressed look can be checked while the button
    // is held down.
    QTest::mousePress(img, Qt::LeftButton);
    EXPECT_EQ(img->property("BorderStyle").toInt(), 1);
    QTest::mouseRelease(img, Qt::LeftButton);
    EXPECT_EQ(img->property("BorderStyle").toInt(), 0);
    // The release is a click: the image's panel is at the front.
    EXPECT_EQ(w.frontPanel(), QStringLiteral("picPerson(1)"));

    for (QToolButton* t : w.imgPerson)
        EXPECT_EQ(t->cursor().shape(), Qt::BitmapCursor);
    // Image 1 is left out because this group has no button with that number.
    EXPECT_EQ(w.imgGroup[0]->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(w.imgGroup[2]->cursor().shape(), Qt::BitmapCursor);
    for (QToolButton* t : w.imgVunro)
        EXPECT_NE(t->cursor().shape(), Qt::BitmapCursor);
    for (QToolButton* t : w.imgPay)
        EXPECT_NE(t->cursor().shape(), Qt::BitmapCursor);
}

TEST_F(MainWindowTest, DeadlineButtonsEditTheirDeadlineAndRebuildTheLabels) {
    // The two deadlines start on different days, 10 and 20, so the labels below can reach 28 only
    // if each button edits its own.
    core::settings().PersonPayEnd = QStringLiteral("1150110");
    core::settings().GroupPayEnd = QStringLiteral("1150120");
    frmAccountMain& w = loaded();
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind);
        int seen = -1;
        // The runner takes the place of the dialog's own loop: it receives the dialog, picks a day
        // and presses the button, so no one has to operate it.
        ui::setModalRunner([&](QDialog& d) {
            auto& dlg = dynamic_cast<core::frmSetdate&>(d);
            // The dialog learns from this flag which deadline it edits, so the flag has to be set
            // before the dialog opens.
            seen = core::flags().PayDateKind;
            dlg.cmbPayEnd[2]->setCurrentIndex(dlg.cmbPayEnd[2]->findText(QStringLiteral("28")));
            dlg.cmdSure[0]->click();
        });
        testing_support::click(w.cmdSetPayDate[kind]);
        EXPECT_EQ(seen, kind);
    }
    EXPECT_EQ(w.lblPayEnd->text(), QStringLiteral("115 年 01 月 28 日 "));
    EXPECT_EQ(w.lblGroupPayEnd->text(), QStringLiteral("115 年 01 月 28 日 "));
}

TEST_F(MainWindowTest, AboutBoxShowsTheBuildsVersion) {
    frmAccountMain& w = loaded();
    // The texts are copied out inside the runner because the dialog may be gone once the menu call
    // returns.
    QString version, title;
    ui::setModalRunner([&](QDialog& d) {
        auto& about = dynamic_cast<core::frmAbout&>(d);
        version = about.lblVersion->text();
        title = about.windowTitle();
        EXPECT_TRUE(about.cmdOK->isDefault());
        about.cmdOK->click();
    });
    w.menuItem(QStringLiteral("menuAboutFun(1)"))->trigger();
    EXPECT_EQ(version, QStringLiteral("版本 ") + QStringLiteral(APP_VERSION));
    EXPECT_EQ(title, QStringLiteral("關於Dalvren在校生報名繳費單管理程式........"));
    EXPECT_EQ(core::frmAbout::versionText(QStringLiteral("1.0")), QStringLiteral("版本 1.0.0"));
    EXPECT_EQ(core::frmAbout::versionText(QStringLiteral("2.3.4.5")), QStringLiteral("版本 2.3.4"));
}

TEST_F(MainWindowTest, BannerShowsInFrontOfThePanels) {
    frmAccountMain& w = loaded();
    w.show();
    w.showBanner(QStringLiteral("繳費單列印中，請稍候．．．．"));
    EXPECT_TRUE(w.picPrint()->isVisible());
    EXPECT_EQ(w.lblPrint()->text(), QStringLiteral("繳費單列印中，請稍候．．．．"));
    // The banner must lie wholly within the panel area, so it never covers the function column.
    EXPECT_TRUE(w.panelStack->geometry().contains(w.picPrint()->geometry()));
    w.hideBanner();
    EXPECT_FALSE(w.picPrint()->isVisible());
}

TEST_F(MainWindowTest, FitsTheSmallScreen) {
    frmAccountMain& w = loaded();
    w.show();
    EXPECT_LE(w.frameGeometry().width(), 1366);
    EXPECT_LE(w.frameGeometry().height(), 740);
    // The longest captions of the image columns fit their column.
    for (int n = 0; n < 4; ++n) {
        // Each group is opened in turn, since a hidden image column would not have its final size.
        w.SelectCommandLocation(n);
        QApplication::processEvents();
        for (QLabel* l : w.picFunction[n]->findChildren<QLabel*>())
            EXPECT_LE(l->geometry().bottom(), w.picFunction[n]->height()) << l->text().toStdString();
    }
    // These lines only produce pictures on request; with the variable unset the test ends here.
    const QString shot = qEnvironmentVariable("MAINWINDOW_SHOT");
    if (!shot.isEmpty()) {
        // An unset group number reads as 0, so the picture shows the first group by default.
        w.SelectCommandLocation(qEnvironmentVariableIntValue("MAINWINDOW_GROUP"));
        QApplication::processEvents();
        w.grab().save(shot);
        core::frmAbout about;
        about.show();
        about.grab().save(shot + QStringLiteral(".about.png"));
        core::frmSetdate setdate;
        setdate.show();
        setdate.grab().save(shot + QStringLiteral(".setdate.png"));
    }
}

TEST_F(MainWindowTest, ClosingTheWindowRunsTheShutDown) {
    frmAccountMain& w = loaded();
    w.show();
    w.close();
    // The hook counts exactly one end of the program, so closing must not start the shut-down
    // twice.
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(core::DBConn().isOpen());
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("SETfile"))));
    // The shut-down leaves SETfile in the data folder but no temp.mdb.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("temp.mdb"))));
}

TEST_F(MainWindowTest, MainHostIsTheLiveWindow) {
    EXPECT_EQ(core::mainHost(), nullptr);
    // Building the window is enough to make it the host, before any load, and destroying it clears
    // the pointer again, so mainHost() does not dangle.
    window = std::make_unique<frmAccountMain>();
    EXPECT_EQ(core::mainHost(), window.get());
    window.reset();
    EXPECT_EQ(core::mainHost(), nullptr);
}
