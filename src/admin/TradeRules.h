#pragma once
// The rules of the trades and fees dialog: the rows of 在校生報檢職類, the entry checks, what
// a save writes, and the delete.

#include "core/modComm.h"
#include "platform/db/Db.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace admin {

// One trade as the list shows it: every column as text, "" for Null.
struct TradeListRow {
    QString code;         // 職類代碼
    QString name;         // 職類名稱
    QString fee;          // 術科測試費 (術科費用)
    QString restriction;  // 報檢限制 (檢定限制)
    QString lastYear;     // 停辦年度
    QString separateFee;  // 術科費用另計
};

// What the entry boxes hold.
struct TradeEntry {
    QString code;
    QString name;
    QString fee;
    bool separateFee = false;    // chkPRFMoney 術科費用另計
    bool freeWritten = false;    // chkFree(0) 免學
    bool freePractical = false;  // chkFree(1) 免術
    QString lastYear;
};

// The boxes a stored 檢定限制 ticks: "免學免術" both, "免學" the first, "免術" the second.
struct RestrictionBoxes {
    bool freeWritten = false;
    bool freePractical = false;
};

class TradeRules {
public:
    explicit TradeRules(db::Connection& conn);

    // "select * from 在校生報檢職類 order by 職類代碼"
    QList<TradeListRow> list();

    // The message of the first failing entry check, in order: the code's length, the name,
    // the fee (unless charged separately). Nothing when the entry passes.
    static std::optional<QString> checkEntry(const TradeEntry& e);

    // Adds the trade. Refuses (platform::Refusal, before writing) a code already in the table;
    // raises db::DbError for a fee out of range and when the statement fails.
    void add(const TradeEntry& e);
    // Rewrites the trade whose code is the entry's trimmed code. Refuses (platform::Refusal,
    // before writing) when the row is no longer there; raises db::DbError as add does.
    void saveEdit(const TradeEntry& e);
    // Deletes the trade with this (trimmed) code.
    void remove(const QString& code);

    // The column values a save writes, in the order 職類代碼, 職類名稱, 術科費用, 檢定限制,
    // 停辦年度, 術科費用另計.
    static db::Params rowValues(const TradeEntry& e);

    // The number the fee text begins with, read as the fee box's number always was: blanks,
    // tabs and line breaks anywhere are skipped, a sign, digits, a decimal point and an
    // exponent are read up to the first other character; "&H" and "&O" begin hexadecimal and
    // octal numbers; text that does not begin with a number gives 0. Rounded to whole dollars.
    // Raises db::DbError for a number the fee column cannot hold, before anything is written.
    static qint64 feeValue(const QString& text);
    static double Val(const QString& text);

    // "免學免術", "免學", "免術" or Null.
    static QVariant restrictionValue(bool freeWritten, bool freePractical);
    static RestrictionBoxes restrictionBoxes(const QString& stored);

private:
    db::Connection& conn_;
};

}  // namespace admin
