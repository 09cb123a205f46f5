#pragma once
// The rules of the roster record dialog: the school's mailing address, the lists its class
// combos offer, the look-up of one student, the entry checks, and the save and delete of one
// 學籍資料 row.

#include "core/modComm.h"
#include "platform/db/Db.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace admin {

// One student as the dialog's boxes hold it (texts as typed; the rules trim them).
struct RosterEntry {
    QString idNo;         // 身分證
    QString name;         // 姓名
    QString birthday;     // 出生日期, yyymmdd
    QString sex;          // cmbSex's text: "男" or "女"
    QString department;   // 部別
    QString subject;      // 科
    QString grade;        // 年
    QString cls;          // 班
    QString studentNo;    // 學號
    QString mailZip;      // 通訊郵遞區號: the school's postal code
    QString mailAddress;  // 通訊地址: the school's address
    QString homeZip;      // 戶籍郵遞區號
    QString homeAddress;  // 戶籍地址
    QString mobileTel;    // 行動電話
    QString homeTel;      // 電話
};

// The school's postal code and address (empty when the school has no row or they are Null).
struct SchoolAddress {
    QString zip;
    QString address;
};

class RosterRecord {
public:
    explicit RosterRecord(db::Connection& conn);

    // The 學校代碼表 row whose 代碼 is schoolNo.
    SchoolAddress schoolAddress(const QString& schoolNo);

    // The roster lists of the saved queries, in the order the queries give. A grade without
    // classes gives no class.
    QStringList departments();                                                                     // 0A部
    QStringList subjects(const QString& department);                                               // 0A科
    QStringList grades(const QString& department, const QString& subject);                         // 0A年
    QStringList classes(const QString& department, const QString& subject, const QString& grade);  // 0A班

    // The stored student with this ID (compared without letter case); Null columns read "".
    // sex is "男" for a stored 1 and "女" for anything else.
    std::optional<RosterEntry> find(const QString& idNo);

    // The message of the first failing check, in the dialog's order; nothing when it passes.
    static std::optional<QString> checkEntry(const RosterEntry& e);
    // The birthday check alone: 7 characters, month 1..12, day 1..31.
    static bool birthdayLooksRight(const QString& trimmedBirthday);

    // Adds the student (addMode) or rewrites the stored row of its ID. Every column is written
    // trimmed, the ID in upper case, 性別 "1" for "男" and "2" otherwise. Refuses
    // (platform::Refusal, before writing) an ID longer than 10 characters, an added ID that is
    // already stored, and a row to rewrite that is not there; raises db::DbError when the
    // statement fails.
    void save(const RosterEntry& e, bool addMode);
    // Deletes the student with this ID; the student's bills stay. Refuses (platform::Refusal,
    // before deleting) when no student has it.
    void remove(const QString& idNo);

    // The width of 身分證.
    static constexpr int MaxIdLength = 10;

    // The ID as it is looked up and stored: trimmed and in upper case.
    static QString normalizedId(const QString& s);

private:
    bool stored(const QString& normalizedId);
    QStringList column(const QString& sql, const db::Params& params, const QString& name);
    db::Connection& conn_;
};

}  // namespace admin
