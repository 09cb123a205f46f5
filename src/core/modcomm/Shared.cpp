/*
 * Looks up trades and their exemption types, checks ID numbers, maps welding box sums to item
 * lists, and deletes a bill only after its rows are archived. The lookups run one query each on
 * the connection handed in and keep no state. A deletion passes through archiveAndDeleteBill: it
 * opens a transaction, runs the caller's check, has SaveDelData copy the rows, and only then
 * deletes and commits.
 */
#include "core/modcomm/Shared.h"

#include "platform/text/Text.h"
#include "platform/ui/Clock.h"

namespace core {

QStringList dstngItems(db::Connection& conn, const QString& tradeCode) {
    // A code that is missing from the table gives no row either, so it gets the restricted list,
    // not the full one.
    const bool unrestricted =
        !conn.query(QStringLiteral("SELECT 職類代碼 FROM 在校生報檢職類 WHERE 職類代碼 = ? AND 檢定限制 IS NULL"),
                    {tradeCode})
             .eof();
    if (unrestricted)
        return {QStringLiteral("全測"), QStringLiteral("免學"), QStringLiteral("免術")};
    QStringList items;
    if (tradeCode != QLatin1String("09606"))
        items << QStringLiteral("免學");
    items << QStringLiteral("免術");
    return items;
}

std::optional<QString> tradeName(db::Connection& conn, const QString& code) {
    const db::Recordset rs =
        conn.query(QStringLiteral("SELECT 職類名稱 FROM 在校生報檢職類 WHERE 職類代碼 = ?"), {code.trimmed()});
    if (rs.eof())
        return std::nullopt;
    return rs.text(0);
}

QStringList restrictedTradeNames(db::Connection& conn) {
    QStringList names;
    db::Recordset rs = conn.query(QStringLiteral("SELECT 職類名稱 FROM 在校生報檢職類 WHERE 檢定限制 IS NOT NULL"));
    for (; !rs.eof(); rs.moveNext())
        names << rs.text(0);
    return names;
}

QString GetRocDate() { return text::rocDate(ui::Clock::today()); }

bool CheckIDNo(const QString& id) {
    static const QString table = QStringLiteral("ABCDEFGHJKLMNPQRSTUVXYWZIO");
    auto digit = [&](int i) { return text::digitAt(id, i - 1); };  // i counted from 1
    if (id.isEmpty())
        return false;
    const int first = table.indexOf(id.at(0));  // case-sensitive: lower case is not in the table
    if (first < 0)
        return false;
    // The letter's place gives a two-digit value from 10 up: tens digit times 1, units digit times
    // 9. For A123456789, A is 10 and adds 1; the second digit adds 8, the third to ninth add 112,
    // the last adds 9. The sum 130 divides by 10, so the number passes.
    const int n = first + 1 + 9;
    int sum = n / 10 + 9 * (n % 10);
    if (id.size() >= 2) {
        const int p = table.indexOf(id.at(1));
        // A letter in second place counts with the units digit of its value only: C is 12, so it
        // adds 2 * 8 = 16.
        sum += (p >= 0 ? (p + 1 + 9) % 10 : digit(2)) * 8;
    }
    for (int i = 3; i <= 10; ++i)
        sum += (10 - i) * digit(i);
    // The loop gives the tenth place weight 0, so the check digit is added here with weight 1.
    sum += digit(int(id.size()));
    return sum % 10 == 0;
}

void SaveDelData(const QString& cancelCode, db::Connection& conn) {
    const QString archive = QStringLiteral("被刪除之報檢資料");
    db::Recordset rows = conn.query(QStringLiteral("SELECT * FROM 報檢資料 WHERE cancelcode = ?"), {cancelCode});
    if (rows.eof())
        return;
    const QStringList archiveColumns = conn.columnsOf(archive);
    // Values go in by position, so the archive may have more columns than the source, but not
    // fewer.
    if (archiveColumns.size() < rows.fieldCount())
        throw db::DbError(
            QStringLiteral("被刪除之報檢資料的欄位（%1個）少於報檢資料（%2個），無法備份銷帳編號 %3 的報檢資料，"
                           "故不刪除此筆資料！")
                .arg(archiveColumns.size())
                .arg(rows.fieldCount())
                .arg(cancelCode));
    QStringList quoted;
    QStringList marks;
    for (int i = 0; i < rows.fieldCount(); ++i) {
        quoted << db::quoteName(archiveColumns.at(i));
        marks << QStringLiteral("?");
    }
    db::Transaction t(conn);
    auto insert =
        conn.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(db::quoteName(archive), quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    for (const QVariantList& row : rows.rows()) {
        try {
            insert->exec(row);
        } catch (const db::DbError& e) {
            // Raised again with the engine's codes kept, so a caller can still tell the kinds of
            // failure apart.
            throw db::DbError(
                QStringLiteral("備份銷帳編號 %1 的報檢資料至被刪除之報檢資料時失敗，故不刪除此筆資料！\n%2")
                    .arg(cancelCode, e.message()),
                e.code(), e.extendedCode());
        }
    }
    insert.reset();
    t.commit();
}

std::optional<int> archiveAndDeleteBill(const QString& cancelCode, db::Connection& conn,
                                        const std::function<bool()>& mayDelete) {
    db::Transaction t(conn);
    if (mayDelete && !mayDelete())
        return std::nullopt;
    // SaveDelData opens its own transaction inside this one; a throw from it skips the DELETE.
    SaveDelData(cancelCode, conn);
    const int deleted = conn.execute(QStringLiteral("DELETE FROM 報檢資料 WHERE cancelcode = ?"), {cancelCode});
    t.commit();
    return deleted;
}

QString skillListForSum(int sum) {
    // Each sum from 1 to 7 stands for one set of boxes: 5 is 1 + 4, so A1F2 and A1V2. Zero or any
    // other sum gives an empty string.
    switch (sum) {
    case 1: return QStringLiteral("A1F2");
    case 2: return QStringLiteral("A1H2");
    case 3: return QStringLiteral("A1F2,A1H2");
    case 4: return QStringLiteral("A1V2");
    case 5: return QStringLiteral("A1F2,A1V2");
    case 6: return QStringLiteral("A1H2,A1V2");
    case 7: return QStringLiteral("A1F2,A1H2,A1V2");
    default: return {};
    }
}

}  // namespace core
