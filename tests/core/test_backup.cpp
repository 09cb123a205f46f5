// The backup copy and the shut-down's SETfile and compaction.
#include "core/mainwindow/Backup.h"

#include "platform/ui/Program.h"
#include "support/Fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QByteArray bytesOf(const QString& p) {
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& p, const QByteArray& b) {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
}

// The number of roster rows in a data file, read through a connection of its own.
int rosterRows(const QString& p) {
    db::Connection c;
    c.open(p);
    const int n = c.scalar(QStringLiteral("SELECT count(*) FROM 學籍資料")).toInt();
    EXPECT_EQ(c.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    return n;
}

class BackupTest : public testing_support::DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        ui::setEndProgramHook([this](int) { ++ended; });
        addStudent(QStringLiteral("A123456789"), QStringLiteral("王小明"));
    }
    QString dataFile() const { return core::settings().DataBasePath; }
    // Many rows written and deleted again leave free pages that a compaction gives back.
    void leaveFreeSpace() {
        db::Transaction t(core::DBConn());
        auto st = core::DBConn().prepare(QStringLiteral("INSERT INTO 學籍資料 (身分證, 姓名, 通訊地址) VALUES (?, ?, ?)"));
        for (int i = 0; i < 3000; ++i)
            st->exec({QStringLiteral("B%1").arg(i, 9, 10, QLatin1Char('0')), QStringLiteral("測試"),
                      QString(200, QLatin1Char('x'))});
        st.reset();
        core::DBConn().execute(QStringLiteral("DELETE FROM 學籍資料 WHERE 身分證 LIKE 'B%'"));
        t.commit();
    }
    int ended = 0;
};

}  // namespace

TEST_F(BackupTest, CancelledSaveDialogCopiesNothing) {
    prompts.answerFile(std::nullopt);
    core::runBackup();
    ASSERT_EQ(prompts.boxes.size(), 2);
    EXPECT_EQ(prompts.boxes[0].kind, ui::Box::SaveFile);
    EXPECT_EQ(prompts.boxes[0].filter, QStringLiteral("Access Files (*.mdb)|*.mdb"));
    EXPECT_EQ(prompts.last().text, QStringLiteral("使用者按了「取消」按鈕"));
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
    EXPECT_LT(QFileInfo(dataFile()).size(), before / 2);
    EXPECT_EQ(rosterRows(dataFile()), 1);
    EXPECT_EQ(bytesOf(path(QStringLiteral("SETfile"))), (dataFile() + QStringLiteral("\r\n")).toUtf8());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("temp.mdb"))));
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    EXPECT_TRUE(prompts.boxes.isEmpty());
}

TEST_F(BackupTest, ALeftoverTempFileLeavesTheDataFileUntouched) {
    leaveFreeSpace();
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
    EXPECT_EQ(ended, 2);
    QFile::remove(path(QStringLiteral("temp.mdb")));
    core::shutDown();
    EXPECT_LT(QFileInfo(dataFile()).size(), before.size() / 2);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("temp.mdb"))));
}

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
    core::DBConn().close();
    const QByteArray before = bytesOf(moved);
    auto chattr = [&](const char* flag) {
        return QProcess::execute(QStringLiteral("chattr"), {QString::fromLatin1(flag), other.path()}) == 0;
    };
    if (!chattr("+i"))
        GTEST_SKIP() << "chattr not available here";
    const core::CompactResult result = core::compactDataFile(moved, folder());
    const QStringList left = QDir(other.path()).entryList(QDir::Files | QDir::Hidden);
    chattr("-i");
    EXPECT_EQ(result, core::CompactResult::ReplaceFailed);
    EXPECT_EQ(bytesOf(moved), before);
    EXPECT_EQ(left, QStringList{QStringLiteral("其他.mdb")});
    // The compacted copy stays behind, whole; it makes later exits skip until it is removed.
    EXPECT_EQ(rosterRows(path(QStringLiteral("temp.mdb"))), 1);
    EXPECT_EQ(core::compactDataFile(moved, folder()), core::CompactResult::TempLeftOver);
}
