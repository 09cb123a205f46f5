/*
 * Moves a worksheet into 學籍資料 in steps that depend on each other. loadFields takes the column
 * names from the table and clears the map, the caller maps roster columns to sheet columns,
 * readRows copies the mapped cells into rows_, and replaceRoster writes rows_ over the old roster.
 * The rows are sized and filled by the fields and map of the moment they are read, so a later
 * change to the map does not reach them.
 */
#include "admin/RosterImport.h"

#include "admin/ListSearch.h"
#include "platform/Error.h"
#include "platform/db/FailureText.h"
#include "platform/text/Text.h"

#include <sqlite3.h>

namespace admin {

namespace {

const QString RosterTable = QStringLiteral("學籍資料");

bool emptyAfterTrim(const workbook::Cell& c) { return text::trimBlanks(c.toText()).isEmpty(); }

}  // namespace

RosterImport::RosterImport(db::Connection& conn) : conn_(conn) {}

void RosterImport::loadFields() {
    fields_ = conn_.columnsOf(RosterTable);
    // One entry more than there are columns, so that f itself is the index: 15 columns give
    // entries 0 to 15.
    map_ = QVector<int>(fields_.size() + 1, 0);
}

void RosterImport::setFieldMap(int f, int sheetColumn) {
    // Other column numbers are ignored, as is every call before loadFields, when the map is still
    // empty.
    if (f >= 1 && f < map_.size())
        map_[f] = sheetColumn;
}

void RosterImport::clearMap() { map_.fill(0); }

QStringList RosterImport::sheetNames(const QString& path) {
    workbook::Workbook wb(path);
    return wb.sheetNames();
}

QStringList RosterImport::readHeaderCells(const QString& path, const QString& sheet) {
    workbook::Workbook wb(path);
    wb.selectSheet(sheet);
    QStringList headers;
    // The first gap ends the list: with A and B filled, C empty and D filled, two headers are
    // returned.
    for (int c = 1;; ++c) {
        const workbook::Cell cell = wb.cell(1, c);
        if (emptyAfterTrim(cell))
            break;
        headers << cell.toText();
    }
    return headers;
}

workbook::WorkbookError RosterImport::noHeadersError(const QString& sheet) {
    return workbook::WorkbookError(QStringLiteral("工作表「%1」的第一列沒有欄位名稱").arg(sheet));
}

int RosterImport::findHeader(const QStringList& headers, const QString& name) {
    // The search counts from 0 and gives -1 for no match; adding 1 turns these into a sheet column
    // and the 0 that means unmapped.
    return findWholeWord(headers, name) + 1;
}

int RosterImport::readRows(const QString& path, const QString& sheet, const RowCallback& onRow) {
    rows_.clear();
    workbook::Workbook wb(path);
    wb.selectSheet(sheet);
    const int n = FieldCount();
    // Collected apart from rows_, so that an exception halfway, also one thrown by onRow, leaves
    // no partial import behind.
    QVector<QVector<workbook::Cell>> rows;
    for (int s = 2;; ++s) {
        // The end of the data: columns A to C all empty, whatever the mapping.
        if (emptyAfterTrim(wb.cell(s, 1)) && emptyAfterTrim(wb.cell(s, 2)) && emptyAfterTrim(wb.cell(s, 3)))
            break;
        // Tested only once a further filled row is found, so exactly MaxRows rows pass and the
        // next one raises the error.
        if (rows.size() >= MaxRows)
            throw workbook::WorkbookError(
                QStringLiteral("工作表的資料超過 %1 筆，一次最多只能匯入 %1 筆資料").arg(MaxRows));
        QVector<workbook::Cell> row(n);
        for (int f = 1; f <= n; ++f) {
            const int column = map_.value(f);
            if (column > 0)
                row[f - 1] = wb.cell(s, column);
        }
        rows.append(std::move(row));
        // The reference passed on points into the local list, which a later append may move, so it
        // holds only during the call.
        if (onRow)
            onRow(rows.constLast(), int(rows.size()));
    }
    rows_ = std::move(rows);
    return int(rows_.size());
}

bool RosterImport::rosterHasRows() { return !conn_.query(QStringLiteral("select * from 學籍資料 limit 1")).eof(); }

QVariant RosterImport::idValue(const workbook::Cell& cell) {
    if (cell.isEmpty())
        return QVariant();
    return cell.toText();
}

QVariant RosterImport::cleanValue(const workbook::Cell& cell) {
    QString t = cell.toText();
    // Blanks inside the text go as well as those around it: "甲 乙" becomes "甲乙".
    t.remove(QChar(0x3000));
    t.remove(QLatin1Char(' '));
    if (t.isEmpty())
        return QVariant();
    return t;
}

int RosterImport::replaceRoster() {
    // What stops the import is said in a sentence of ours; the transaction then leaves the
    // earlier roster whole, also when the engine gave up the whole batch by itself.
    const QString kept = QStringLiteral("原有的學籍資料保持不變。");
    // Rewords the message but keeps both error codes, so a caller can still tell failures apart by
    // them.
    auto failed = [&kept](const db::DbError& e) {
        return db::DbError(QStringLiteral("學籍資料無法匯入：%1。").arg(db::failureCause(e)) + kept, e.code(),
                           e.extendedCode());
    };
    db::Transaction tx(conn_);
    std::unique_ptr<db::Statement> insert;
    try {
        conn_.execute(QStringLiteral("delete from 學籍資料"));
        QStringList names, marks;
        for (const QString& f : fields_) {
            names << db::quoteName(f);
            marks << QStringLiteral("?");
        }
        // Prepared once and run for each row. The question marks follow fields_, so the values
        // below have to be added in that same order.
        insert = conn_.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(db::quoteName(RosterTable), names.join(','), marks.join(',')));
    } catch (const db::DbError& e) {
        throw failed(e);
    }
    const int n = FieldCount();
    int added = 0;
    for (const QVector<workbook::Cell>& row : rows_) {
        db::Params values;
        values.reserve(n);
        values << idValue(row.value(0));
        for (int f = 2; f <= n; ++f)
            values << cleanValue(row.value(f - 1));
        const QString id = values.first().toString();
        // The key takes no Null (our table would, the roster's readers would not).
        if (values.first().isNull())
            throw platform::Refusal(
                QStringLiteral("第 %1 筆資料無法匯入：身分證是空的，索引或主索引鍵不能包含 Null 值。").arg(added + 1) +
                kept);
        try {
            insert->exec(values);
        } catch (const db::DbError& e) {
            // The key refuses a second row of one ID number; any other failure is the engine's.
            const bool duplicate =
                e.extendedCode() == SQLITE_CONSTRAINT_PRIMARYKEY || e.extendedCode() == SQLITE_CONSTRAINT_UNIQUE;
            const QString why = duplicate ? QStringLiteral("身分證「%1」重複").arg(id) : db::failureCause(e);
            // added counts the rows already inserted, so a failure in the third data row, which is
            // sheet row 4, is reported as number 3.
            throw db::DbError(QStringLiteral("第 %1 筆資料無法匯入：%2。").arg(added + 1).arg(why) + kept, e.code(),
                              e.extendedCode());
        }
        ++added;
    }
    try {
        tx.commit();
    } catch (const db::DbError& e) {
        throw failed(e);
    }
    return added;
}

}  // namespace admin
