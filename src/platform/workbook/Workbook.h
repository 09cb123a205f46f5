#pragma once
// Reading .xls workbooks (BIFF 2 to 8) through FreeXL: the worksheets in workbook order, and
// the value of a cell by row and column, both counted from 1.
//
// FreeXL runs in a child process of its own (skilltest-xlsread, beside the program) under a
// memory and a time limit: a workbook that makes it crash, take too much memory or run too long
// is a workbook that cannot be read (WorkbookError), and the program goes on.
//
// A cell is empty, text, a number or a date. Its text form is what the roster import stores:
// - text: as written, untrimmed;
// - a number: whole numbers as their digits ("300", "-12", "912345678"), others with up to
//   15 significant digits ("3.14", "0.5");
// - a date: "yyyy/MM/dd"; a date with a time "yyyy/MM/dd HH:mm:ss"; a time alone "HH:mm:ss";
// - empty: "".
// A cell outside the sheet's used range is empty, as it is in the spreadsheet.

#include "platform/Error.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <stdexcept>

namespace workbook {

// A file that is missing or is not a readable workbook, a sheet that does not exist, a cell
// that cannot be read.
class WorkbookError : public platform::Error {
public:
    explicit WorkbookError(const QString& message);
};

class Cell {
public:
    enum class Kind { Empty, Text, Number, Date, DateTime, Time };

    Cell() = default;
    static Cell text(const QString& t);
    static Cell number(double d);
    static Cell date(const QDate& d);
    static Cell dateTime(const QDateTime& dt);
    static Cell time(const QTime& t);

    Kind kind() const { return kind_; }
    bool isEmpty() const { return kind_ == Kind::Empty; }
    bool isNumber() const { return kind_ == Kind::Number; }
    double toNumber() const { return number_; }
    QDate toDate() const { return dateTime_.date(); }
    QDateTime toDateTime() const { return dateTime_; }
    // The text form described above.
    QString toText() const;
    // The value as a QVariant: null, QString, double or QDate/QDateTime/QTime.
    QVariant toVariant() const;

    bool operator==(const Cell& o) const;

private:
    Kind kind_ = Kind::Empty;
    QString text_;
    double number_ = 0;
    QDateTime dateTime_;
};

// The text of a number as a cell shows it: whole numbers without ".0".
QString numberText(double d);

// The limits the reader runs under.
struct ReaderLimits {
    qint64 memoryBytes = qint64(512) << 20;  // address space of the child
    int timeoutMs = 60000;                   // wall time of one read
    qint64 replyBytes = qint64(256) << 20;   // what the child may hand back
};
ReaderLimits readerLimits();
void setReaderLimits(const ReaderLimits& limits);

// The reader program: skilltest-xlsread in the folder of the running program, else the one the
// build made. setReaderProgram replaces it (an empty path restores the default).
QString readerProgram();
void setReaderProgram(const QString& path);

struct WorkbookReply;

// One open workbook: the file is read whole (every sheet's cells) when it opens.
class Workbook {
public:
    // Raises WorkbookError for a missing file or one that is not a readable workbook.
    explicit Workbook(const QString& path);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    QString path() const { return path_; }

    // The names of the worksheets, in workbook order.
    QStringList sheetNames() const { return sheets_; }
    int sheetCount() const { return int(sheets_.size()); }

    // Makes a worksheet the one that cell() reads. Raises WorkbookError for an unknown one.
    void selectSheet(const QString& name);
    void selectSheet(int index);  // from 1
    QString currentSheet() const;

    // The number of rows and columns of the current sheet's used range (from row 1, column 1).
    int rowCount() const { return rows_; }
    int columnCount() const { return columns_; }

    // The value of a cell of the current sheet, row and column counted from 1.
    Cell cell(int row, int column) const;

private:
    void requireSheet() const;
    QString path_;
    QString shown_;  // the file's name in messages
    QStringList sheets_;
    int current_ = -1;  // from 0
    int rows_ = 0;
    int columns_ = 0;
    std::unique_ptr<WorkbookReply> contents_;
};

}  // namespace workbook
