#pragma once
// The roster import's rules, apart from its window: the roster columns, the mapping of each
// column to a sheet column (FieldMap), the rows read from the sheet (ImportRows), and the
// replacement of 學籍資料 by those rows.
//
// Roster column f is counted from 1 here, as FieldMap and ImportRows count it; it is column
// f-1 of the table. Sheet rows and columns are counted from 1 (column 1 is A).

#include "core/modComm.h"
#include "platform/db/Db.h"
#include "platform/workbook/Workbook.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

namespace admin {

class RosterImport {
public:
    // One import takes at most this many rows (the row counts are 16-bit).
    static constexpr int MaxRows = 32767;

    explicit RosterImport(db::Connection& conn);

    // The roster columns in table order, FieldCount, and every FieldMap entry 0.
    void loadFields();
    const QStringList& fieldNames() const { return fields_; }
    int FieldCount() const { return int(fields_.size()); }
    QString fieldName(int f) const { return fields_.value(f - 1); }

    // FieldMap(f): the sheet column of roster column f, 0 while unmapped.
    int fieldMap(int f) const { return map_.value(f); }
    void setFieldMap(int f, int sheetColumn);
    void clearMap();

    // The worksheets of a workbook, in workbook order. Raises workbook::WorkbookError.
    static QStringList sheetNames(const QString& path);
    // The header row of a sheet: the cells of row 1 from column A up to the first cell that
    // is empty after trimming blanks, each as read (not trimmed); none for an empty header
    // row, which the caller reports as a failure (noHeadersError). Raises
    // workbook::WorkbookError when the workbook, the sheet or a cell cannot be read.
    static QStringList readHeaderCells(const QString& path, const QString& sheet);
    static workbook::WorkbookError noHeadersError(const QString& sheet);
    // The list's whole-word search: the first header (from 1) whose text is the name, or
    // begins with it followed by a character that ends a word; letter case is ignored.
    // 0 when none matches.
    static int findHeader(const QStringList& headers, const QString& name);

    // Reads the data rows of the sheet from row 2 up to the first row whose cells in columns
    // A, B and C are all empty after trimming blanks. Each row holds FieldCount cells (empty
    // where the column is unmapped). onRow runs after each row with the row and the number
    // read so far. Every read starts from an empty ImportRows, which takes the rows only when
    // the whole read succeeds: after a failure it is empty. Returns the number of rows read.
    // Raises workbook::WorkbookError.
    using RowCallback = std::function<void(const QVector<workbook::Cell>& row, int rowsRead)>;
    int readRows(const QString& path, const QString& sheet, const RowCallback& onRow = {});

    // ImportRows: row r (from 0) is sheet row r+2; cell f-1 of a row is roster column f.
    const QVector<QVector<workbook::Cell>>& importRows() const { return rows_; }
    int rowCount() const { return int(rows_.size()); }
    void clearRows() { rows_.clear(); }

    // True when 學籍資料 holds any row.
    bool rosterHasRows();
    // Deletes the old roster and adds the rows of ImportRows, all in one transaction: a row
    // without an ID is refused (platform::Refusal), one that the table refuses raises
    // db::DbError, and either leaves the earlier roster whole.
    // Returns the number of rows added.
    int replaceRoster();

    // The value that the first column (身分證) receives: the cell exactly as read, Null only
    // for an empty cell.
    static QVariant idValue(const workbook::Cell& cell);
    // The value that every other column receives: the cell as text without full-width spaces
    // (U+3000) and blanks (U+0020); Null when nothing is left.
    static QVariant cleanValue(const workbook::Cell& cell);

private:
    db::Connection& conn_;
    QStringList fields_;
    QVector<int> map_;  // 0..FieldCount; index 0 unused
    QVector<QVector<workbook::Cell>> rows_;
};

}  // namespace admin
