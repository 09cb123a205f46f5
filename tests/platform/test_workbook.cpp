/*
 * Checks how a workbook becomes cells along three paths: fixture files opened through Workbook,
 * scripts put in place of the child reader, and hand-made bytes given to parseReply. On the first
 * path a sheet is selected before a cell is read, sheets, rows and columns count from 1, and
 * failure arrives as a WorkbookError. The reader limits and the reader program are settings shared
 * by the whole process, so a test that changes them has to put them back before the next one opens
 * a file. The reply tests need no child process, since parseReply works on a byte array.
 */
#include "platform/workbook/Workbook.h"

#include "platform/workbook/ReaderReply.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

using workbook::Cell;
using workbook::Workbook;
using workbook::WorkbookError;

// TESTS_SOURCE_DIR has to be defined as a string literal, because it is joined to the literal
// after it at compile time.
QString fixture(const char* name) { return QStringLiteral(TESTS_SOURCE_DIR "/fixtures/") + QString::fromUtf8(name); }

TEST(Workbook, ListsItsSheetsInWorkbookOrder) {
    Workbook wb(fixture("types.xls"));
    EXPECT_EQ(wb.sheetNames(),
              (QStringList{QStringLiteral("型別"), QStringLiteral("第二張"), QStringLiteral("Sheet3")}));
    Workbook roster(fixture("roster.xls"));
    EXPECT_EQ(roster.sheetNames().first(), QStringLiteral("名冊"));
    EXPECT_EQ(roster.sheetCount(), 6);
}

TEST(Workbook, ReadsEachKindOfCellAsItsText) {
    Workbook wb(fixture("types.xls"));
    wb.selectSheet(QStringLiteral("型別"));
    struct Case {
        int row;
        Cell::Kind kind;
        const char* text;
    };
    const Case cases[] = {
        {1, Cell::Kind::Text, "中文字"},
        {2, Cell::Kind::Number, "300"},
        {3, Cell::Kind::Number, "3.14"},
        {4, Cell::Kind::Number, "-12"},
        {5, Cell::Kind::Number, "912345678"},
        {6, Cell::Kind::Date, "2008/03/05"},
        {7, Cell::Kind::DateTime, "2026/12/26 08:30:15"},
        {8, Cell::Kind::Time, "13:05:00"},
        {9, Cell::Kind::Empty, ""},
        {10, Cell::Kind::Text, " 前後空白 "},
        {11, Cell::Kind::Number, "300"},
        {12, Cell::Kind::Number, "0.5"},
        {13, Cell::Kind::Number, "1234567.25"},
        {14, Cell::Kind::Number, "100000"},
        {15, Cell::Kind::Empty, ""},
    };
    for (const Case& c : cases) {
        const Cell cell = wb.cell(c.row, 1);
        // Cast to int so that a mismatch is printed as two plain numbers.
        EXPECT_EQ(int(cell.kind()), int(c.kind)) << "row " << c.row;
        EXPECT_EQ(cell.toText(), QString::fromUtf8(c.text)) << "row " << c.row;
    }
    EXPECT_EQ(wb.cell(6, 1).toDate(), QDate(2008, 3, 5));
    EXPECT_DOUBLE_EQ(wb.cell(3, 1).toNumber(), 3.14);
}

TEST(Workbook, CellsOutsideTheUsedRangeAreEmpty) {
    Workbook wb(fixture("types.xls"));
    wb.selectSheet(1);
    EXPECT_TRUE(wb.cell(1, 2).isEmpty());  // the gap in column B
    EXPECT_EQ(wb.cell(1, 3).toText(), QStringLiteral("C1"));
    EXPECT_TRUE(wb.cell(1, 200).isEmpty());
    // A position past the used range is an empty cell, not an error, so callers may read beyond
    // the last row. Row 0 is different: it throws, as the next test shows.
    EXPECT_TRUE(wb.cell(60000, 1).isEmpty());
    wb.selectSheet(QStringLiteral("Sheet3"));
    EXPECT_TRUE(wb.cell(1, 1).isEmpty());
    wb.selectSheet(QStringLiteral("第二張"));
    EXPECT_EQ(wb.cell(1, 1).toText(), QStringLiteral("第二張的A1"));
}

