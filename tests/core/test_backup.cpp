// The backup copy and the shut-down's SETfile and compaction.
#include "core/mainwindow/Backup.h"
#include "core/mainwindow/BackupMenu.h"

#include "core/startup/StartupData.h"

#include "platform/ui/Program.h"
#include "support/DataFileTest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

// Runs the backup and the shut-down against real files in temporary folders and judges them by
// bytes, sizes, row counts and folder listings. A backup copies the open data file to the path
// chosen in the save dialog. The shut-down notes the data file's path in SETfile, then compacts
// the file by way of temp.mdb in the program folder, and ends the program even when the compaction
// is skipped. Because the compaction depends on each earlier step, many tests block one step and
// check that the data file keeps its exact bytes.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A file that is missing or cannot be opened gives an empty array, the same as an empty file, so
// existence is checked separately where it matters.
QByteArray bytesOf(const QString& p) {
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs that. A failed open leaves only this helper; the calling
// test is marked as failed but runs on.
void writeBytes(const QString& p, const QByteArray& b) {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
}

// The number of roster rows in a data file, read through a connection of its own.
int rosterRows(const QString& p) {
    // A separate connection lets this work on copies, and also after the shut-down has closed the
    // program's own.
    db::Connection c;
    c.open(p);
    const int n = c.scalar(QStringLiteral("SELECT count(*) FROM 學籍資料")).toInt();
    // SQLite answers with the single word ok for a sound file, so each row count doubles as a
    // check that the file is whole.
    EXPECT_EQ(c.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    return n;
}

// Starts each test with one roster row, which is why an intact copy is expected to count 1.
class BackupTest : public testing_support::DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        // The hook counts the request to end the program, so a test can go on and look at the
        // files after shutDown().
        ui::setEndProgramHook([this](int) { ++ended; });
        addStudent(QStringLiteral("A123456789"), QStringLiteral("王小明"));
    }
    // Reads the setting on each call, so it follows a test that points DataBasePath to another
    // file.
    QString dataFile() const { return core::settings().DataBasePath; }
    // Many rows written and deleted again leave free pages that a compaction gives back.
    void leaveFreeSpace() {
        // One transaction covers the 3000 inserts and the delete. At 200 characters of address a
        // row, that is some 600,000 bytes, far more than the one row that stays.
        db::Transaction t(core::DBConn());
        auto st =
            core::DBConn().prepare(QStringLiteral("INSERT INTO 學籍資料 (身分證, 姓名, 通訊地址) VALUES (?, ?, ?)"));
        for (int i = 0; i < 3000; ++i)
            st->exec({QStringLiteral("B%1").arg(i, 9, 10, QLatin1Char('0')), QStringLiteral("測試"),
                      QString(200, QLatin1Char('x'))});
        st.reset();
        // The filler ids run from B000000000 to B000002999, so the pattern catches them and spares
        // A123456789.
        core::DBConn().execute(QStringLiteral("DELETE FROM 學籍資料 WHERE 身分證 LIKE 'B%'"));
        t.commit();
    }
    int ended = 0;
};

}  // namespace

TEST_F(BackupTest, CancelledSaveDialogCopiesNothing) {
    prompts.answerFile(std::nullopt);
    core::runBackup();
    // The save dialog itself is recorded as a box, so the cancel notice is the second one.
    ASSERT_EQ(prompts.boxes.size(), 2);
    EXPECT_EQ(prompts.boxes[0].kind, ui::Box::SaveFile);
    EXPECT_EQ(prompts.boxes[0].filter, QStringLiteral("Access Files (*.mdb)|*.mdb"));
    EXPECT_EQ(prompts.last().text, QStringLiteral("使用者按了「取消」按鈕"));
    // Hidden files are listed too, so a partial copy with a leading dot would be counted beside
    // the data file.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(BackupTest, CopiesWhileOpenAndOverwritesAnExistingFile) {
    const QString target = path(QStringLiteral("備份.mdb"));
    writeBytes(target, "an older file that is not even a data file");
    prompts.answerFile(target);
    core::runBackup();
    EXPECT_EQ(prompts.last().text, QStringLiteral("資料庫已備份至：\n") + target);
    EXPECT_EQ(prompts.last().buttons, ui::Buttons::Ok);
    EXPECT_TRUE(core::DBConn().isOpen());
    EXPECT_EQ(rosterRows(target), 1);
    // No half-written copy is left beside it.
    EXPECT_EQ(QDir(folder()).entryList({QStringLiteral(".*tmp")}, QDir::Files | QDir::Hidden).size(), 0);
}

