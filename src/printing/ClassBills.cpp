/*
 * Rebuilds the work table behind the class sheets and reads the unpaid bills in the shapes the
 * class panel needs. The rebuild asks the table for its own columns, runs a crosstab per ticked
 * class and copies its cells by position, then closes each row with a label from
 * confirmedTradeLabel. The remaining functions only read: the lists run their query at once, while
 * the three cascade functions return SQL and bound values for a filler to run.
 */
#include "printing/ClassBills.h"

#include "core/cascade/AllChoice.h"
#include "core/modcomm/Queries.h"
#include "core/modcomm/Shared.h"
#include "platform/Error.h"
#include "platform/db/Db.h"

namespace printing {

// With the name "X", "12345AB" becomes "12345 XAB", and "12345ABcd" becomes "12345 XAB【補助:cd】". A
// value of exactly 7 characters gets no subsidy part, and one of 5 gets no exemption text.
QString confirmedTradeLabel(const QString& v, const QString& tradeName) {
    QString out = v.left(5) + QStringLiteral(" ") + tradeName + v.mid(5, 2);
    if (v.size() > 7)
        out += QStringLiteral("【補助:") + v.mid(7) + QStringLiteral("】");
    return out;
}

namespace {

const QString kWorkTable = QStringLiteral("班級報名清單報表用");
const QString kConfirmed = QStringLiteral("確定職類");

// The work table's columns in their order.
QStringList workTableColumns(db::Connection& conn) {
    db::Recordset rs = conn.query(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {kWorkTable});
    QStringList names;
    for (; !rs.eof(); rs.moveNext())
        names << rs.text(0);
    return names;
}

}  // namespace

qint64 fillClassRegistrationTable(db::Connection& conn, const CheckList& classes) {
    const QStringList columns = workTableColumns(conn);
    // Crosstab column j lands in work-table column j; the columns before 確定職類 are the room
    // for them (a crosstab reaching 確定職類 itself would overwrite the label it is building).
    const int room = int(columns.indexOf(kConfirmed));
    // Also reached when the table itself is absent, since the column list is then empty. It throws
    // before the transaction starts, so nothing has been deleted yet.
    if (room < 0)
        throw db::DbError(QStringLiteral("資料表「%1」缺少欄位「%2」，無法列印！").arg(kWorkTable, kConfirmed));

    qint64 written = 0;
    // The rows written stay even when a later class stops the rebuild: the transaction only
    // spares the data file a commit per row, and is committed on the way out in any case.
    db::Transaction tx(conn);
    try {
        conn.execute(QStringLiteral("Delete from 班級報名清單報表用"));
        for (const ListRow& cls : classes) {
            if (!cls.checked)
                continue;
            db::Recordset rs = core::classCrosstab(conn, cls.column(0), cls.column(1), cls.column(2), cls.column(3));
            const int n = rs.fieldCount();
            // The limit is inclusive: with 確定職類 at index 20, a crosstab of 20 columns fills
            // indexes 0 to 19 and fits, and one of 21 is refused.
            if (n > room)
                throw platform::Refusal(QStringLiteral("班級「%1%2%3%4」的報檢職類超過 %5 種，無法列印！")
                                            .arg(cls.column(0), cls.column(1), cls.column(2), cls.column(3))
                                            .arg(room - 12));
            QStringList names, marks;
            for (int j = 0; j < n; ++j) {
                // Target columns are taken by position, whatever the crosstab calls its own.
                // Work-table columns between n and 確定職類 are left out of the insert and get their
                // default.
                names << db::quoteName(columns.at(j));
                marks << QStringLiteral("?");
            }
            names << db::quoteName(kConfirmed);
            marks << QStringLiteral("?");
            // Built once per class, because the number of crosstab columns can differ from class
            // to class, and reused for each of its rows.
            const QString insert = QStringLiteral("INSERT INTO 班級報名清單報表用 (%1) VALUES (%2)")
                                       .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
            for (; !rs.eof(); rs.moveNext()) {
                db::Params values;
                QString v;  // the last trade cell that holds a value
                for (int j = 0; j < n; ++j) {
                    const QVariant cell = rs.value(j);
                    values << cell;
                    // Later cells overwrite earlier ones, so cells "A", "", "12345AB", Null leave
                    // v at "12345AB". Blank cells are still copied to the table but never become
                    // v.
                    if (!cell.isNull() && !cell.toString().trimmed().isEmpty())
                        v = cell.toString();
                }
                const std::optional<QString> trade = core::tradeName(conn, v.left(5));
                if (!trade) {
                    // The row is stored with the raw value in place of a label before the refusal,
                    // so the student who stopped the rebuild is in the table too. Classes after
                    // this one are not reached.
                    values << v;
                    conn.execute(insert, values);
                    ++written;
                    throw platform::Refusal(
                        QStringLiteral("職類代碼「%1」不在在校生報檢職類中（學號 %2 %3），無法列印！")
                            .arg(v.left(5), rs.text(QStringLiteral("學號")), rs.text(QStringLiteral("姓名"))));
                }
                values << confirmedTradeLabel(v, *trade);
                conn.execute(insert, values);
                ++written;
            }
        }
    } catch (...) {
        // Committing before the rethrow keeps the emptying and the rows written so far, while the
        // caller still gets the original error.
        tx.commit();
        throw;
    }
    tx.commit();
    return written;
}

QVector<ClassBillCount> unpaidClassBills(db::Connection& c, const QString& dept, const QString& subject) {
    QString sql = QStringLiteral("SELECT 部別, 科, 年, 班, 班級未繳款人數 FROM 各班級未繳款人數 WHERE 部別 = ?");
    db::Params params{dept};
    // The condition and its bound value are added together, so the placeholders and params stay
    // equal in number and order. zh_TW is not a collation built into SQLite; the connection must
    // have it registered or the query fails.
    if (subject != core::AllChoice) {
        sql += QStringLiteral(" AND 科 = ?");
        params << subject;
    }
    sql += QStringLiteral(" ORDER BY 班 COLLATE zh_TW DESC, 科 COLLATE zh_TW, 年 COLLATE zh_TW");
    db::Recordset rs = c.query(sql, params);
    QVector<ClassBillCount> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4)});
    return out;
}

