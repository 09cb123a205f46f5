/*
 * Holds the rules for reissued slips: the new deadline, the limits on grace days and the queries
 * for unpaid class bills. The three cascade functions just build SQL and parameters for the caller
 * to run, while overdueRows() runs its query and keeps one bill per student. The queries share
 * kUnpaid, which starts with AND and so has to follow a WHERE condition.
 */
#include "printing/OverdueSlips.h"

#include "platform/db/Db.h"
#include "platform/text/Text.h"

#include <algorithm>

namespace printing {

namespace {

// Every level of the cascade reads the unpaid class bills.
const QString kUnpaid = QStringLiteral(" AND schoolcancelmoney = 0");

}  // namespace

// Calendar days are counted, weekends included: 30 January plus 3 days gives 2 February.
QString overdueDeadline(const QDate& today, int graceDays) { return text::rocDate(today.addDays(graceDays)); }

QString overdueDeadlineLabel(const QDate& today, int graceDays) {
    const QDate d = today.addDays(graceDays);
    return QStringLiteral("【新繳費期限：") + QString::number(text::rocYear(d)) + QStringLiteral("年") +
           QString::number(d.month()) + QStringLiteral("月") + QString::number(d.day()) + QStringLiteral("日") +
           QStringLiteral("】");
}

int graceDaysOf(const QString& text) {
    // The box holds one character at most; a leading number counts, anything else is 0. Six
    // digits at most keep the deadline a valid day.
    return int(std::clamp(text::leadingNumber(text), qint64(-999999), qint64(999999)));
}

// The comparison is by character code, so a full-width digit such as "３" fails it.
bool isGraceDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('4'); }

QString graceDigitRefusedText() { return QStringLiteral("您所輸入的資料為非數字或已超過4，請重新輸入"); }

std::optional<QString> overdueRefusal(const QString& graceText, bool anyTicked) {
    // The order of the checks matters: cmdPP_Click() asks again with anyTicked set to true, to
    // learn whether the grace days or the missing ticks caused the refusal.
    if (graceText.trimmed().isEmpty())
        return QStringLiteral("您忘了輸入補繳寬限期，請輸入後繼續操作");
    if (graceDaysOf(graceText) > 4)
        return QStringLiteral("您所輸入的寬容日數過大，請修改後再試");
    if (!anyTicked)
        return QStringLiteral("您並選取任何資料");
    return std::nullopt;
}

QVector<OverdueRow> overdueRows(db::Connection& c, const QString& dept, const QString& subject, const QString& grade,
                                const std::optional<QString>& cls) {
    QString sql = QStringLiteral(
        "SELECT 學號, 姓名, cancelcode, summoney FROM 各班級帳單群組 "
        "WHERE 部別 = ? AND 科 = ? AND 年 = ?");
    db::Params params{dept, subject, grade};
    if (cls) {
        sql += QStringLiteral(" AND 班 = ?");
        params << *cls;
    }
    // Within a student the saved query's own order (by cancel code) decides the first bill.
    sql += kUnpaid + QStringLiteral(" ORDER BY 學號, cancelcode");
    db::Recordset rs = c.query(sql, params);
    QVector<OverdueRow> rows;
    QString previous;
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.isNull(QStringLiteral("學號")))
            continue;
        const QString no = rs.text(QStringLiteral("學號"));
        // Relies on the sort by 學號, which puts a student's bills next to each other. Student A
        // with codes 10 and 20, then B with 15, yields A/10 and B/15.
        if (no == previous)
            continue;
        previous = no;
        rows.push_back({no, rs.text(QStringLiteral("姓名")), rs.text(QStringLiteral("cancelcode")),
                        rs.text(QStringLiteral("summoney"))});
    }
    return rows;
}

CascadeQuery overdueSubjects(const QString& dept) {
    return {QStringLiteral("SELECT 科 FROM 各班級帳單群組 WHERE 部別 = ?") + kUnpaid +
                QStringLiteral(" GROUP BY 科 ORDER BY 科 COLLATE zh_TW"),
            {dept}};
}

CascadeQuery overdueGrades(const QString& dept, const QString& subject) {
    return {QStringLiteral("SELECT 科, 年 FROM 各班級帳單群組 WHERE 部別 = ? AND 科 = ?") + kUnpaid +
                QStringLiteral(" GROUP BY 科, 年 ORDER BY 科 COLLATE zh_TW, 年 COLLATE zh_TW"),
            {dept, subject}};
}

CascadeQuery overdueClasses(const QString& dept, const QString& subject, const QString& grade) {
    // The parameters are bound by position and must stand in the order of the question marks.
    return {QStringLiteral("SELECT 科, 班 FROM 各班級帳單群組 WHERE 部別 = ? AND 科 = ? AND 年 = ?") + kUnpaid +
                QStringLiteral(" GROUP BY 科, 班 ORDER BY 科 COLLATE zh_TW, 班 COLLATE zh_TW"),
            {dept, subject, grade}};
}

}  // namespace printing
