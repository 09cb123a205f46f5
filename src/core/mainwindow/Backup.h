#pragma once
// The two file operations on the data file itself: the backup copy made while the system
// runs, and the compaction at shut-down, with SETfile that notes the data file's path. The menu's
// backup and the shut-down that use them, with their boxes, are in BackupMenu.h.

#include <QString>

namespace db {
class Connection;
}

namespace core {

// An exact copy of the open data file at `target`, made by the engine's online backup while
// the connection stays open. An existing file of that name is replaced as a whole: the copy is
// written into a hidden partial file of ours beside it first, created exclusively; a failure
// removes it, and a partial file left by a killed backup is removed at the next backup into
// that folder. Refuses (platform::Refusal) a target that is the data file itself and raises
// db::DbError when the copy fails; the target is then left as it was.
void backupDataFile(db::Connection& conn, const QString& target);

// True when both paths name the same file (after resolving links), or would.
bool sameFile(const QString& a, const QString& b);

// Writes SETfile in the folder: the data file's path and a CR LF, as a new file put in its
// place (a link named SETfile is replaced, never written through). False (with the reason in
// *error) when it cannot be written.
bool writeSetFile(const QString& folder, const QString& dataBasePath, QString* error = nullptr);

enum class CompactResult {
    Compacted,        // the data file is the compacted copy, temp.mdb is gone
    TempLeftOver,     // temp.mdb was already there: nothing done
    CompactFailed,    // the data file could not be compacted: data file as it was, no temp.mdb
    ReplaceFailed,    // the compacted copy could not replace the data file: data file as it was,
                      // the copy stays behind as temp.mdb
    DeleteFailed,     // replaced, but temp.mdb could not be deleted
    DataFileDamaged,  // the data file failed the integrity check: left untouched, no temp.mdb
};
// Checks the (closed) data file's integrity, compacts it into temp.mdb in the program folder
// (created exclusively: anything of that name, a link included, is left over), checks the copy
// and puts it in place of the data file at its real path: a partial file of ours in the data
// file's folder renamed over it, so that a failure at any point leaves either the old or the
// new data file whole.
CompactResult compactDataFile(const QString& dataBasePath, const QString& programFolder);

// The box that tells the operator that the data file failed the check at shut-down.
QString damagedDataFileText(const QString& dataBasePath);

}  // namespace core
