#pragma once
// Small procedures that several windows share: exemption lists, the restricted-trade list, ROC
// dates, the ID number check, the archive copy of a bill before deletion and the welding sub-item
// list. What they do to widgets is in SharedWidgets.h.

#include "core/modComm.h"
#include "platform/db/Db.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace core {

// The exemption types a trade offers: "全測", "免學", "免術" for a trade without restriction;
// otherwise "免學", "免術", or only "免術" for "09606".
QStringList dstngItems(db::Connection& conn, const QString& tradeCode);

// The name of the trade with this code (trimmed); nothing when the trade table has no such code.
// A trade whose name is Null reads as an empty name.
std::optional<QString> tradeName(db::Connection& conn, const QString& code);

// The 職類名稱 of the restricted trades (檢定限制 not Null), in the data file's order.
QStringList restrictedTradeNames(db::Connection& conn);

// Today (ui::Clock) as yyymmdd; text::rocDate gives the same for any day.
QString GetRocDate();

// The national ID / resident certificate number check. The first character must be one of
// the upper-case letters of the table.
bool CheckIDNo(const QString& id);

// Copies the rows of 報檢資料 with this cancel code into 被刪除之報檢資料, column by position,
// all or nothing. Raises db::DbError (message in Chinese) when the archive cannot take a row;
// the caller then deletes nothing. A cancel code without rows adds nothing.
void SaveDelData(const QString& cancelCode, db::Connection& conn);

// Deletes the bill with this cancel code, its rows archived first (SaveDelData), all or nothing.
// `mayDelete`, when given, looks at the bill again inside the same transaction (a list on screen
// may be older than a payment entered since) and keeps it by returning false; it may also raise.
// Returns the number of rows deleted, or nothing when the bill was kept. A failing archive or
// deletion raises db::DbError and leaves the bill and the archive as they were.
std::optional<int> archiveAndDeleteBill(const QString& cancelCode, db::Connection& conn,
                                        const std::function<bool()>& mayDelete = {});

// The welding sub-item list for the sum of the ticked boxes' Tags (1 A1F2, 2 A1H2, 4 A1V2).
QString skillListForSum(int sum);

}  // namespace core