QVector<PersonBill> unpaidPersonBills(db::Connection& c, const QString& dept, const QString& subject,
                                      const QString& grade, const std::optional<QString>& cls) {
    QString sql = QStringLiteral(
        "SELECT 學號, 姓名, cancelcode, 總金額 FROM 各班級繳費總和 "
        "WHERE 部別 = ? AND 科 = ? AND 年 = ?");
    db::Params params{dept, subject, grade};
    // Without cls the class is not filtered at all, so the whole grade's bills come back.
    if (cls) {
        sql += QStringLiteral(" AND 班 = ?");
        params << *cls;
    }
    // Added after the optional class condition because ORDER BY has to close the statement.
    sql += QStringLiteral(" AND schoolcancelmoney = 0 ORDER BY 學號, cancelcode");
    db::Recordset rs = c.query(sql, params);
    QVector<PersonBill> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.text(0), rs.text(1), rs.text(2), rs.text(3)});
    return out;
}

QStringList classBillDepartments(db::Connection& c) {
    QStringList out;
    const QString sql = QStringLiteral(
        "SELECT 部別 From 各班級帳單群組 Where schoolcancelmoney=0 GROUP BY 部別 "
        "ORDER BY 部別 COLLATE zh_TW");
    for (const db::Row& r : c.query(sql))
        out << r.text(0);
    return out;
}

CascadeQuery classBillSubjects(const QString& dept) {
    return {QStringLiteral("SELECT DISTINCT 部別, 科 FROM 各班級帳單群組 WHERE 部別 = ? ORDER BY 科 COLLATE zh_TW"),
            {dept}};
}

CascadeQuery classBillGrades(const QString& dept, const QString& subject) {
    // The values are listed in the order of the placeholders, department before subject; swapping
    // them would simply find nothing or the wrong rows.
    return {
        QStringLiteral(
            "SELECT DISTINCT 部別, 科, 年 FROM 各班級帳單群組 WHERE 部別 = ? AND 科 = ? ORDER BY 科 COLLATE zh_TW, 年 COLLATE zh_TW"),
        {dept, subject}};
}

CascadeQuery classBillClasses(const QString& dept, const QString& subject, const QString& grade) {
    // DISTINCT treats Nulls as equal, so a grade without classes yields a single row with a Null
    // 班.
    return {QStringLiteral("SELECT DISTINCT 部別, 科, 年, 班 FROM 各班級帳單群組 "
                           "WHERE 部別 = ? AND 科 = ? AND 年 = ? ORDER BY 科 COLLATE zh_TW, 班 COLLATE zh_TW"),
            {dept, subject, grade}};
}

}  // namespace printing
