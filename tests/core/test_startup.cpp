// Start-up: the open loop with the path dialog, setfile.txt, and the load filling the dialog
// and the public settings.

#include "test_startup_fixture.h"

#include "core/startup/StartupData.h"
#include "platform/datafile/DataFile.h"

#include <QDir>
#include <QProcess>
#include <QToolButton>

using namespace startup_tests;
using testing_support::child;
using testing_support::click;

namespace {
// The tests compare whole messages, so these texts must match the program's character by
// character, full-width punctuation included.
const QString kOpenError = QStringLiteral("資料庫開啟錯誤!!可能是所設定的資料庫的路徑有錯，請重設資料庫路徑!!");
const QString kUnchanged = QStringLiteral("您沒有變更資料庫連結，系統將回到主程式．");
const QString kBye = QStringLiteral("即將結束程式，謝謝您的使用！");
const QString kFirstUse = QStringLiteral("您為第一次使用本程式，請先設定參檢學校及繳費期限資料!");
}  // namespace

TEST_F(StartupTest, MissingDataFileAsksForAPathAndOpensTheChosenFile) {
    const QString other = path(QStringLiteral("備份/學校資料.mdb"));
    QDir().mkpath(path(QStringLiteral("備份")));
    // The data file is moved, not copied, so the default path has nothing to open. The target
    // folder is made first because a rename does not create it.
    QFile::rename(core::defaultDataBasePath(), other);
    // The row goes into the moved file, the one the load is meant to end up with.
    storeConfiguredRow(other);

    QStringList shownPaths;
    // The runner stands in for the operator while a modal dialog is up. It has to be set before
    // loadForm, because the path dialog appears in the middle of the load.
    ui::setModalRunner([&](QDialog& d) {
        auto* box = child<QPlainTextEdit>(&d, "lblDataBase");
        shownPaths << box->toPlainText();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("資料庫路徑設定........."));
        box->setPlainText(other);
        // The answer is queued before the click, since the question is asked and answered inside
        // it.
        prompts.answer(ui::Answer::Yes);
        click(child<QPushButton>(&d, "cmdSure"));
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_TRUE(loadForm());

    // Two boxes and no more: the failed open and the question about the new path. The second open
    // succeeds silently.
    ASSERT_EQ(prompts.boxes.size(), 2);
    EXPECT_EQ(prompts.boxes[0].text, kOpenError);
    EXPECT_EQ(prompts.boxes[0].title, QStringLiteral("錯誤......."));
    EXPECT_EQ(prompts.boxes[0].icon, ui::Icon::Warning);
    EXPECT_EQ(prompts.boxes[1].text, QStringLiteral("確定要將資料庫路徑變更為：\n") + other);
    EXPECT_EQ(prompts.boxes[1].title, QStringLiteral("確認....."));
    EXPECT_EQ(prompts.boxes[1].icon, ui::Icon::Question);
    EXPECT_EQ(prompts.boxes[1].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(shownPaths, QStringList{core::defaultDataBasePath()});

    EXPECT_TRUE(core::DBConn().isOpen());
    EXPECT_EQ(core::DBConn().path(), other);
    EXPECT_EQ(core::settings().DataBasePath, other);
    // The flag stays set although the chosen file opened: it records that an open failed during
    // this start. The good start further down expects it false.
    EXPECT_TRUE(core::flags().DBOpenFailed);
    EXPECT_EQ(fileText(path("setfile.txt")), other + "\n");
    // The box shows code and name run together, while the setting holds the code alone.
    EXPECT_EQ(frm->cmbSchool->currentText(), QStringLiteral("2青山高級商工職業學校"));
    EXPECT_EQ(core::settings().SchoolNo, "2");
    EXPECT_TRUE(frm->isVisible());

    // The next start begins with the default path again, and a good open leaves setfile.txt alone.
    frm.reset();
    // The form and the connection are given up before a new data file is generated on the default
    // path, so the second load starts with nothing open.
    core::DBConn().close();
    datafile::generate(core::defaultDataBasePath());
    storeConfiguredRow();
    // Removed so that a setfile.txt found after the second load could only have been written by
    // it.
    QFile::remove(path("setfile.txt"));
    prompts.clear();
    ASSERT_TRUE(loadForm());
    EXPECT_EQ(core::DBConn().path(), core::defaultDataBasePath());
    EXPECT_FALSE(core::flags().DBOpenFailed);
    EXPECT_FALSE(QFile::exists(path("setfile.txt")));
    EXPECT_TRUE(prompts.boxes.isEmpty());
}

TEST_F(StartupTest, UnchangedPathTriesAgainAndLeavingEndsTheProgram) {
    QFile::remove(core::defaultDataBasePath());
    int shown = 0;
    ui::setModalRunner([&](QDialog& d) {
        ++shown;
        if (shown == 1) {
            // A changed path answered No keeps the dialog open; then 確定 on the old path.
            auto* box = child<QPlainTextEdit>(&d, "lblDataBase");
            box->setPlainText(path("其他.mdb"));
            click(child<QPushButton>(&d, "cmdSure"));
            EXPECT_TRUE(d.isVisible());
            // Typing the old path back makes the text equal to the configured one, so 確定 asks
            // nothing, reports the unchanged path and closes, and the load tries to open again.
            box->setPlainText(core::defaultDataBasePath());
            click(child<QPushButton>(&d, "cmdSure"));
            EXPECT_FALSE(d.isVisible());
        } else {
            click(child<QPushButton>(&d, "cmdCancel"));
        }
    });
    EXPECT_FALSE(loadForm());

    EXPECT_EQ(shown, 2);
    // The whole course in order: the open fails, the changed path is questioned and declined, the
    // old path is reported as unchanged, the second open fails, and leaving says goodbye.
    EXPECT_EQ(prompts.messages(),
              (QStringList{kOpenError, QStringLiteral("確定要將資料庫路徑變更為：\n") + path("其他.mdb"), kUnchanged,
                           kOpenError, kBye}));
    EXPECT_EQ(prompts.boxes[2].title, QString());
    EXPECT_EQ(prompts.boxes[2].icon, ui::Icon::None);
    // The fixture's hook counts the end of the program instead of ending it, which is why the
    // state can still be checked here.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(core::settings().DataBasePath, core::defaultDataBasePath());
    EXPECT_FALSE(core::DBConn().isOpen());
    EXPECT_FALSE(frm->isVisible());
    // No changed path was confirmed, so none is written.
    EXPECT_FALSE(QFile::exists(path("setfile.txt")));
    EXPECT_FALSE(QFile::exists(core::defaultDataBasePath())) << "the failed open must create nothing";
}

TEST_F(StartupTest, ClosingThePathDialogTriesTheSamePathAgain) {
    QFile::remove(core::defaultDataBasePath());
    int shown = 0;
    ui::setModalRunner([&](QDialog& d) {
        // Closing the dialog by its window is neither a confirmation nor a way out: no message
        // about an unchanged path appears, and the open is tried again. Only the cancel button
        // ends the loop, so the second round must use it or the load would go on asking.
        if (++shown == 1)
            d.close();
        else
            click(child<QPushButton>(&d, "cmdCancel"));
    });
    EXPECT_FALSE(loadForm());
    EXPECT_EQ(prompts.messages(), (QStringList{kOpenError, kOpenError, kBye}));
    EXPECT_EQ(core::settings().DataBasePath, core::defaultDataBasePath());
}

// What the load cannot open leads to the open message and the path dialog on the default path.
TEST_F(StartupTest, UnopenableDataFilesLeadToThePathDialog) {
    // Each case spoils the data file in its own way; the operator must see the same message and
    // the same dialog for all of them.
    const struct {
        const char* name;
        std::function<void()> spoil;
    } cases[] = {
        {"missing file", [] { QFile::remove(core::defaultDataBasePath()); }},
        {"not a data file",
         [] {
             QFile f(core::defaultDataBasePath());
             // Truncating leaves a file that exists but holds only this text, which sets the case
             // apart from the missing file.
             f.open(QIODevice::WriteOnly | QIODevice::Truncate);
             f.write("Standard Jet DB, but not really");
         }},
        {"no 系統參數",
         [] {
             // The connection is local to the lambda, so it is gone before the load tries the
             // file. The result is a readable database that lacks one table, and that too must
             // count as a failed open.
             db::Connection c;
             c.open(core::defaultDataBasePath());
             c.execute(QStringLiteral("DROP TABLE 系統參數"));
         }},
        {"no 學校代碼表",
         [] {
             db::Connection c;
             c.open(core::defaultDataBasePath());
             c.execute(QStringLiteral("DROP TABLE 學校代碼表"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh file for each round undoes the damage of the case before, so that every case has
        // a single fault.
        datafile::generate(core::defaultDataBasePath());
        c.spoil();
        prompts.clear();
        QString shownPath;
        ui::setModalRunner([&](QDialog& d) {
            shownPath = child<QPlainTextEdit>(&d, "lblDataBase")->toPlainText();
            click(child<QPushButton>(&d, "cmdCancel"));
        });
        EXPECT_FALSE(loadForm());
        EXPECT_EQ(prompts.messages(), (QStringList{kOpenError, kBye}));
        EXPECT_EQ(shownPath, core::defaultDataBasePath());
        // This also holds for the two cases with a dropped table, where the file itself is a
        // proper database: the program must not be left connected to it.
        EXPECT_FALSE(core::DBConn().isOpen());
    }
}

TEST_F(StartupTest, ADataFileLockedByAnotherProgramIsSaidToBeInUse) {
    storeConfiguredRow();
    // Another program writing the file holds it locked.
    auto other = std::make_unique<db::Connection>();
    // The second connection is held by a pointer so that the runner can destroy it, and with it
    // the lock, while the load is waiting in the path dialog.
    other->open(core::defaultDataBasePath());
    // The transaction is left open on purpose: the exclusive lock lasts until the connection goes.
    // The update sets a column to its own value, so the row stays as stored.
    other->executeScript(QStringLiteral("BEGIN EXCLUSIVE; UPDATE 系統參數 SET cashier = cashier;"));
    int shown = 0;
    ui::setModalRunner([&](QDialog& d) {
        ++shown;
        // The other program lets go; 確定 on the same path tries again.
        other.reset();
        click(child<QPushButton>(&d, "cmdSure"));
    });
    ASSERT_TRUE(loadForm());
    EXPECT_EQ(shown, 1);
    // A locked file gets a message of its own that names the path, not the general open error.
    // Confirming the same path reports it as unchanged, and the next open succeeds.
    EXPECT_EQ(prompts.messages(), (QStringList{core::startup::inUseText(core::defaultDataBasePath()), kUnchanged}));
    EXPECT_EQ(prompts.boxes[0].title, QStringLiteral("錯誤......."));
    EXPECT_TRUE(core::DBConn().isOpen());
    EXPECT_EQ(frm->cmbSchool->currentText(), QStringLiteral("2青山高級商工職業學校"));
}

TEST_F(StartupTest, AReadOnlyProgramFolderIsSaidAtStart) {
    storeConfiguredRow();
    auto chattr = [&](const char* flag) {
        // QProcess::execute returns a negative value when the program cannot be started, so
        // comparing with 0 covers a missing chattr as well as a refused one.
        return QProcess::execute(QStringLiteral("chattr"), {QString::fromLatin1(flag), folder()}) == 0;
    };
    // The immutable flag stops the creation of files in the folder even for root, whom permission
    // bits would not hold back. Setting it needs privileges and a file system that supports it,
    // hence the skip.
    if (!chattr("+i"))
        GTEST_SKIP() << "chattr not available here";
    // The result is kept and the flag taken off before anything is asserted. A failing ASSERT
    // returns at once and would leave a folder that cannot be cleaned up.
    const bool loaded = loadForm();
    chattr("-i");
    ASSERT_TRUE(loaded);
    // The configured row matters here: with an empty school the first-use message would come as a
    // second box.
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().title, QStringLiteral("注意........."));
    EXPECT_EQ(prompts.last().icon, ui::Icon::Warning);
    EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("程式資料夾：") + QDir(folder()).absolutePath()))
        << prompts.last().text.toStdString();
    EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("下列位置無法寫入")));
    // Still the dialog the operator knows; a writable folder says nothing.
    EXPECT_TRUE(frm->isVisible());
    EXPECT_TRUE(core::startup::unwritableText(core::defaultDataBasePath()).isEmpty());
    // No hidden .part file may be left behind in the folder. QDir::Hidden is needed because names
    // that start with a dot are not listed otherwise.
    EXPECT_TRUE(QDir(folder()).entryList({QStringLiteral(".*.part")}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(StartupTest, BrowseStartsFromTheBoxAndACancelKeepsIt) {
    core::settings().DataBasePath = path("a.mdb");
    // The dialog is used directly, without a load; its box takes the path from the settings when
    // it is built, so the setting comes first.
    core::frmDataBase d;
    auto* box = d.lblDataBase;
    EXPECT_EQ(box->toPlainText(), path("a.mdb"));

    prompts.answerFile(path("b.mdb"));
    click(d.cmdOpen);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().kind, ui::Box::OpenFile);
    EXPECT_EQ(prompts.last().filter, QStringLiteral("Access檔(*.mdb)|*.mdb|所有檔案(*.*)|*.*"));
    EXPECT_EQ(prompts.last().initialName, path("a.mdb"));
    EXPECT_EQ(box->toPlainText(), path("b.mdb"));

    // A cancel keeps the text; a text that is no file name starts the dialog without a name.
    box->setPlainText(QStringLiteral("第一行\n第二行"));
    // No file is queued this time, which counts as a cancel. The two-line text is not offered as a
    // name, yet it stays in the box unchanged.
    click(d.cmdOpen);
    EXPECT_EQ(prompts.last().initialName, QString());
    EXPECT_EQ(box->toPlainText(), QStringLiteral("第一行\n第二行"));
}

TEST_F(StartupTest, FirstUseOpensInEditModeWithTheFocusOnTheSchool) {
    ASSERT_TRUE(loadForm());  // the generated file: 系統參數 empty

    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, kFirstUse);
    EXPECT_EQ(prompts.last().title, QStringLiteral("提醒您...."));
    EXPECT_EQ(prompts.last().icon, ui::Icon::Warning);
    EXPECT_TRUE(frm->inEditMode());
    EXPECT_EQ(frm->cmdSure[1]->text(), QStringLiteral("確定修改"));
    EXPECT_FALSE(frm->cmdSure[0]->isEnabled());
    EXPECT_TRUE(frm->cmdSure[2]->isVisible());
    EXPECT_TRUE(frm->cmbSchool->isEnabled());
    EXPECT_FALSE(frm->txtBarCode[0]->isEnabled());
    // focusWidget names the child that holds the focus within its window, even when the window is
    // not the active one, so the check does not depend on the desktop.
    EXPECT_EQ(frm->focusWidget(), frm->cmbSchool);

    // The schools in the table's order, code and name run together, none chosen.
    EXPECT_EQ(comboItems(frm->cmbSchool).mid(0, 2),
              (QStringList{QStringLiteral("1臨海高級工業職業學校"), QStringLiteral("2青山高級商工職業學校")}));
    EXPECT_EQ(frm->cmbSchool->currentText(), QString());
    // The fixture sets this to 7 beforehand, so the 0 shows that the load wrote it.
    EXPECT_EQ(core::flags().BillModeReady, 0);
    EXPECT_FALSE(core::flags().DBOpenFailed);
    EXPECT_EQ(core::settings().BillMode, "0");
    EXPECT_EQ(core::settings().SysExamKind, "3");
}

TEST_F(StartupTest, StoredParametersFillTheDialogAndTheSettings) {
    storeConfiguredRow();
    ASSERT_TRUE(loadForm());

    EXPECT_TRUE(prompts.boxes.isEmpty());
    EXPECT_FALSE(frm->inEditMode());
    EXPECT_TRUE(frm->cmdSure[0]->isEnabled());
    EXPECT_FALSE(frm->cmdSure[2]->isVisible());
    // One or two widgets of each group are checked: outside edit mode the boxes and the change
    // buttons are all locked.
    for (QWidget* w :
         std::initializer_list<QWidget*>{frm->txtYear, frm->cmbSchool, frm->cmbPayEnd[0], frm->cmbPayEnd[5],
                                         frm->txtBarCode[0], frm->txtName[0], frm->cmdBarCodeChg, frm->cmdName})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

    const core::Settings& s = core::settings();
    EXPECT_EQ(s.DataBasePath, core::defaultDataBasePath());
    EXPECT_EQ(s.TestYear, "115");
    EXPECT_EQ(s.SysSTP, "1");
    // The stored text 2青山高級商工職業學校 is split into the code 2 and the name after it.
    EXPECT_EQ(s.SchoolNo, "2");
    EXPECT_EQ(s.SchoolName, QStringLiteral("青山高級商工職業學校"));
    EXPECT_EQ(s.PersonPayEnd, "1150110");
    EXPECT_EQ(s.GroupPayEnd, "1140220");
    // The box shows the name with its spaces as stored, while the setting is trimmed. The unit
    // code, stored as " 5150 ", is trimmed in the same way.
    EXPECT_EQ(frm->txtName[0]->text(), QStringLiteral(" 王出納 "));
    EXPECT_EQ(s.CashierName, QStringLiteral("王出納"));
    EXPECT_EQ(s.PresidentName, QStringLiteral("陳校長"));
    EXPECT_EQ(s.PostUnitCode, "5150");
    EXPECT_EQ(s.PostAccountNo, "04411234");
    EXPECT_EQ(s.CollectCode40K, "1A2");
    EXPECT_EQ(s.BillMode, "1");

    EXPECT_EQ(frm->txtYear->text(), "115");
    // Both year lists are built from the test year: 115 and the year before it.
    EXPECT_EQ(comboItems(frm->cmbPayEnd[0]), (QStringList{"115", "114"}));
    EXPECT_EQ(comboItems(frm->cmbPayEnd[3]), (QStringList{"115", "114"}));
    // Combos 0 to 2 hold the individual deadline and 3 to 5 the group one, here 114, 02 and 20.
    EXPECT_EQ(frm->cmbPayEnd[3]->currentText() + frm->cmbPayEnd[4]->currentText() + frm->cmbPayEnd[5]->currentText(),
              "1140220");
    EXPECT_TRUE(frm->isVisible());
}

// The stored individual deadline in the three combos: each part that the list holds is shown.
TEST_F(StartupTest, StoredDeadlineIsCutIntoTheCombos) {
    // A text of seven characters is cut into 3 + 2 + 2, and each part is looked up on its own, so
    // 1151310 still shows 115 and 10 around an empty month. With six characters no part is shown,
    // not even the 115 that the list holds.
    const struct {
        const char* stored;
        const char* year;
        const char* month;
        const char* day;
    } cases[] = {
        {"1150110", "115", "01", "10"},  // the test year
        {"1140230", "114", "02", "30"},  // the year before; no date check
        {"1160110", "", "01", "10"},     // a year the list does not hold
        {"1151310", "115", "", "10"},    // a month the list does not hold
        {"115011", "", "", ""},          // 6 characters: nothing selected
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        storeConfiguredRow();
        // Only this column is overwritten after the full row, so the rest of each load is the
        // same.
        storeRow({{"personpaydate", c.stored}});
        ASSERT_TRUE(loadForm());
        EXPECT_EQ(frm->cmbPayEnd[0]->currentText(), c.year);
        EXPECT_EQ(frm->cmbPayEnd[1]->currentText(), c.month);
        EXPECT_EQ(frm->cmbPayEnd[2]->currentText(), c.day);
        // The setting keeps the stored text whole, even where the combos could not show it.
        EXPECT_EQ(core::settings().PersonPayEnd, c.stored);
        // The next round writes the row through a connection of its own and expects the load to
        // open the file, so form and connection must go first.
        frm.reset();
        core::DBConn().close();
    }
}

TEST_F(StartupTest, NullColumnsAreSkippedOneByOne) {
    storeConfiguredRow();
    // An empty QVariant is bound as NULL, which is not the same as the empty text used for the
    // deadline above.
    storeRow({{"YR", QVariant()}, {"accountant", QVariant()}, {"schoolcode", QVariant()}});
    // The earlier value makes the skip visible: a NULL column must leave the setting alone, not
    // empty it.
    core::settings().AccountantName = QStringLiteral("前值");
    ASSERT_TRUE(loadForm());

    EXPECT_EQ(frm->txtYear->text(), QString());
    // Without a test year there is nothing to build the year list from.
    EXPECT_EQ(frm->cmbPayEnd[0]->count(), 0);
    EXPECT_EQ(core::settings().AccountantName, QStringLiteral("前值"));
    EXPECT_EQ(core::settings().CashierName, QStringLiteral("王出納"));
    EXPECT_EQ(core::settings().PresidentName, QStringLiteral("陳校長"));
    EXPECT_EQ(core::settings().PersonPayEnd, "1150110");
    EXPECT_EQ(prompts.messages(), QStringList{kFirstUse});  // the school is empty
}

TEST_F(StartupTest, ATableWithoutItsRowShowsEmptyBoxesAndCannotBeSaved) {
    {
        db::Connection c;
        c.open(core::defaultDataBasePath());
        // An UPDATE on a table without rows succeeds and changes nothing, so a save cannot take
        // the absence of an error as proof that it stored something.
        c.execute(QStringLiteral("DELETE FROM 系統參數"));
    }
    ASSERT_TRUE(loadForm());
    EXPECT_EQ(prompts.messages(), QStringList{kFirstUse});
    EXPECT_EQ(frm->txtYear->text(), QString());

    frm->txtYear->setText("115");
    frm->cmbSchool->setEditText(QStringLiteral("1臨海高級工業職業學校"));
    frm->cmbPayEnd[0]->setCurrentIndex(0);
    frm->cmbPayEnd[1]->setCurrentIndex(0);
    frm->cmbPayEnd[2]->setCurrentIndex(0);
    prompts.clear();
    click(frm->cmdSure[1]);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().icon, ui::Icon::Warning);
    EXPECT_TRUE(frm->inEditMode()) << "a save that wrote nothing must not pass for one";
    // The settings must not take over a school that never reached the data file.
    EXPECT_EQ(core::settings().SchoolNo, QString());
}
