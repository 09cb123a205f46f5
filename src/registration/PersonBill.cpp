/*
 * Checks a person's entry, turns it into a bill row, and stores, loads or rewrites that bill. For
 * a new bill, checkNewBill runs first and addPersonBill then relies on its result; for an edit,
 * loadBill supplies the stored values and rewritePersonBill replaces the row. Both writes go
 * through billRow, so new and rewritten bills get their columns by the same rules. Refusals come
 * back as Notice values for the window to show, while database failures leave as exceptions.
 */
#include "registration/PersonBill.h"

#include "core/mainwindow/WindowData.h"
#include "core/modComm.h"
#include "core/modcomm/PayCodes.h"
#include "core/modcomm/Shared.h"
#include "platform/db/Db.h"
#include "platform/ui/Guard.h"
#include "registration/BillSearch.h"
#include "registration/SetMoney.h"

namespace registration {

namespace {

const QString kAttentionTitle = QStringLiteral("注意.........");

// Makes empty text an empty QVariant, so billRow passes on "no value" instead of a zero-length
// string.
QVariant textOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// Keeps a null column apart from one that holds empty text, which text() alone returns as a plain
// string.
std::optional<QString> optionalText(const db::Recordset& rs, const QString& column) {
    if (rs.isNull(column))
        return std::nullopt;
    return rs.text(column);
}

// The entry check: every reason in one box.
std::optional<Notice> checkEntry(const PersonEntry& e) {
    // The ID is normalised before the check, so lower case or outer spaces are no reason for
    // refusal.
    const QString id = billIdNo(e.idno);
    const bool idOk = core::CheckIDNo(id);
    const bool nameOk = !e.name.trimmed().isEmpty();
    const bool tradeOk = !e.tradeName.trimmed().isEmpty();
    const bool exemptionOk = !e.exemption.isEmpty();
    if (!id.isEmpty() && idOk && nameOk && tradeOk && exemptionOk)
        return std::nullopt;
    QString text = QStringLiteral("您所輸入的資料有誤無法新增，原因如下：") + QLatin1Char('\n');
    // The text lists every failed check, but the focus can go to one box only, so the first
    // failure in reading order wins. With a good ID, a blank name and no exemption, the text names
    // both gaps and first is Name.
    const EntryField first = !idOk          ? EntryField::IdNo
                             : !nameOk      ? EntryField::Name
                             : !tradeOk     ? EntryField::Trade
                             : !exemptionOk ? EntryField::Exemption
                                            : EntryField::IdNo;
    if (!idOk)
        text += QStringLiteral("身分證字號錯誤");
    if (!nameOk)
        text += QLatin1Char('\n') + QStringLiteral("忘了輸入姓名");
    if (!tradeOk)
        text += QLatin1Char('\n') + QStringLiteral("沒有輸入報檢職類");
    if (!exemptionOk)
        text += QLatin1Char('\n') + QStringLiteral("您忘了選擇免試別");
    return Notice{text, kAttentionTitle, ui::Icon::Warning, first};
}

// One student has at most one bill, whatever its kind.
std::optional<Notice> checkDuplicate(db::Connection& conn, const PersonEntry& e) {
    // Uses the form in which bills store the ID, so an entry typed in lower case still finds the
    // existing bill.
    const QString id = billIdNo(e.idno);
    const std::optional<ExistingBill> bill = billOfStudent(conn, id);
    if (!bill)
        return std::nullopt;
    return Notice{QStringLiteral("檢查出 ") + id +
                      QStringLiteral(" 已報檢(專案檢定不得重覆報檢)，請檢確認後再新增！已報職類如下：") +
                      QLatin1Char('\n') + bill->prf,
                  {},
                  ui::Icon::None,
                  EntryField::IdNo};
}

// The roster row of the student takes the corrected name.
void writeRosterName(db::Connection& conn, const QString& id, const QString& name) {
    // This only updates: a student who has no roster row is not added.
    conn.execute(QStringLiteral("UPDATE 學籍資料 SET 姓名 = ? WHERE 身分證 = ?"), {name, id});
}

}  // namespace

QString billIdNo(const QString& typed) { return typed.trimmed().toUpper(); }

std::optional<Notice> checkChoices(const PersonEntry& e) {
    const bool anySubsidy = e.subsidy[0] || e.subsidy[1] || e.subsidy[2];
    // A ticked special identity needs both parts: an identity from the list and at least one
    // subsidy. Either one alone is refused.
    if (e.special && (e.specialItem.isEmpty() || !anySubsidy))
        return Notice{QStringLiteral("您已選取特定對象補助功能，但並未選取身份或補助項目，請確認後再試一次!"),
                      {},
                      ui::Icon::None,
                      EntryField::Special};
    if (e.tradeCode.trimmed() == kWeldingTrade && !(e.welding[0] || e.welding[1] || e.welding[2]))
        return Notice{QStringLiteral("您所輸入的職類為一般手工電焊，但並未選取術科細項，請確認後再試一次!"),
                      {},
                      ui::Icon::None,
                      EntryField::Welding};
    // Anything other than "全測" needs a year, and that includes an empty exemption. The empty case
    // therefore has to be refused earlier, as checkEntry does for a new bill, or the operator
    // would be asked for a year instead.
    if (e.exemption != QStringLiteral("全測") && !e.yearTag)
        return Notice{QStringLiteral("您所輸入的為免學或免術，但並未選取學科或術科及格年度，請確認後再試一次!"),
                      {},
                      ui::Icon::None,
                      EntryField::Year};
    return std::nullopt;
}

// The entry check comes first because it needs no database; the duplicate query runs only for an
// entry that is complete.
std::optional<Notice> checkNewBill(db::Connection& conn, const PersonEntry& e) {
    if (auto r = checkEntry(e))
        return r;
    if (auto r = checkDuplicate(conn, e))
        return r;
    return checkChoices(e);
}

QVariantMap billRow(const PersonEntry& e, const QString& id, const QString& cancelCode) {
    const core::Settings& s = core::settings();
    const qint64 total = e.total.trimmed().toLongLong();
    // The codes are made from the cancel code, the total and the payment end setting, so a rewrite
    // with a different total gets newly made codes under its old cancel code.
    const core::PayCodes codes = core::SetPayCodes(cancelCode, e.total.trimmed(), s.PersonPayEnd.trimmed());

    // The header and the payment codes go in first; a later assignment to the same key replaces
    // their value, so the order of these steps matters.
    QVariantMap row = core::SetBillHeader(QStringLiteral("V"));
    codes.writeInto(row);
    row[QStringLiteral("id")] = id;
    row[QStringLiteral("idno")] = billIdNo(e.idno);
    row[QStringLiteral("name")] = e.name.trimmed();
    row[QStringLiteral("cancelcode")] = cancelCode;
    row[QStringLiteral("prf")] = e.tradeCode.trimmed();
    row[QStringLiteral("prfname")] = e.tradeName;
    // "免學" is stored as A and "免術" as B; "全測" leaves the column without a value.
    QVariant dstng;
    if (e.exemption == QStringLiteral("免學"))
        dstng = QStringLiteral("A");
    else if (e.exemption == QStringLiteral("免術"))
        dstng = QStringLiteral("B");
    row[QStringLiteral("dstng")] = dstng;
    row[QStringLiteral("dstngyear")] = e.yearTag ? QVariant(*e.yearTag) : QVariant();
    for (int i = 0; i < 3; ++i)
        row[QStringLiteral("subsidy%1").arg(i + 1)] = e.subsidy[i] ? QStringLiteral("Y") : QStringLiteral("N");
    // A shown total of 1000 gives MONEY 950 and SUMMONEY 1000.
    row[QStringLiteral("MONEY")] = total - 50;
    row[QStringLiteral("SUMMONEY")] = total;
    // Only the first character of the chosen item is kept; identityItemOf finds the list item
    // again from it.
    row[QStringLiteral("WEAKID")] = e.special ? textOrNull(e.specialItem.left(1)) : QVariant();
    row[QStringLiteral("SkillList")] = textOrNull(e.skillList);
    return row;
}

QString addPersonBill(db::Connection& conn, const PersonEntry& e) {
    // The cancel code is derived from the new ID, and the payment codes in billRow from the cancel
    // code, so these steps cannot change places.
    const QString id = core::GetNewID(conn);
    const QString cancelCode = core::MakeCancelCode(id);
    const QString idno = billIdNo(e.idno);
    const QString name = e.name.trimmed();

    // Counts roster rows that have both this ID and this name. Zero means the name differs, and
    // only then is the roster written.
    const QVariant same =
        conn.scalar(QStringLiteral("SELECT COUNT(*) FROM 學籍資料 WHERE 身分證 = ? AND 姓名 = ?"), {idno, name});
    if (same.toLongLong() == 0)
        writeRosterName(conn, idno, name);

    core::addBillRow(conn, billRow(e, id, cancelCode));
    return cancelCode;
}

std::optional<StoredBill> loadBill(db::Connection& conn, const QString& cancelCode) {
    const db::Recordset rs =
        conn.query(QStringLiteral("SELECT * FROM 報檢資料 WHERE cancelcode = ?"), {cancelCode.trimmed()});
    if (rs.eof())
        return std::nullopt;
    StoredBill b;
    b.id = rs.text(QStringLiteral("id"));
    b.name = rs.text(QStringLiteral("name"));
    b.prf = rs.text(QStringLiteral("prf"));
    // A null becomes nullopt, which for dstng is what billRow leaves behind for "全測".
    b.dstng = optionalText(rs, QStringLiteral("dstng"));
    b.dstngyear = optionalText(rs, QStringLiteral("dstngyear"));
    b.weakId = optionalText(rs, QStringLiteral("WEAKID"));
    for (int i = 0; i < 3; ++i)
        b.subsidy[i] = rs.text(QStringLiteral("subsidy%1").arg(i + 1)) == QStringLiteral("Y");
    b.skillList = rs.text(QStringLiteral("SkillList"));
    return b;
}

RewriteResult rewritePersonBill(db::Connection& conn, const QString& cancelCode, const PersonEntry& e) {
    const QString code = cancelCode.trimmed();
    // Both early returns below happen before the first write, so they leave the bill and the
    // roster as they were.
    db::Transaction t(conn);
    // Read again now: the list the dialog came from may be out of date.
    const db::Recordset rs = conn.query(QStringLiteral("SELECT id, name FROM 報檢資料 WHERE cancelcode = ?"), {code});
    if (rs.eof())
        return RewriteResult::Missing;
    if (billsearch::isPaid(conn, code))
        return RewriteResult::Paid;
    // The ID is taken from the stored row, so the rewritten bill keeps its identity.
    const QString id = rs.text(QStringLiteral("id"));
    const QString name = e.name.trimmed();
    // The comparison is with the name on the bill, not with the roster, so an edit that leaves the
    // name alone does not touch the roster.
    if (rs.text(QStringLiteral("name")) != name)
        writeRosterName(conn, billIdNo(e.idno), name);

    const QVariantMap row = billRow(e, id, code);
    // The delete must come before the add: both rows carry the same cancel code, so deleting
    // afterwards would remove the new row too.
    conn.execute(QStringLiteral("DELETE FROM 報檢資料 WHERE cancelcode = ?"), {code});
    core::addBillRow(conn, row);
    t.commit();
    return RewriteResult::Saved;
}

Notice emptyNameNotice() {
    return Notice{QStringLiteral("忘了輸入姓名"), kAttentionTitle, ui::Icon::Warning, EntryField::Name};
}

Notice noExemptionNotice() {
    return Notice{QStringLiteral("您忘了選擇免試別"), kAttentionTitle, ui::Icon::Warning, EntryField::Exemption};
}

// This notice and the next leave field at None, as they concern the bill itself and not one of its
// entries.
Notice paidBillNotice() { return Notice{paidBillRefusedText(), ui::ErrorTitle, ui::Icon::Warning}; }

Notice missingBillNotice() {
    return Notice{QStringLiteral("找不到這張帳單，可能已被刪除，無法修改！"), ui::ErrorTitle, ui::Icon::Warning};
}

// Matches the ID as passed, so the caller normalises it first. A result that is present but empty
// means the student exists without a name.
std::optional<QString> rosterName(db::Connection& conn, const QString& idno) {
    const db::Recordset rs = conn.query(QStringLiteral("SELECT 姓名 FROM 學籍資料 WHERE 身分證 = ?"), {idno});
    if (rs.eof())
        return std::nullopt;
    return rs.text(QStringLiteral("姓名"));
}

std::optional<ExistingBill> billOfStudent(db::Connection& conn, const QString& idno) {
    const db::Recordset rs = conn.query(QStringLiteral("SELECT IDNO, name, PRF FROM 報檢資料 WHERE idno = ?"), {idno});
    if (rs.eof())
        return std::nullopt;
    return ExistingBill{rs.text(QStringLiteral("IDNO")), rs.text(QStringLiteral("name")),
                        rs.text(QStringLiteral("PRF"))};
}

// One pass collects both candidates, and the isEmpty tests keep the first of each. For weakId "1"
// and codes "12" then "1", prefix becomes the item of "12", exact the item of "1", and exact is
// returned; without the code "1" the result would be the item of "12".
QString identityItemOf(db::Connection& conn, const QString& weakId) {
    QString exact, prefix;
    for (const core::SpecialIdentity& identity : core::specialIdentities(conn)) {
        if (exact.isEmpty() && identity.code.compare(weakId, Qt::CaseInsensitive) == 0)
            exact = identity.item();
        if (prefix.isEmpty() && identity.code.startsWith(weakId, Qt::CaseInsensitive))
            prefix = identity.item();
    }
    return exact.isEmpty() ? prefix : exact;
}

}  // namespace registration
