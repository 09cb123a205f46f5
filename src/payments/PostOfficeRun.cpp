#include "payments/PostOfficeRun.h"

#include "platform/db/Db.h"
#include "platform/db/FailureText.h"
#include "platform/text/Text.h"

#include <optional>

namespace payments {

int postOfficeFee(qint64 amount) { return amount > 20000 ? 15 : 6; }

bool transactionDateAccepted(const QString& date, const QString& today) {
    if (date.size() != 7)
        return false;
    if (text::leadingNumber(date.left(3)) != text::leadingNumber(today.left(3)))
        return false;
    return date.right(4).compare(today.right(4)) <= 0;
}

QString runMessage(const RunTotals& t) {
    return QStringLiteral("共完成 ") + QString::number(t.matched) + QStringLiteral(" 筆銷帳，失敗 ") +
           QString::number(t.failed()) + QStringLiteral(" 筆銷帳") + QStringLiteral("\n\n") +
           QStringLiteral("共需支付郵局轉帳手續費：") + QString::number(t.feeTotal) +
           QStringLiteral(" 元，實收金額為 ") + formatMoney(t.net()) + QStringLiteral(" 元");
}

PostOfficeRunError::PostOfficeRunError(const QString& message, const RunTotals& stored)
    : db::DbError(message), stored_(stored) {}

QString runFailedMessage(const QString& cause, const RunTotals& t, qint64 unmatched, qint64 notWritten) {
    return QStringLiteral("銷帳未能全部完成：") + cause + QStringLiteral("。") + QStringLiteral("\n\n") +
           QStringLiteral("已存入資料庫 ") + QString::number(t.matched) + QStringLiteral(" 筆銷帳，失敗 ") +
           QString::number(unmatched) + QStringLiteral(" 筆銷帳，未銷帳 ") + QString::number(notWritten) +
           QStringLiteral(" 筆") + QStringLiteral("\n\n") + QStringLiteral("已存入部分之手續費：") +
           QString::number(t.feeTotal) + QStringLiteral(" 元，實收金額為 ") + formatMoney(t.net()) +
           QStringLiteral(" 元") + QStringLiteral("\n\n") +
           QStringLiteral("請排除問題後重新執行銷帳；已銷帳者再次銷帳結果不變。");
}

RunTotals PostOfficeRun::run(QVector<PostOfficeLine>& lines, const QString& transactionDate) {
    RunTotals t;
    t.lines = lines.size();
    // A result says what this run did: an earlier run's results go.
    for (PostOfficeLine& line : lines)
        line.result.clear();

    std::optional<QString> cause;
    bool kept = true;
    {
        // One savepoint around the batch keeps a large file fast; a failure keeps what was
        // written before it, as a row-by-row run would, when the engine still holds it.
        std::optional<db::Transaction> tx;
        try {
            tx.emplace(c_);
            auto findById = c_.prepare(QStringLiteral(
                "SELECT paymoney, paydate FROM 報檢資料 WHERE id = ? AND summoney = ? ORDER BY rowid LIMIT 1"));
            auto findByCode = c_.prepare(QStringLiteral(
                "SELECT paymoney, paydate FROM 報檢資料 WHERE cancelcode = ? AND summoney = ? ORDER BY rowid LIMIT 1"));
            const QString set = QStringLiteral(
                "UPDATE 報檢資料 SET paydate = ?, PayMoney = ?, PayMode = ?, commission = ?, PostCancelDate = ?, "
                "SchoolCancelMoney = ? WHERE ");
            auto markById = c_.prepare(set + QStringLiteral("id = ?"));
            auto markByCode = c_.prepare(set + QStringLiteral("cancelcode = ?"));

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
        } catch (const db::DbError& e) {
            cause = db::failureCause(e);
        }
        if (tx) {
            // The commit tells whether the engine still holds the batch: after a full disk it
            // may have undone it by itself, and then there is no savepoint left to release.
            try {
                tx->commit();
            } catch (const db::DbError& e) {
                kept = false;
                if (!cause)
                    cause = db::failureCause(e);
            }
        } else {
            kept = false;
        }
    }  // what was not committed is rolled back here
    if (!cause)
        return t;

    if (!kept) {
        for (PostOfficeLine& line : lines)
            if (line.result == u"成功")
                line.result.clear();
        t.matched = t.feeTotal = t.amountTotal = 0;
    }
    qint64 unmatched = 0, notWritten = 0;
    for (const PostOfficeLine& line : lines) {
        if (line.result.isEmpty())
            ++notWritten;
        else if (line.result == u"銷帳失敗")
            ++unmatched;
    }
    throw PostOfficeRunError(runFailedMessage(*cause, t, unmatched, notWritten), t);
}

QString formatMoney(qint64 value) {
    const bool negative = value < 0;
    QString digits = QString::number(negative ? -value : value);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return negative ? u'-' + digits : digits;
}

}  // namespace payments
