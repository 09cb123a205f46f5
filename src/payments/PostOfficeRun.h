#pragma once
// The PostOfficeRun: every line of a post office file is matched to a bill by its key and
// amount, and a matched bill is marked paid with the post office's date, place and fee and the
// CancelMark 999.

#include "payments/PostOfficeFile.h"
#include "platform/db/Db.h"

#include <QString>
#include <QVector>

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

// A run that stopped at a write the data file did not take. The message is the box's text: the
// cause in a sentence of ours, and what the data file holds of the run. stored() counts the
// lines whose marks are in the data file; the lines' results say the same line by line.
class PostOfficeRunError : public db::DbError {
public:
    PostOfficeRunError(const QString& message, const RunTotals& stored);
    const RunTotals& stored() const { return stored_; }

private:
    RunTotals stored_;
};

// The text of that box, for the stored totals, the lines that found no bill and the lines that
// were not written.
QString runFailedMessage(const QString& cause, const RunTotals& stored, qint64 unmatched, qint64 notWritten);

class PostOfficeRun {
public:
    explicit PostOfficeRun(db::Connection& c) : c_(c) {}

    // Matches and marks the bills of the lines, in order, and fills in each line's result
    // ("成功", "銷帳失敗"). The transaction date must have passed transactionDateAccepted.
    // A failing statement stops the run and raises PostOfficeRunError: the bills marked before
    // it stay marked when the data file keeps them; when the engine undid the batch itself (a
    // full disk can) or the final write fails, nothing of the run is stored. Either way a line
    // reads "成功" only when its mark is in the data file; every line not written has an empty
    // result.
    RunTotals run(QVector<PostOfficeLine>& lines, const QString& transactionDate);

private:
    db::Connection& c_;
};

// "#,###,##0": thousands separated by commas, at least one digit.
QString formatMoney(qint64 value);

}  // namespace payments
