/*
 * Reads and changes the rows of 特定對象身份別 through a connection held by reference, which must outlive
 * this object. Empty text is turned down in checkEntry, which a caller runs before add or rename,
 * as neither tests for it. Both look the code up first and throw a Refusal before anything is
 * written.
 */
#include "admin/WeakIdRules.h"

#include "platform/Error.h"
#include "platform/text/Text.h"

namespace admin {

SpecialIdentity::SpecialIdentity(db::Connection& conn) : conn_(conn) {}

QList<SpecialIdentityRow> SpecialIdentity::list() {
    QList<SpecialIdentityRow> rows;
    for (db::Recordset rs = conn_.query(QStringLiteral("select * from 特定對象身份別 order by WEAKID")); !rs.eof();
         rs.moveNext())
        rows.append({rs.text(QStringLiteral("WEAKID")), rs.text(QStringLiteral("特定對象"))});
    return rows;
}

// Text made of blanks alone counts as missing. Length and duplicates are left to add.
std::optional<QString> SpecialIdentity::checkEntry(const QString& code, const QString& name) {
    if (text::trimBlanks(code).isEmpty())
        return QStringLiteral("您忘了輸入的職代碼了，請修改後再試一次");
    if (text::trimBlanks(name).isEmpty())
        return QStringLiteral("您忘了輸入的特定對象身分別名稱哦，請修改後再試一次");
    return std::nullopt;
}

bool SpecialIdentity::exists(const QString& trimmedCode) {
    // Compared as the key compares (letter case folded), so that a refusal here stands for the
    // table's own.
    return !conn_.query(QStringLiteral("select WEAKID from 特定對象身份別 where WEAKID = ?"), {trimmedCode}).eof();
}

// Trimming comes before the length test, so "ABCDE " counts as 5 characters and passes, while
// "ABCDEF" counts as 6 and is refused without a query.
void SpecialIdentity::add(const QString& code, const QString& name) {
    const QString c = text::trimBlanks(code);
    if (c.size() > MaxCodeLength)
        throw platform::Refusal(QStringLiteral("特定對象身份代碼最多%1個字元，請修改後再試一次").arg(MaxCodeLength));
    if (exists(c))
        throw platform::Refusal(QStringLiteral("特定對象身份代碼「%1」已經存在，請修改後再試一次").arg(c));
    conn_.execute(QStringLiteral("insert into 特定對象身份別 (WEAKID, 特定對象) values (?, ?)"),
                  {c, text::trimBlanks(name)});
}

void SpecialIdentity::rename(const QString& code, const QString& name) {
    const QString c = text::trimBlanks(code);
    // An update that matches no row is no error in SQL, so the row is looked up first to be able
    // to say that nothing was saved.
    if (!exists(c))
        throw platform::Refusal(
            QStringLiteral("找不到特定對象身份代碼「%1」的資料，可能已被刪除，未存入任何資料").arg(c));
    // WEAKID is the table's key, so "the first of the rows with this code" is the one row.
    conn_.execute(QStringLiteral("update 特定對象身份別 set 特定對象 = ? where WEAKID = ?"),
                  {text::trimBlanks(name), c});
}

// A code that matches no row deletes nothing and raises no refusal.
void SpecialIdentity::remove(const QString& code) {
    conn_.execute(QStringLiteral("delete from 特定對象身份別 where WEAKID = ?"), {text::trimBlanks(code)});
}

}  // namespace admin
