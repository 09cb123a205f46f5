/*
 * Reads, checks and writes single students of 學籍資料. The dialog's texts travel in a RosterEntry:
 * find fills one from a row, checkEntry tests one and save writes one. save does not call
 * checkEntry, so a caller that wants the checks runs them first. save and remove bring the ID into
 * one form with normalizedId and look it up with stored before they write, while find queries the
 * ID as it is given. The combo lists share column, and those after the first are narrowed by the
 * choices made before them.
 */
#include "admin/RosterRecord.h"

#include "core/modcomm/Shared.h"
#include "platform/Error.h"
#include "platform/text/Text.h"

namespace admin {

RosterRecord::RosterRecord(db::Connection& conn) : conn_(conn) {}

// The check, the save and the delete all use this form, so " a12 " and "A12" name the same student
// there.
QString RosterRecord::normalizedId(const QString& s) { return text::trimBlanks(s).toUpper(); }

SchoolAddress RosterRecord::schoolAddress(const QString& schoolNo) {
    db::Recordset rs =
        conn_.query(QStringLiteral("select 郵遞區號, 學校地址 from 學校代碼表 where 代碼 = ?"), {schoolNo});
    if (rs.eof())
        return {};
    return {rs.text(QStringLiteral("郵遞區號")), rs.text(QStringLiteral("學校地址"))};
}

QStringList RosterRecord::column(const QString& sql, const db::Params& params, const QString& name) {
    QStringList values;
    // Rows with a Null in the column are left out, so the list can be shorter than the query's
    // result; an empty text is not Null and stays in.
    for (db::Recordset rs = conn_.query(sql, params); !rs.eof(); rs.moveNext())
        if (!rs.isNull(name))
            values << rs.text(name);
    return values;
}

QStringList RosterRecord::departments() {
    // The table name begins with a digit and so has to be quoted. The order relies on the
    // collation zh_TW being registered on the connection; SQLite refuses the query without it.
    return column(
        QStringLiteral("select * from %1 order by 部別 COLLATE zh_TW").arg(db::quoteName(QStringLiteral("0A部"))), {},
        QStringLiteral("部別"));
}

QStringList RosterRecord::subjects(const QString& department) {
    return column(QStringLiteral("select * from %1 where 部別 = ? order by 科 COLLATE zh_TW")
                      .arg(db::quoteName(QStringLiteral("0A科"))),
                  {department}, QStringLiteral("科"));
}

QStringList RosterRecord::grades(const QString& department, const QString& subject) {
    // Grades and classes are listed in descending order, unlike departments and subjects.
    return column(QStringLiteral("select * from %1 where 部別 = ? and 科 = ? order by 年 COLLATE zh_TW DESC")
                      .arg(db::quoteName(QStringLiteral("0A年"))),
                  {department, subject}, QStringLiteral("年"));
}

QStringList RosterRecord::classes(const QString& department, const QString& subject, const QString& grade) {
    // All three choices are in the condition, so that classes of one name in different grades or
    // subjects are kept apart.
    return column(QStringLiteral("select * from %1 where 部別 = ? and 科 = ? and 年 = ? order by 班 COLLATE zh_TW DESC")
                      .arg(db::quoteName(QStringLiteral("0A班"))),
                  {department, subject, grade}, QStringLiteral("班"));
}

std::optional<RosterEntry> RosterRecord::find(const QString& idNo) {
    db::Recordset rs = conn_.query(QStringLiteral("select * from 學籍資料 where 身分證 = ?"), {idNo});
    if (rs.eof())
        return std::nullopt;
    RosterEntry e;
    e.idNo = rs.text(QStringLiteral("身分證"));
    e.name = rs.text(QStringLiteral("姓名"));
    e.birthday = rs.text(QStringLiteral("出生日期"));
    const QVariant sex = rs.value(QStringLiteral("性別"));
    // Compared as trimmed text, so the number 1 and the text "1 " both read "男". Null and
    // unexpected values read "女", and a save of that entry then writes "2" for them.
    e.sex = (!sex.isNull() && text::trimBlanks(sex.toString()) == QLatin1String("1")) ? QStringLiteral("男")
                                                                                      : QStringLiteral("女");
    e.department = rs.text(QStringLiteral("部別"));
    e.subject = rs.text(QStringLiteral("科"));
    e.grade = rs.text(QStringLiteral("年"));
    e.cls = rs.text(QStringLiteral("班"));
    e.studentNo = rs.text(QStringLiteral("學號"));
    e.mailZip = rs.text(QStringLiteral("通訊郵遞區號"));
    e.mailAddress = rs.text(QStringLiteral("通訊地址"));
    e.homeZip = rs.text(QStringLiteral("戶籍郵遞區號"));
    e.homeAddress = rs.text(QStringLiteral("戶籍地址"));
    e.mobileTel = rs.text(QStringLiteral("行動電話"));
    e.homeTel = rs.text(QStringLiteral("電話"));
    return e;
}

bool RosterRecord::birthdayLooksRight(const QString& b) {
    // The length comes first so that both cuts below fall inside the text: "0930215" gives month
    // "02" and day "15". The year is not examined, and the day is not compared with the length of
    // the month.
    if (b.size() != 7)
        return false;
    const qint64 month = text::leadingNumber(b.mid(3, 2));
    const qint64 day = text::leadingNumber(b.mid(5, 2));
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

std::optional<QString> RosterRecord::checkEntry(const RosterEntry& e) {
    // The check sees the ID in the form in which save stores it, not as it was typed.
    if (!core::CheckIDNo(normalizedId(e.idNo)))
        return QStringLiteral("身分證字號錯誤，請確認後再試一次！");
    if (text::trimBlanks(e.name).isEmpty())
        return QStringLiteral("您忘了輸入名字了！");
    if (!birthdayLooksRight(text::trimBlanks(e.birthday)))
        return QStringLiteral("您輸入的日期格式有問題，請確認後再試一次！");
    if (e.sex.isEmpty())
        return QStringLiteral("您忘了選擇性別了！");
    if (text::trimBlanks(e.department).isEmpty())
        return QStringLiteral("您忘了輸入部別資料了！");
    if (text::trimBlanks(e.subject).isEmpty())
        return QStringLiteral("您忘了輸入科別資料了！");
    const QString grade = text::trimBlanks(e.grade);
    if (grade.isEmpty())
        return QStringLiteral("您忘了輸入年級資料了！");
    // Only the ending counts: "三年級" passes and "三年" does not. The empty grade is caught above so
    // that it gets a message of its own.
    if (!grade.endsWith(QStringLiteral("年級")))
        return QStringLiteral("您輸入的年級資料格式不對，請確認後再試一次！");
    const QString cls = text::trimBlanks(e.cls);
    if (cls.isEmpty())
        return QStringLiteral("您忘了輸入班別資料了！");
    // The same rule as for the grade: "甲班" passes, "甲" does not.
    if (!cls.endsWith(QStringLiteral("班")))
        return QStringLiteral("您輸入的班別資料格式不對，請確認後再試一次！");
    if (text::trimBlanks(e.studentNo).isEmpty())
        return QStringLiteral("您忘了輸學號了！");
    if (text::trimBlanks(e.homeZip).isEmpty())
        return QStringLiteral("您忘了輸入郵遞區號了！");
    if (text::trimBlanks(e.homeAddress).isEmpty())
        return QStringLiteral("您忘了輸入地址了！");
    // The mailing postal code and address and the two telephone numbers are not tested, so they
    // may be stored empty.
    return std::nullopt;
}

// Expects an ID that has already been through normalizedId; it does no trimming or upper-casing
// itself.
bool RosterRecord::stored(const QString& normalized) {
    return !conn_.query(QStringLiteral("select 身分證 from 學籍資料 where 身分證 = ?"), {normalized}).eof();
}

void RosterRecord::save(const RosterEntry& e, bool addMode) {
    const QString id = normalizedId(e.idNo);
    // What the statement would refuse, or would silently not do, is refused first in words of
    // ours: an ID longer than its column, a new student under a stored ID, and (edit mode with
    // an ID changed after its look-up) a student that is not stored.
    if (id.size() > MaxIdLength)
        throw platform::Refusal(
            QStringLiteral("身分證字號「%1」超過%2個字元，請確認後再試一次！").arg(id).arg(MaxIdLength));
    const bool known = stored(id);
    if (addMode && known)
        throw platform::Refusal(QStringLiteral("身分證字號「%1」已有學籍資料，無法新增！").arg(id));
    if (!addMode && !known)
        throw platform::Refusal(QStringLiteral("找不到身分證字號「%1」的學籍資料，資料未存檔").arg(id));
    // These values are bound by position. Their order has to match the column list, the question
    // marks of the insert and the set list of the update, so a new field must be added in all of
    // these places.
    const db::Params values = {id,
                               text::trimBlanks(e.name),
                               text::trimBlanks(e.birthday),
                               e.sex == QStringLiteral("男") ? QStringLiteral("1") : QStringLiteral("2"),
                               text::trimBlanks(e.department),
                               text::trimBlanks(e.subject),
                               text::trimBlanks(e.grade),
                               text::trimBlanks(e.cls),
                               text::trimBlanks(e.studentNo),
                               text::trimBlanks(e.mailZip),
                               text::trimBlanks(e.mailAddress),
                               text::trimBlanks(e.homeZip),
                               text::trimBlanks(e.homeAddress),
                               text::trimBlanks(e.mobileTel),
                               text::trimBlanks(e.homeTel)};
    static const QString columns = QStringLiteral(
        "身分證, 姓名, 出生日期, 性別, 部別, 科, 年, 班, 學號, 通訊郵遞區號, 通訊地址, 戶籍郵遞區號, 戶籍地址, 行動電話, 電話");
    if (addMode) {
        conn_.execute(QStringLiteral("insert into 學籍資料 (%1) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                          .arg(columns),
                      values);
        return;
    }
    // The update has one placeholder more than the insert, for its where clause. The same ID is
    // the new value and the key, so an edit cannot move a student to a different ID.
    db::Params params = values;
    params << id;
    conn_.execute(
        QStringLiteral("update 學籍資料 set 身分證 = ?, 姓名 = ?, 出生日期 = ?, 性別 = ?, 部別 = ?, 科 = ?, 年 = ?, "
                       "班 = ?, 學號 = ?, 通訊郵遞區號 = ?, 通訊地址 = ?, 戶籍郵遞區號 = ?, 戶籍地址 = ?, "
                       "行動電話 = ?, 電話 = ? where 身分證 = ?"),
        params);
}

void RosterRecord::remove(const QString& idNo) {
    // A delete that matches no row succeeds in SQL without a sign, so the student is looked up
    // first and the operator gets a message.
    const QString id = normalizedId(idNo);
    // As for a save: an ID changed after its look-up names no stored student.
    if (!stored(id))
        throw platform::Refusal(QStringLiteral("找不到身分證字號「%1」的學籍資料，未刪除任何資料").arg(id));
    conn_.execute(QStringLiteral("delete from 學籍資料 where 身分證 = ?"), {id});
}

}  // namespace admin
