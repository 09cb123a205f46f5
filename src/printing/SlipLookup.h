#pragma once
// Finding unpaid bills again to print their slips: by creation day, ID number, name or cancel
// code, with a pattern that may hold wildcards, or every unpaid bill with an amount.

#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class Connection;
}

namespace printing {

// One bill found for printing: the columns a print list shows.
struct SlipRow {
    QString cancelcode;
    QString idno;  // the student's ID number, or the unit code of a group bill
    QString name;
    QString adddate;  // ROC creation day, yyymmdd
};

// The search-kind texts of the print panels' combos, in their order.
QStringList slipSearchKinds();  // "報檢日期", "身分證號", "姓名", "銷帳編號"

// The unpaid bills of one BillKind ("V" or "G"), newest cancel code first. With an empty kind
// or pattern: those with an amount; otherwise those whose column (chosen by the kind) matches
// the pattern under LIKE, whatever their amount. Raises db::DbError when the statement fails;
// a kind other than those of slipSearchKinds is the caller's mistake (std::invalid_argument).
QVector<SlipRow> findSlips(db::Connection& c, const QString& kind, const QString& pattern, const QString& billKind);

}  // namespace printing
