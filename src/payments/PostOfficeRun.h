#pragma once
// The PostOfficeRun: every line of a post office file is matched to a bill by its key and
// amount, and a matched bill is marked paid with the post office's date, place and fee and the
// CancelMark 999.

#include "payments/PostOfficeFile.h"

#include <QString>
#include <QVector>

namespace db {
class Connection;
}

namespace payments {

// The CancelMark of a bill paid according to the post office file.
inline constexpr int PostOfficeCancelMark = 999;

// The handling fee the post office keeps: 15 above 20000 dollars, else 6.
int postOfficeFee(qint64 amount);

// The transaction date typed by the operator (trimmed) against today, both ROC yyymmdd:
// 7 characters, this ROC year, a month and day not after today's (compared as text).
bool transactionDateAccepted(const QString& date, const QString& today);

struct RunTotals {
    qint64 lines = 0;
    qint64 matched = 0;
    qint64 feeTotal = 0;
    qint64 amountTotal = 0;
    qint64 failed() const { return lines - matched; }
    qint64 net() const { return amountTotal - feeTotal; }
};

// The box that closes a run: "共完成 …筆銷帳，失敗 …筆銷帳" with the fees and the net amount.
QString runMessage(const RunTotals& totals);

class PostOfficeRun {
public:
    explicit PostOfficeRun(db::Connection& c) : c_(c) {}

    // Matches and marks the bills of the lines, in order, and fills in each line's result.
    // The transaction date must have passed transactionDateAccepted. A failing statement
    // raises DbError; the bills marked before it stay marked, the lines after it keep an empty
    // result.
    RunTotals run(QVector<PostOfficeLine>& lines, const QString& transactionDate);

private:
    db::Connection& c_;
};

// "#,###,##0": thousands separated by commas, at least one digit.
QString formatMoney(qint64 value);

}  // namespace payments
