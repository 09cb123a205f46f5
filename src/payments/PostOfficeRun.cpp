#include "payments/PostOfficeRun.h"

#include "platform/db/Db.h"

namespace payments {

int postOfficeFee(qint64 amount) { return amount > 20000 ? 15 : 6; }

namespace {

// The leading number of a text, as the date check reads the year: digits up to the first
// other character, 0 without any.
qint64 leadingNumber(const QString& text) { return readAmount(text).whole; }

}  // namespace

bool transactionDateAccepted(const QString& date, const QString& today) {
    if (date.size() != 7)
        return false;
    if (leadingNumber(date.left(3)) != leadingNumber(today.left(3)))
        return false;
    return date.right(4).compare(today.right(4)) <= 0;
}

QString runMessage(const RunTotals& t) {
    return QStringLiteral("共完成 ") + QString::number(t.matched) + QStringLiteral(" 筆銷帳，失敗 ") +
           QString::number(t.failed()) + QStringLiteral(" 筆銷帳") + QStringLiteral("\n\n") +
           QStringLiteral("共需支付郵局轉帳手續費：") + QString::number(t.feeTotal) +
           QStringLiteral(" 元，實收金額為 ") + formatMoney(t.net()) + QStringLiteral(" 元");
}

RunTotals PostOfficeRun::run(QVector<PostOfficeLine>& lines, const QString& transactionDate) {
    RunTotals t;
    t.lines = lines.size();

    // One savepoint around the batch keeps a large file fast; a failure keeps what was
    // written before it, as a row-by-row run would.
    db::Transaction tx(c_);
    auto findById = c_.prepare(QStringLiteral(
        "SELECT paymoney, paydate FROM 報檢資料 WHERE id = ? AND summoney = ? ORDER BY rowid LIMIT 1"));
    auto findByCode = c_.prepare(QStringLiteral(
        "SELECT paymoney, paydate FROM 報檢資料 WHERE cancelcode = ? AND summoney = ? ORDER BY rowid LIMIT 1"));
    const QString set = QStringLiteral(
        "UPDATE 報檢資料 SET paydate = ?, PayMoney = ?, PayMode = ?, commission = ?, PostCancelDate = ?, "
        "SchoolCancelMoney = ? WHERE ");
    auto markById = c_.prepare(set + QStringLiteral("id = ?"));
    auto markByCode = c_.prepare(set + QStringLiteral("cancelcode = ?"));

    try {
        for (PostOfficeLine& line : lines) {
            const int fee = postOfficeFee(line.amount);
            const bool byCode = line.place == u'F';
            bool found = false;
            QString state = QStringLiteral("1");
            if (line.wholeAmount) {
                db::Statement& find = byCode ? *findByCode : *findById;
                find.bind({line.key, line.amount});
                if (find.step()) {
                    found = true;
                    const QVariant paid = find.column(0);
                    const QVariant date = find.column(1);
                    const QString paidText = paid.toString();
                    // A bill already shown paid twice stays so; one paid once becomes "2"
                    // when this line shows it paid on another date.
                    if (paidText == u'2')
                        state = QStringLiteral("2");
                    else if (!paid.isNull() && paidText != u'0' && !date.isNull() &&
                             date.toString() != line.payDate)
                        state = QStringLiteral("2");
                }
                find.reset();
            }
            if (!found) {
                line.result = QStringLiteral("銷帳失敗");
                continue;
            }
            db::Statement& mark = byCode ? *markByCode : *markById;
            mark.exec({line.payDate, state, line.place, fee, transactionDate, PostOfficeCancelMark, line.key});
            line.result = QStringLiteral("成功");
            ++t.matched;
            t.feeTotal += fee;
            t.amountTotal += line.amount;
        }
    } catch (const db::DbError&) {
        tx.commit();
        throw;
    }
    tx.commit();
    return t;
}

QString formatMoney(qint64 value) {
    const bool negative = value < 0;
    QString digits = QString::number(negative ? -value : value);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return negative ? u'-' + digits : digits;
}

}  // namespace payments