TEST_F(BackupTest, TheDataFileItselfIsRefused) {
    const QByteArray before = bytesOf(dataFile());
    // The second spelling adds "/./" to the same path. A plain comparison of strings would let it
    // pass, and the backup would then overwrite its own source.
    for (const QString& target : {dataFile(), folder() + QStringLiteral("/./") + core::dataFileName()}) {
        SCOPED_TRACE(target.toStdString());
        prompts.answerFile(target);
        core::runBackup();
        EXPECT_EQ(prompts.last().icon, ui::Icon::Critical);
        EXPECT_FALSE(prompts.last().text.startsWith(QStringLiteral("資料庫已備份至")));
    }
    EXPECT_EQ(bytesOf(dataFile()), before);
    EXPECT_EQ(rosterRows(dataFile()), 1);
}

TEST_F(BackupTest, AFailedCopyIsReportedNotConfirmed) {
    const QString target = path(QStringLiteral("沒有這個資料夾/備份.mdb"));
    prompts.answerFile(target);
    core::runBackup();
    EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("資料庫備份失敗")));
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(BackupTest, ShutDownLeavesACompactedIntactFileAndSetFile) {
    leaveFreeSpace();
    const qint64 before = QFileInfo(dataFile()).size();
    core::shutDown();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(core::DBConn().isOpen());
    // Nearly all of the file is freed pages by now, so half the old size is a generous limit for a
    // compaction that worked.
    EXPECT_LT(QFileInfo(dataFile()).size(), before / 2);
    EXPECT_EQ(rosterRows(dataFile()), 1);
    EXPECT_EQ(bytesOf(path(QStringLiteral("SETfile"))), (dataFile() + QStringLiteral("\r\n")).toUtf8());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("temp.mdb"))));
    // Exactly the data file and SETfile remain; a journal or temporary file would raise the count.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    EXPECT_TRUE(prompts.boxes.isEmpty());
}

TEST_F(BackupTest, ALeftoverTempFileLeavesTheDataFileUntouched) {
    leaveFreeSpace();
    // The connection is closed before the bytes are read, so the snapshot is of a file at rest.
    core::DBConn().close();
    writeBytes(path(QStringLiteral("temp.mdb")), "left by an earlier exit");
    const QByteArray before = bytesOf(dataFile());
    // Every exit skips the compaction until the file is removed.
    for (int run = 0; run < 2; ++run) {
        core::shutDown();
        EXPECT_EQ(bytesOf(dataFile()), before);
        EXPECT_EQ(bytesOf(path(QStringLiteral("temp.mdb"))), QByteArray("left by an earlier exit"));
        EXPECT_TRUE(QFile::exists(path(QStringLiteral("SETfile"))));
    }
    // A skipped compaction does not hold up the exit: both runs reached the end hook.
    EXPECT_EQ(ended, 2);
    QFile::remove(path(QStringLiteral("temp.mdb")));
    core::shutDown();
    EXPECT_LT(QFileInfo(dataFile()).size(), before.size() / 2);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("temp.mdb"))));
}

// The data file lives in another folder here, while SETfile and temp.mdb still belong to the
// program folder. Setting and connection must both be moved to the new file.
TEST_F(BackupTest, ADataFileChosenElsewhereIsTheOneCompactedAndNoted) {
    QTemporaryDir other;
    const QString moved = other.filePath(QStringLiteral("其他.mdb"));
    core::DBConn().close();
    ASSERT_TRUE(QFile::copy(dataFile(), moved));
    core::settings().DataBasePath = moved;
    core::DBConn().open(moved);
    leaveFreeSpace();
    const qint64 before = QFileInfo(moved).size();
    core::shutDown();
    EXPECT_LT(QFileInfo(moved).size(), before / 2);
    EXPECT_EQ(rosterRows(moved), 1);
    EXPECT_EQ(bytesOf(path(QStringLiteral("SETfile"))), (moved + QStringLiteral("\r\n")).toUtf8());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("temp.mdb"))));
    EXPECT_EQ(QDir(other.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(BackupTest, AnUnwritableSetFileIsReportedAndNothingIsCompacted) {
    leaveFreeSpace();
    // A folder with the name SETfile makes writing the file fail. The path is written before the
    // compaction, and a failure there stops the compaction but not the exit.
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("SETfile")));
    core::DBConn().close();
    const QByteArray before = bytesOf(dataFile());
    core::shutDown();
    EXPECT_EQ(ended, 1);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(bytesOf(dataFile()), before);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("temp.mdb"))));
}

