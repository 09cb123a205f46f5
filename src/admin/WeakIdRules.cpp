#include "admin/WeakIdRules.h"

#include "platform/Error.h"

namespace admin {

SpecialIdentity::SpecialIdentity(db::Connection& conn) : conn_(conn) {}

QString SpecialIdentity::trimBlanks(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

QList<SpecialIdentityRow> SpecialIdentity::list() {
    QList<SpecialIdentityRow> rows;
    for (db::Recordset rs = conn_.query(QStringLiteral("select * from 特定對象身份別 order by WEAKID")); !rs.eof();
         rs.moveNext())
        rows.append({rs.text(QStringLiteral("WEAKID")), rs.text(QStringLiteral("特定對象"))});
    return rows;
}

std::optional<QString> SpecialIdentity::checkEntry(const QString& code, const QString& name) {
    if (trimBlanks(code).isEmpty())
        return QStringLiteral("您忘了輸入的職代碼了，請修改後再試一次");
    if (trimBlanks(name).isEmpty())
        return QStringLiteral("您忘了輸入的特定對象身分別名稱哦，請修改後再試一次");
    return std::nullopt;
}

void SpecialIdentity::add(const QString& code, const QString& name) {
    conn_.execute(QStringLiteral("insert into 特定對象身份別 (WEAKID, 特定對象) values (?, ?)"),
                  {trimBlanks(code), trimBlanks(name)});
}

void SpecialIdentity::rename(const QString& code, const QString& name) {
    const QString c = trimBlanks(code);
    // WEAKID is the table's key, so "the first of the rows with this code" is the one row.
    const int changed =
        conn_.execute(QStringLiteral("update 特定對象身份別 set 特定對象 = ? where WEAKID = ?"), {trimBlanks(name), c});
    if (changed == 0)
        throw platform::Refusal(QStringLiteral("找不到特定對象身份代碼「%1」的資料，可能已被刪除").arg(c));
}

void SpecialIdentity::remove(const QString& code) {
    conn_.execute(QStringLiteral("delete from 特定對象身份別 where WEAKID = ?"), {trimBlanks(code)});
}

}  // namespace admin
