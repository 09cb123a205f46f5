#pragma once
// Manual payment entry: a bill is marked paid by typing the post office reconciliation number
// printed on its slip (FAMILYCODE2); the paid list of roster students, the head counts, the
// look-up of a student's number and the undo of a payment.

#include <QString>
#include <QVector>
#include <optional>

namespace db {
class Connection;
}

namespace payments {

// One row of the paid list: a paid bill of a roster student.
struct PaidRow {
    QString dept;     // 部別
    QString subject;  // 科別
    QString grade;    // 年級
    QString cls;      // 班別, empty for a grade without classes
    QString name;     // 姓名
    QString payDate;  // 銷帳日期
    QString code;     // 銷帳編號 (FAMILYCODE2)
};

// The paid bills of roster students, highest CancelMark first.
QVector<PaidRow> paidList(db::Connection& c);

// The caption of the head counts: "登記報名人數為：… 人 ,已銷帳人數為：… 人".
QString payPersonCaption(db::Connection& c);

// The CancelMark the next manual entry gets: one more than the largest mark of any bill, or 1.
qint64 nextCancelMark(db::Connection& c);

struct EntryOutcome {
    enum Kind {
        Nothing,      // empty or all-blank text: nothing looked up
        NotFound,     // no bill carries this number
        AlreadyPaid,  // the bill is marked already; payDate holds its recorded date
        Recorded,     // date and mark written; row is the list row when the bill is a roster
                      // student's (group and top-up bills have none)
    };
    Kind kind = Nothing;
    QString number;  // the trimmed number
    QString payDate;
    qint64 mark = 0;
    std::optional<PaidRow> row;
};

// The manual entry of one typed number (blanks around it ignored). Today's ROC date and a new
// mark go to every bill with this number, in one transaction.
EntryOutcome enterPayment(db::Connection& c, const QString& typed, const QString& today);

struct LookupResult {
    QString code;  // FAMILYCODE2
    QString name;  // 姓名
};

// The reconciliation number of a student's bill, by ID number first, then by student number.
std::optional<LookupResult> findCancelCode(db::Connection& c, const QString& idOrStudentNo);

// Takes back the payment of every bill with this number (paydate emptied, mark 0); the post
// office columns keep their values. Returns the number of bills changed.
int undoPayment(db::Connection& c, const QString& code);

}  // namespace payments
