#pragma once
// What the main window and its small dialogs read from and write to the data file, on the
// connection they hand in.

#include <QString>
#include <QVector>

namespace db {
class Connection;
}

namespace core {

// BillMode becomes "0" or "1" and is stored in 系統參數 (billmode). Raises db::DbError.
void storeBillMode(db::Connection& conn, int index);

// Kind 0: PersonPayEnd and personpaydate; any other kind: GroupPayEnd and Grouppaydate.
// The setting changes only once the statement succeeded. Raises db::DbError.
void storePayDeadline(db::Connection& conn, int kind, const QString& deadline);

// True when 學籍資料 has no row.
bool rosterIsEmpty(db::Connection& conn);

// A row of 特定對象身份別; its item in a list is the code directly followed by the name.
struct SpecialIdentity {
    QString code;  // WEAKID
    QString name;  // 特定對象
    QString item() const { return code + name; }
};
// The rows of 特定對象身份別 in the table's order. Raises db::DbError.
QVector<SpecialIdentity> specialIdentities(db::Connection& conn);

}  // namespace core
