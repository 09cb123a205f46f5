#include "platform/workbook/Workbook.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using workbook::Cell;
using workbook::Workbook;
using workbook::WorkbookError;

QString fixture(const char* name) { return QStringLiteral(TESTS_SOURCE_DIR "/fixtures/") + QString::fromUtf8(name); }

TEST(Workbook, ListsItsSheetsInWorkbookOrder) {
    Workbook wb(fixture("types.xls"));
    EXPECT_EQ(wb.sheetNames(), (QStringList{QStringLiteral("型別"), QStringLiteral("第二張"), QStringLiteral("Sheet3")}));
    Workbook roster(fixture("roster.xls"));
    EXPECT_EQ(roster.sheetNames().first(), QStringLiteral("名冊"));
    EXPECT_EQ(roster.sheetCount(), 6);
}

TEST(Workbook, ReadsEachKindOfCellAsItsText) {
    Workbook wb(fixture("types.xls"));
    wb.selectSheet(QStringLiteral("型別"));
    struct Case { int row; Cell::Kind kind; const char* text; };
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
        EXPECT_EQ(int(cell.kind()), int(c.kind)) << "row " << c.row;
        EXPECT_EQ(cell.toText(), QString::fromUtf8(c.text)) << "row " << c.row;
    }
    EXPECT_EQ(wb.cell(6, 1).toDate(), QDate(2008, 3, 5));
    EXPECT_DOUBLE_EQ(wb.cell(3, 1).toNumber(), 3.14);
}

TEST(Workbook, CellsOutsideTheUsedRangeAreEmpty) {
    Workbook wb(fixture("types.xls"));
    wb.selectSheet(1);
    EXPECT_TRUE(wb.cell(1, 2).isEmpty());   // the gap in column B
    EXPECT_EQ(wb.cell(1, 3).toText(), QStringLiteral("C1"));
    EXPECT_TRUE(wb.cell(1, 200).isEmpty());
    EXPECT_TRUE(wb.cell(60000, 1).isEmpty());
    wb.selectSheet(QStringLiteral("Sheet3"));
    EXPECT_TRUE(wb.cell(1, 1).isEmpty());
    wb.selectSheet(QStringLiteral("第二張"));
    EXPECT_EQ(wb.cell(1, 1).toText(), QStringLiteral("第二張的A1"));
}

TEST(Workbook, UnknownSheetsAndCellsBeforeASheetIsChosenFail) {
    Workbook wb(fixture("types.xls"));
    EXPECT_THROW(wb.cell(1, 1), WorkbookError);
    EXPECT_THROW(wb.selectSheet(QStringLiteral("沒有這張")), WorkbookError);
    EXPECT_THROW(wb.selectSheet(4), WorkbookError);
    wb.selectSheet(1);
    EXPECT_THROW(wb.cell(0, 1), WorkbookError);
}

TEST(Workbook, AFileThatIsNotAWorkbookFailsWithoutACrash) {
    QTemporaryDir dir;
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    QByteArray cfbfOnly = QByteArray::fromHex("D0CF11E0A1B11AE1");
    cfbfOnly.append(504, '\0');
    QFile real(fixture("types.xls"));
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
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
            Workbook wb(f);
            ADD_FAILURE() << "opened " << f.toStdString();
        } catch (const WorkbookError& e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
    }
}

TEST(Workbook, NumberTextKeepsWholeNumbersAsDigits) {
    EXPECT_EQ(workbook::numberText(300.0), QStringLiteral("300"));
    EXPECT_EQ(workbook::numberText(-0.0), QStringLiteral("0"));
    EXPECT_EQ(workbook::numberText(123456789012.0), QStringLiteral("123456789012"));
    EXPECT_EQ(workbook::numberText(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(workbook::numberText(2.5), QStringLiteral("2.5"));
}

}  // namespace
