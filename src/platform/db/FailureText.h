#pragma once
// Why the engine refused to write, said as a sentence of ours: the operator learns that the disk
// is full or the file is in use, not an engine text in English. What nobody could foresee keeps
// the engine's text, after a sentence of ours.

#include "platform/db/Db.h"

#include <QString>
#include <optional>

namespace db {

// The sentence for a failure the engine names by its result code (a full disk, a read-only or
// locked file, a disk error, a damaged file) or for a batch the engine undid by itself; nothing
// for any other failure. No closing full stop: "資料庫檔案所在的磁碟已滿，無法寫入資料".
std::optional<QString> knownCause(const DbError& e);

// knownCause, or for an unforeseen failure "資料庫發生錯誤（" the engine's text "）".
QString failureCause(const DbError& e);

}  // namespace db
