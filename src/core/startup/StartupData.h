#pragma once
// The data side of start-up and of the settings dialog: opening the data file with the two
// recordsets the load needs, the row of 系統參數, and setfile.txt. The dialogs hand in the
// connection they work on (the program's DBConn).

#include "platform/db/Db.h"

#include <QString>
#include <stdexcept>

namespace core::startup {

// A column read for a control or a setting that holds Null (or is missing): the step that
// wanted it is skipped.
class NullValue : public std::runtime_error {
public:
    explicit NullValue(const QString& column);
};

// The current row's value of a column as text; raises NullValue for Null and DbError for a
// missing column or a recordset without a current row.
QString fieldText(const db::Recordset& rs, const QString& column);

// The three opens of one attempt: conn on the path, the settings recordset on 系統參數 and
// the recordset on 學校代碼表 (rows in the order of the table). When one of them failed, conn
// and both recordsets are closed (emptied); InUse says that another program holds the file
// locked (the path is right).
enum class OpenResult { Opened, Failed, InUse };
OpenResult openDataFile(db::Connection& conn, const QString& path, db::Recordset& settingsRow, db::Recordset& schools);

// The box that says the data file is held by another program.
QString inUseText(const QString& path);

// The folders and the file the program must write into (the program folder for SETfile,
// setfile.txt and temp.mdb; the data file's folder for the engine's journal; the data file)
// that it cannot, said in the box's text; empty when all can be written.
QString unwritableText(const QString& dataBasePath);

// The settings recordset, read again (after a save its row holds what was written).
db::Recordset readSettingsRow(db::Connection& conn);

// What "確定修改" writes into the one row of 系統參數 (billmode is not written here).
struct SettingsRow {
    QString YR, STP, examkind, personpaydate, Grouppaydate;
    QString UNITCODE, FAMILYBC01, FAMILYBC02, PostACCOUNT;
    QString schoolcode, cashier, accountant, President;
};
// Writes the row; raises DbError on failure, also when the table holds no row to write.
void saveSettingsRow(db::Connection& conn, const SettingsRow& row);

// "setfile.txt" in the program folder: one line with the path finally opened.
QString setFilePath();
void writeSetFile(const QString& dataBasePath);

}  // namespace core::startup
