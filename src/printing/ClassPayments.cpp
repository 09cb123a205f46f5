/*
 * Reads one department's class counts from the database and derives what a caller shows or prints:
 * a remark, a test for registered students, and print rows.
 */
#include "printing/ClassPayments.h"

#include "platform/db/Db.h"

namespace printing {

QVector<ClassPayment> classPayments(db::Connection& c, const QString& dept) {
    db::Recordset rs =
        c.query(QStringLiteral("SELECT 科, 年, 班, 班級報名人數, 已繳款人數 FROM 各班級繳款情形清單 "
                               "WHERE 部別 = ? ORDER BY 科 COLLATE zh_TW, 年 COLLATE zh_TW, 班 COLLATE zh_TW DESC"),
                {dept});
    QVector<ClassPayment> out;
    // Columns are read by position, so the SELECT list must keep the field order of ClassPayment.
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.text(0), rs.text(1), rs.value(2).isNull() ? QString() : rs.text(2), rs.value(3).toLongLong(),
                       rs.value(4).toLongLong()});
    return out;
}

bool anyRegistered(const QVector<ClassPayment>& classes) {
    for (const ClassPayment& k : classes)
        if (k.registered != 0)
            return true;
    return false;
}

QString classPaymentRemark(const ClassPayment& k) {
    return k.paid == k.registered ? QStringLiteral("全班皆已繳款") : QString();
}

CheckList classPrintRows(const QVector<ClassPayment>& ticked) {
    CheckList out;
    out.reserve(ticked.size());
    // Each row goes out ticked, because the input already holds just the chosen classes.
    for (const ClassPayment& k : ticked)
        out.push_back({true, {k.subject, k.grade, k.cls}});
    return out;
}

}  // namespace printing
