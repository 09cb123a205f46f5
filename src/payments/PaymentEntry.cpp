/*
 * Reads and writes the payment state of bills, which is held in two columns: the mark
 * schoolcancelmoney, where 0 means unpaid, and the date paydate. enterPayment moves a bill from 0
 * to the next free mark, undoPayment sets it back to 0, and paidList shows the bills whose mark is
 * above 0. Errors from the database pass to the caller.
 */
#include "payments/PaymentEntry.h"

#include "platform/db/Db.h"

namespace payments {

namespace {

PaidRow rowFrom(const db::Recordset& rs) {
    PaidRow r;
    r.dept = rs.text(QStringLiteral("部別"));
    r.subject = rs.text(QStringLiteral("科"));
    r.grade = rs.text(QStringLiteral("年"));
    r.cls = rs.text(QStringLiteral("班"));
    r.name = rs.text(QStringLiteral("姓名"));
    r.payDate = rs.text(QStringLiteral("paydate"));
    r.code = rs.text(QStringLiteral("FAMILYCODE2"));
    return r;
}

}  // namespace

QVector<PaidRow> paidList(db::Connection& c) {
    db::Recordset rs = c.query(
        QStringLiteral("select * from 各班級報檢資料 where schoolcancelmoney>0 order by schoolcancelmoney desc"));
    QVector<PaidRow> rows;
    rows.reserve(rs.rowCount());
    for (; !rs.eof(); rs.moveNext())
        rows.append(rowFrom(rs));
    return rows;
}

QString payPersonCaption(db::Connection& c) {
    db::Recordset rs = c.query(
        QStringLiteral("select sum(班級報名人數) as 報名人數,sum(已繳款人數) as 銷帳人數 from 各班級繳款情形清單"));
    QString registered, paid;
    if (!rs.eof()) {
        registered = rs.text(QStringLiteral("報名人數"));
        paid = rs.text(QStringLiteral("銷帳人數"));
    }
    return QStringLiteral("登記報名人數為：") + registered + QStringLiteral(" 人 ,已銷帳人數為：") + paid +
           QStringLiteral(" 人");
}

qint64 nextCancelMark(db::Connection& c) {
    const QVariant top = c.scalar(QStringLiteral(
        "select schoolcancelmoney from 報檢資料 where schoolcancelmoney<>0 order by schoolcancelmoney desc limit 1"));
    // With marks 3 and 7 stored the result is 8; with no bill marked there is no top value and
    // numbering starts at 1.
    return top.isNull() ? 1 : top.toLongLong() + 1;
}

EntryOutcome enterPayment(db::Connection& c, const QString& typed, const QString& today) {
    EntryOutcome out;
    out.number = typed.trimmed();
    if (out.number.isEmpty())
        return out;

    {
        // Covers the check, the choice of the mark and the update, so they succeed or fail
        // together. The early returns below leave without a commit, having written nothing.
        db::Transaction tx(c);
        db::Recordset bill = c.query(
            QStringLiteral("select schoolcancelmoney, paydate from 報檢資料 where FAMILYCODE2=? order by rowid"),
            {out.number});
        if (bill.eof()) {
            out.kind = EntryOutcome::NotFound;
            return out;
        }
        const QVariant mark = bill.value(0);
        // When several bills share the number, the one with the lowest rowid decides for them all.
        // A null mark counts as paid; only 0 lets the entry go on.
        if (mark.isNull() || mark.toLongLong() != 0) {
            out.kind = EntryOutcome::AlreadyPaid;
            out.payDate = bill.text(1);
            return out;
        }
        out.mark = nextCancelMark(c);
        out.payDate = today;
        c.execute(QStringLiteral("update 報檢資料 set paydate=?, SchoolCancelMoney=? where FAMILYCODE2=?"),
                  {today, out.mark, out.number});
        tx.commit();
    }
    out.kind = EntryOutcome::Recorded;

    // The recorded payment stands even if this read fails.
    db::Recordset rs = c.query(QStringLiteral("select * from 各班級帳單群組 where FAMILYCODE2=?"), {out.number});
    // A bill outside this roster view leaves row empty, and the outcome is still Recorded.
    if (!rs.eof()) {
        PaidRow r = rowFrom(rs);
        // The list later hands this code to undoPayment, so it is set to exactly the number the
        // update matched.
        r.code = out.number;
        out.row = r;
    }
    return out;
}

std::optional<LookupResult> findCancelCode(db::Connection& c, const QString& idOrStudentNo) {
    const QString key = idOrStudentNo.trimmed();
    // The student number is tried only when no ID number matches. If several rows match, the first
    // one is used.
    db::Recordset rs = c.query(QStringLiteral("select * from 各班級帳單群組 where 身分證=?"), {key});
    if (rs.eof())
        rs = c.query(QStringLiteral("select * from 各班級帳單群組 where 學號=?"), {key});
    if (rs.eof())
        return std::nullopt;
    return LookupResult{rs.text(QStringLiteral("FAMILYCODE2")), rs.text(QStringLiteral("姓名"))};
}

// The mark returns to 0 and not to null, because enterPayment would take null as already paid and
// refuse a new entry.
int undoPayment(db::Connection& c, const QString& code) {
    return c.execute(QStringLiteral("update 報檢資料 set paydate=Null, SchoolCancelMoney=? where FAMILYCODE2=?"),
                     {0, code});
}

}  // namespace payments
