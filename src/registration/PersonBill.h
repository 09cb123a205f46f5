#pragma once
// The rules behind the add panel and the bill edit dialog, without widgets: the student and
// the bill an ID number finds, the checks of an entry in their order and wording, the new bill
// of an in-school student, the roster name brought up to date, the identity a stored bill
// stands for, and the rewrite of an unpaid bill.

#include "platform/ui/Prompter.h"

#include <QString>
#include <QVariantMap>
#include <array>
#include <optional>

namespace db {
class Connection;
}

namespace registration {

// What the operator entered on the add panel or in the edit dialog.
struct PersonEntry {
    QString idno;                    // as typed
    QString name;                    // as typed
    QString tradeCode;               // as typed
    QString tradeName;               // the trade name shown
    QString exemption;               // "全測", "免學", "免術", or "" when none is chosen
    std::optional<QString> yearTag;  // the Tag of the first ticked year option
    bool special = false;            // chkSpecial ticked
    QString specialItem;             // the identity chosen in cmbSpecial, "" when none
    std::array<bool, 3> subsidy{};   // 審查費, 學科測試費, 術科測試費
    std::array<bool, 3> welding{};   // A1F2, A1H2, A1V2
    QString skillList;               // GetSkillList of the welding boxes
    QString total;                   // the total shown (lblPersonMoney(4))
};

// The entry that a refusal names, where the focus goes after its box.
enum class EntryField { None, IdNo, Name, Trade, Exemption, Special, Welding, Year };

// What the window tells the operator when it refuses an entry or a save: the message box it
// shows, and the entry the box names (the first, when it names several). The window opens the box.
struct Notice {
    QString text;
    QString title;  // empty: the application's title
    ui::Icon icon = ui::Icon::None;
    EntryField field = EntryField::None;
};

// The ID number as a bill stores it: trimmed, upper case.
QString billIdNo(const QString& typed);

// The add's checks in their order (entry, duplicate, special identity, welding, exemption
// year); the first that fails. The duplicate check reads 報檢資料.
std::optional<Notice> checkNewBill(db::Connection& conn, const PersonEntry& e);
// The three checks the edit dialog shares with the add: special identity, welding, year.
std::optional<Notice> checkChoices(const PersonEntry& e);

// Adds the bill of the entry (which passed checkNewBill): a new ID and cancel code, the
// roster name, the payment codes, the row. Returns the cancel code. Raises db::DbError, and
// refuses with core::BillCodeError for a bad setting or a full serial range.
QString addPersonBill(db::Connection& conn, const PersonEntry& e);

// The 32 columns a new or rewritten in-school bill is written with.
QVariantMap billRow(const PersonEntry& e, const QString& id, const QString& cancelCode);

// The bill as the edit dialog loads it; nothing when no row has that cancel code.
struct StoredBill {
    QString id;
    QString name;
    QString prf;
    std::optional<QString> dstng;
    std::optional<QString> dstngyear;
    std::optional<QString> weakId;
    std::array<bool, 3> subsidy{};  // subsidy1..3 are "Y"
    QString skillList;
};
std::optional<StoredBill> loadBill(db::Connection& conn, const QString& cancelCode);

enum class RewriteResult { Saved, Paid, Missing };
// Rewrites the bill as one transaction: the payment mark read again, the roster name when
// it changed, the old rows deleted and the new row added with the same ID and cancel code.
// A paid or vanished bill is left alone. Raises db::DbError; nothing is then changed.
RewriteResult rewritePersonBill(db::Connection& conn, const QString& cancelCode, const PersonEntry& e);

// The edit dialog's refusals of its own.
Notice emptyNameNotice();    // "忘了輸入姓名"
Notice noExemptionNotice();  // "您忘了選擇免試別"
Notice paidBillNotice();     // the bill was paid meanwhile
Notice missingBillNotice();  // the bill is gone

// The roster name of the student with this ID number (as given); nothing when the roster has
// no such student.
std::optional<QString> rosterName(db::Connection& conn, const QString& idno);

// A bill of any kind that the student already has, as the add panel names it.
struct ExistingBill {
    QString idno;
    QString name;
    QString prf;
};
// The first bill whose idno is exactly the one given; nothing when there is none.
std::optional<ExistingBill> billOfStudent(db::Connection& conn, const QString& idno);

// The item of the identity list ("WEAKID" followed by 特定對象, as the list shows it) that a bill's
// stored identity stands for. The bill keeps the first character of the identity's code: the
// identity with exactly that code, else the first whose code begins with it (both case-blind, in
// the table's order); empty when none does.
QString identityItemOf(db::Connection& conn, const QString& weakId);

}  // namespace registration