TEST_F(BackupTest, ADataFileThatCannotBeCompactedStaysAsItWasWithoutTemp) {
    core::DBConn().close();
    // 4096 bytes of z carry no SQLite header, so the compaction fails on its source and has to
    // remove whatever it began in temp.mdb.
    writeBytes(dataFile(), QByteArray(4096, 'z'));
    EXPECT_EQ(core::compactDataFile(dataFile(), folder()), core::CompactResult::CompactFailed);
    EXPECT_EQ(bytesOf(dataFile()), QByteArray(4096, 'z'));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("temp.mdb"))));
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(BackupTest, AFailedReplacementKeepsTheOldDataFileAndLeavesTheCompactedCopy) {
    // A folder in which nothing can be created or renamed, even by root.
    QTemporaryDir other;
    const QString moved = other.filePath(QStringLiteral("其他.mdb"));
    core::DBConn().close();
    ASSERT_TRUE(QFile::copy(dataFile(), moved));
    core::settings().DataBasePath = moved;
    core::DBConn().open(moved);
    leaveFreeSpace();
    // compactDataFile is called directly below, so the test closes the connection itself.
    core::DBConn().close();
    const QByteArray before = bytesOf(moved);
    auto chattr = [&](const char* flag) {
        return QProcess::execute(QStringLiteral("chattr"), {QString::fromLatin1(flag), other.path()}) == 0;
    };
    // Setting the immutable flag needs privileges and a file system that supports it; where it
    // fails the test is skipped.
    if (!chattr("+i"))
        GTEST_SKIP() << "chattr not available here";
    const core::CompactResult result = core::compactDataFile(moved, folder());
    // The listing is taken while the folder is still locked, and no assertion stands before the
    // flag is cleared. An early return there would leave a folder that QTemporaryDir cannot
    // delete.
    const QStringList left = QDir(other.path()).entryList(QDir::Files | QDir::Hidden);
    chattr("-i");
    EXPECT_EQ(result, core::CompactResult::ReplaceFailed);
    EXPECT_EQ(bytesOf(moved), before);
    EXPECT_EQ(left, QStringList{QStringLiteral("其他.mdb")});
    // The compacted copy stays behind, whole; it makes later exits skip until it is removed.
    EXPECT_EQ(rosterRows(path(QStringLiteral("temp.mdb"))), 1);
    EXPECT_EQ(core::compactDataFile(moved, folder()), core::CompactResult::TempLeftOver);
}