TEST(Workbook, UnknownSheetsAndCellsBeforeASheetIsChosenFail) {
    Workbook wb(fixture("types.xls"));
    // This has to come before any successful selectSheet, since a new Workbook has no current
    // sheet.
    EXPECT_THROW(wb.cell(1, 1), WorkbookError);
    EXPECT_THROW(wb.selectSheet(QStringLiteral("沒有這張")), WorkbookError);
    EXPECT_THROW(wb.selectSheet(4), WorkbookError);
    // The two failed selections above leave the workbook usable: a valid sheet can still be chosen
    // on the same object.
    wb.selectSheet(1);
    EXPECT_THROW(wb.cell(0, 1), WorkbookError);
}

TEST(Workbook, AFileThatIsNotAWorkbookFailsWithoutACrash) {
    QTemporaryDir dir;
    // The QFile is closed when the lambda returns, so the bytes are on disk before the path is
    // used.
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    // The eight signature bytes of a compound file plus 504 zeros make 512 bytes, the size of one
    // header: the start looks right but nothing usable follows.
    QByteArray cfbfOnly = QByteArray::fromHex("D0CF11E0A1B11AE1");
    cfbfOnly.append(504, '\0');
    QFile real(fixture("types.xls"));
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    // The first 1500 bytes of a real workbook, so reading starts on valid data and then runs out.
    const QByteArray truncated = real.read(1500);
    const QStringList files = {
        write("text.xls", "身分證,姓名\nA123456789,王小明\n"),
        write("empty.xls", QByteArray()),
        write("header.xls", cfbfOnly),
        write("truncated.xls", truncated),
        dir.filePath(QStringLiteral("missing.xls")),
        dir.path(),
        QString(),
    };
    for (const QString& f : files) {
        try {
            // The constructor itself must throw; reaching the next line means the file was
            // accepted. An exception of another type is not caught here and fails the test too.
            Workbook wb(f);
            ADD_FAILURE() << "opened " << f.toStdString();
        } catch (const WorkbookError& e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
    }
}

TEST(Workbook, NumberTextKeepsWholeNumbersAsDigits) {
    EXPECT_EQ(workbook::numberText(300.0), QStringLiteral("300"));
    // Negative zero must not show its sign.
    EXPECT_EQ(workbook::numberText(-0.0), QStringLiteral("0"));
    EXPECT_EQ(workbook::numberText(123456789012.0), QStringLiteral("123456789012"));
    // As doubles, 0.1 + 0.2 is 0.30000000000000004, so the text has to be rounded to fewer digits
    // than the type can hold.
    EXPECT_EQ(workbook::numberText(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(workbook::numberText(2.5), QStringLiteral("2.5"));
}

// ---- the reader's child process ----

namespace child_process {

// Limits for one test, restored afterwards.
struct LimitsFor {
    // saved is initialised before the body runs, so it holds the earlier limits and not l.
    explicit LimitsFor(workbook::ReaderLimits l) : saved(workbook::readerLimits()) { workbook::setReaderLimits(l); }
    ~LimitsFor() { workbook::setReaderLimits(saved); }
    workbook::ReaderLimits saved;
};

// A stand-in reader: a shell script, restored afterwards.
struct FakeReader {
    explicit FakeReader(const QByteArray& script) {
        path = dir.filePath(QStringLiteral("reader.sh"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + script + "\n");
        // Closing flushes the script and gives up the write handle before the file is run; a file
        // still open for writing may be refused for execution.
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        workbook::setReaderProgram(path);
    }
    // The destructor body runs before dir deletes its folder, so the setting stops naming the
    // script while the script still exists.
    ~FakeReader() { workbook::setReaderProgram(QString()); }
    QTemporaryDir dir;
    QString path;
};

// The highest resident size this process has reached, in kilobytes on Linux. RUSAGE_SELF leaves
// child processes out, and the value does not fall when memory is freed.
long peakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Returns the error text, or "opened" if nothing was thrown, so an unexpected success fails the
// callers' contains() checks with a readable message.
QString openFails(const QString& file) {
    try {
        Workbook wb(file);
        return QStringLiteral("opened");
    } catch (const WorkbookError& e) {
        return e.message();
    }
}

TEST(WorkbookChild, AWorkbookThatCrashesTheLibraryIsOneThatCannotBeRead) {
    // damaged.xls makes FreeXL 1.0.6 fault; the program goes on and says which file.
    const QString text = openFails(fixture("damaged.xls"));
    EXPECT_TRUE(text.contains(QStringLiteral("damaged.xls"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("讀取時發生錯誤"))) << text.toStdString();
    // The reader stays usable for the next workbook.
    EXPECT_EQ(Workbook(fixture("types.xls")).sheetCount(), 3);
}

TEST(WorkbookChild, TheMemoryLimitHoldsInTheChildNotInTheProgram) {
    workbook::ReaderLimits l;
    l.memoryBytes = qint64(96) << 20;  // tall.xls asks FreeXL for about 250 MB
    LimitsFor limits(l);
    // Measured just before the open, so the difference below is the growth of this process's peak.
    // Loading the sheet here would add about 250 MB, far over the 50 MB allowed.
    const long before = peakKb();
    const QString text = openFails(fixture("tall.xls"));
    EXPECT_TRUE(text.contains(QStringLiteral("tall.xls"))) << text.toStdString();
    EXPECT_LT(peakKb() - before, 50 * 1024);
    // With room enough the same file is read: its first sheet is as tall as it says.
    workbook::setReaderLimits(limits.saved);
    // The earlier limits are already back while the guard is still alive; its destructor merely
    // sets the same values again.
    Workbook wb(fixture("tall.xls"));
    wb.selectSheet(1);
    EXPECT_EQ(wb.rowCount(), 1000000);
    Workbook original(fixture("roster.xls"));
    original.selectSheet(1);
    EXPECT_EQ(wb.cell(1, 1), original.cell(1, 1));
}

TEST(WorkbookChild, TimeoutsCrashesAndBadRepliesAreWorkbooksThatCannotBeRead) {
    workbook::ReaderLimits l;
    // Short enough that the script sleeping 30 seconds is cut off quickly. The endless writer must
    // pass the 1048576 bytes allowed below before these 800 ms are over, or it would be reported
    // as a timeout.
    l.timeoutMs = 800;
    l.replyBytes = 1 << 20;
    LimitsFor limits(l);
    // The script that stops halfway sends the opening mark, status 0 and a sheet count of 1 (bytes
    // 1, 0, 0, 0), then ends before the sheet. In the killed case $$ is the shell's own process
    // id, so the reader itself dies by the signal.
    const struct {
        const char* name;
        QByteArray script;
        const char* text;
    } cases[] = {
        {"hangs", "sleep 30", "讀取時間超過"},
        {"killed", "kill -SEGV $$", "讀取時發生錯誤"},
        {"fails", "exit 3", "讀取時發生錯誤"},
        {"talks nonsense", "printf 'hello'", "讀取程式傳回的資料不正確"},
        {"stops halfway", "printf 'SXR1\\000\\001\\000\\000\\000'", "讀取程式傳回的資料不正確"},
        {"never stops talking", "yes SXR1", "資料量超過上限"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeReader reader(c.script);
        QElapsedTimer t;
        t.start();
        // types.xls is readable with the real reader, so the failure comes from the script alone.
        const QString text = openFails(fixture("types.xls"));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.text))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("types.xls"))) << text.toStdString();
        EXPECT_LT(t.elapsed(), 5000);
    }
    // Set without a guard object, so it has to be reset by hand at the end of the test.
    workbook::setReaderProgram(QStringLiteral("/nonexistent/skilltest-xlsread"));
    EXPECT_TRUE(openFails(fixture("types.xls")).contains(QStringLiteral("找不到活頁簿讀取程式")));
    workbook::setReaderProgram(QString());
}

}  // namespace child_process

// ---- the reply ----

namespace reply {

// A reply written by hand as the reader writes it.
class Writer {
public:
    // The explicit length 4 keeps the literal's closing zero byte out of the mark.
    Writer() { bytes.append("SXR1", 4); }
    Writer& u8(quint8 v) {
        bytes.append(char(v));
        return *this;
    }
    // Lowest byte first: 70000 is 0x00011170 and becomes 70 11 01 00.
    Writer& u32(quint32 v) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char((v >> (8 * i)) & 0xFF));
        return *this;
    }
    // Same byte order as u32. A negative integer is passed in as its two's complement, so -12
    // becomes F4 followed by seven FF bytes.
    Writer& u64(quint64 v) {
        for (int i = 0; i < 8; ++i)
            bytes.append(char((v >> (8 * i)) & 0xFF));
        return *this;
    }
    // The length counts bytes, not characters: the two characters of "名冊" take 6 bytes in UTF-8.
    Writer& text(const QByteArray& s) {
        u32(quint32(s.size()));
        bytes.append(s);
        return *this;
    }
    // Returns a copy with the closing mark added; bytes itself stays without it.
    QByteArray end() const { return bytes + "SXRE"; }
    QByteArray bytes;
};

// One sheet "名冊" of 3 rows and 2 columns: A1 text, B1 an integer, A3 a date.
QByteArray goodReply() {
    Writer w;
    // Status 0 for a workbook that opened, then the number of sheets.
    w.u8(0).u32(2);
    // Name, sheet status 0, then 3 rows, 2 columns and 3 cells. Each cell that follows gives its
    // row and column from 0, its kind and its value, so the one written at (0, 1) is read back
    // with at(1, 2).
    w.text("名冊").u8(0).u32(3).u32(2).u32(3);
    w.u32(0).u32(0).u8(3).text("身分證");
    w.u32(0).u32(1).u8(1).u64(quint64(-12));
    w.u32(2).u32(0).u8(4).text("2008-03-05");
    // A nonzero sheet status is followed by a position instead of a grid. Row 4, column 1 counts
    // from 0 and appears in the message as (5, 2).
    w.text("壞的").u8(6).u32(4).u32(1);
    return w.end();
}

TEST(WorkbookReply, AReplyIsReadExactlyAsWritten) {
    const workbook::WorkbookReply r = workbook::parseReply(goodReply(), QStringLiteral("a.xls"));
    EXPECT_EQ(r.names, (QStringList{QStringLiteral("名冊"), QStringLiteral("壞的")}));
    const workbook::SheetCells& c = r.sheets.at(0).cells;
    EXPECT_EQ(c.rows, 3);
    EXPECT_EQ(c.columns, 2);
    EXPECT_EQ(c.at(1, 1).toText(), QStringLiteral("身分證"));
    EXPECT_EQ(c.at(1, 2).toText(), QStringLiteral("-12"));
    // A2 lies inside the grid but was not sent; gaps read as empty, just like row 4 beyond the
    // grid.
    EXPECT_TRUE(c.at(2, 1).isEmpty());
    EXPECT_EQ(c.at(3, 1).toDate(), QDate(2008, 3, 5));
    EXPECT_TRUE(c.at(4, 1).isEmpty());
    // One unreadable sheet does not fail the whole reply: its error is kept beside the cells of
    // the good sheet.
    EXPECT_EQ(r.sheets.at(1).error, QStringLiteral("無法讀取工作表「壞的」的儲存格 (5, 2)"));
}

TEST(WorkbookReply, EveryShortenedOrLengthenedReplyIsRefused) {
    const QByteArray good = goodReply();
    // Starts at the empty reply and stops one byte short of the full one, so the last cuts remove
    // part of the closing mark alone.
    for (qsizetype n = 0; n < good.size(); ++n)
        EXPECT_THROW(workbook::parseReply(good.left(n), QStringLiteral("a.xls")), WorkbookError) << n;
    EXPECT_THROW(workbook::parseReply(good + "x", QStringLiteral("a.xls")), WorkbookError);
}

TEST(WorkbookReply, CellsOutOfPlaceOrOfUnknownKindAreRefused) {
    // count is written independently of what cells adds, which lets a case announce 0x7FFFFFFF
    // cells and send none.
    auto oneCell = [](quint32 rows, quint32 columns, quint32 count, const std::function<void(Writer&)>& cells) {
        Writer w;
        w.u8(0).u32(1).text("s").u8(0).u32(rows).u32(columns).u32(count);
        cells(w);
        return w.end();
    };
    // Cells must go forward by row, then by column: (1, 0) before (0, 1) is refused, and so is (0,
    // 1) twice. A grid of 1 by 1 accepts just row 0, column 0. 0x80000000 rows is one more than a
    // signed 32-bit number can hold.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"row outside", oneCell(1, 1, 1, [](Writer& w) { w.u32(1).u32(0).u8(1).u64(1); })},
        {"column outside", oneCell(1, 1, 1, [](Writer& w) { w.u32(0).u32(1).u8(1).u64(1); })},
        {"same cell twice",
         oneCell(2, 2, 2, [](Writer& w) { w.u32(0).u32(1).u8(1).u64(1).u32(0).u32(1).u8(1).u64(1); })},
        {"out of order", oneCell(2, 2, 2, [](Writer& w) { w.u32(1).u32(0).u8(1).u64(1).u32(0).u32(1).u8(1).u64(1); })},
        {"unknown kind", oneCell(1, 1, 1, [](Writer& w) { w.u32(0).u32(0).u8(9).u64(1); })},
        {"empty text", oneCell(1, 1, 1, [](Writer& w) { w.u32(0).u32(0).u8(3).text(""); })},
        {"not UTF-8", oneCell(1, 1, 1, [](Writer& w) { w.u32(0).u32(0).u8(3).text("\xFF\xFE"); })},
        {"count past the end", oneCell(1, 1, 0x7FFFFFFF, [](Writer&) {})},
        {"too many columns", oneCell(1, 70000, 0, [](Writer&) {})},
        {"too many rows", oneCell(0x80000000u, 1, 0, [](Writer&) {})},
        {"unknown status", Writer().u8(9).end()},
        {"unknown open failure", Writer().u8(1).u8(0).end()},
        {"sheet count past the end", Writer().u8(0).u32(1000).end()},
        {"text longer than the reply", Writer().u8(0).u32(1).u32(0xFFFFFFFF).end()},
    };
    for (const auto& c : cases) {
        try {
            workbook::parseReply(c.bytes, QStringLiteral("a.xls"));
            ADD_FAILURE() << c.name;
        } catch (const WorkbookError& e) {
            // Comparing the whole message makes sure the bytes were refused as malformed and not
            // reported as some other failure.
            EXPECT_EQ(e.message(), workbook::malformedReplyText(QStringLiteral("a.xls"))) << c.name;
        }
    }
    // The failures the reader reports name the file.
    try {
        // Status 2 is a complete reply without sheets: the closing mark follows it directly.
        workbook::parseReply(Writer().u8(2).end(), QStringLiteral("a.xls"));
        ADD_FAILURE();
    } catch (const WorkbookError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("無法開啟活頁簿「a.xls」：檔案受密碼保護"));
    }
}

}  // namespace reply

}  // namespace