namespace {

// A folder outside the program folder, where a planted link points.
struct Outside {
    QTemporaryDir dir;
    QString file(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
};

}  // namespace

TEST_F(BackupTest, TheProgramsOwnFilesNeverFollowALink) {
    leaveFreeSpace();
    Outside outside;
    const QString elsewhere = outside.file("elsewhere");
    // A dangling temp.mdb link: the compaction would write the whole data file to its target.
    ASSERT_TRUE(QFile::link(outside.file("stolen.mdb"), path(QStringLiteral("temp.mdb"))));
    // SETfile and setfile.txt links to a file that must stay as it is.
    writeBytes(elsewhere, "keep me");
    ASSERT_TRUE(QFile::link(elsewhere, path(QStringLiteral("SETfile"))));
    ASSERT_TRUE(QFile::link(elsewhere, path(QStringLiteral("setfile.txt"))));
    const QByteArray before = bytesOf(dataFile());

    // This call writes setfile.txt, and the shut-down after it writes SETfile, so both links are
    // put to the test.
    core::startup::writeSetFile(dataFile());
    core::shutDown();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(QFileInfo::exists(outside.file("stolen.mdb")));
    EXPECT_EQ(bytesOf(elsewhere), QByteArray("keep me"));
    // The link named temp.mdb is left over like a file of that name: nothing is compacted.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("temp.mdb"))).isSymLink());
    EXPECT_EQ(bytesOf(dataFile()), before);
    // The two path files are files of ours now, in place of the links.
    for (const char* name : {"SETfile", "setfile.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(QFileInfo(path(QString::fromLatin1(name))).isSymLink());
        EXPECT_TRUE(bytesOf(path(QString::fromLatin1(name))).startsWith(dataFile().toUtf8()));
    }
    EXPECT_TRUE(prompts.boxes.isEmpty());
}

// The real file sits outside and a link takes its place. Renaming the compacted copy onto the link
// would replace the link and leave the real file as it was, so the replacement must happen at the
// target.
TEST_F(BackupTest, ADataFileReachedThroughALinkIsCompactedWhereItIs) {
    Outside outside;
    const QString real = outside.file("真的.mdb");
    core::DBConn().close();
    ASSERT_TRUE(QFile::rename(dataFile(), real));
    ASSERT_TRUE(QFile::link(real, dataFile()));
    core::DBConn().open(dataFile());
    leaveFreeSpace();
    const qint64 before = QFileInfo(real).size();
    core::shutDown();
    EXPECT_TRUE(QFileInfo(dataFile()).isSymLink());
    EXPECT_EQ(QFileInfo(dataFile()).symLinkTarget(), real);
    EXPECT_LT(QFileInfo(real).size(), before / 2);
    EXPECT_EQ(rosterRows(real), 1);
    EXPECT_EQ(QDir(outside.dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("temp.mdb"))));
}

TEST_F(BackupTest, ABackupLeavesNoPartialFileAndRemovesALeftoverOfItsOwn) {
    Outside outside;
    // The backup's own partial files carry ".skilltest-" and a run of characters before ".part".
    // The second name lacks that middle part and must survive.
    const QString leftover = outside.file(".備份.mdb.skilltest-0123456789ab.part");
    const QString notOurs = outside.file(".備份.mdb.part");
    writeBytes(leftover, "a backup killed halfway");
    writeBytes(notOurs, "somebody else's");
    auto parts = [&] {
        return QDir(outside.dir.path()).entryList({QStringLiteral("*.skilltest-*.part")}, QDir::Files | QDir::Hidden);
    };
    // A backup that fails at the end (a folder stands at the chosen name) removes its own.
    ASSERT_TRUE(QDir(outside.dir.path()).mkdir(QStringLiteral("資料夾.mdb")));
    prompts.answerFile(outside.file("資料夾.mdb"));
    core::runBackup();
    EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("資料庫備份失敗"))) << prompts.last().text.toStdString();
    // The leftover belonged to 備份.mdb, yet a failed backup to another name in the folder has
    // cleared it. The cleanup thus goes by the pattern, not by the chosen target.
    EXPECT_TRUE(parts().isEmpty()) << parts().join(u' ').toStdString();
    EXPECT_EQ(bytesOf(notOurs), QByteArray("somebody else's"));

    prompts.answerFile(outside.file("備份.mdb"));
    core::runBackup();
    EXPECT_EQ(prompts.last().text, QStringLiteral("資料庫已備份至：\n") + outside.file("備份.mdb"));
    EXPECT_EQ(rosterRows(outside.file("備份.mdb")), 1);
    EXPECT_TRUE(parts().isEmpty());
    EXPECT_EQ(bytesOf(notOurs), QByteArray("somebody else's"));
}

TEST_F(BackupTest, ADamagedDataFileIsToldAndLeftUntouchedAtShutDown) {
    leaveFreeSpace();
    addStudent(QStringLiteral("C123456789"), QString(3000, QChar(0x738B)));
    core::DBConn().close();
    // A page of the roster's table overwritten: the file opens, its check fails.
    QByteArray bytes = bytesOf(dataFile());
    db::Connection c;
    c.open(dataFile());
    const int pageSize = c.scalar(QStringLiteral("PRAGMA page_size")).toInt();
    const int rootPage = c.scalar(QStringLiteral("select rootpage from sqlite_master where name='學籍資料'")).toInt();
    c.close();
    // SQLite numbers pages from 1, so with 4096-byte pages root page 5 would start at 16384 and
    // the overwriting at 16392. Replacing 64 bytes by 64 keeps the file's length, and the header
    // on page 1 stays intact, so the file still opens.
    bytes.replace((rootPage - 1) * pageSize + 8, 64, QByteArray(64, '\xEE'));
    writeBytes(dataFile(), bytes);
    core::DBConn().open(dataFile());

    core::shutDown();
    EXPECT_EQ(ended, 1);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, core::damagedDataFileText(dataFile()));
    EXPECT_EQ(prompts.last().title, QStringLiteral("注意........."));
    EXPECT_EQ(bytesOf(dataFile()), bytes);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("temp.mdb"))));
    // SETfile is there although the compaction was refused, because the path is noted first.
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("SETfile"))));
}
