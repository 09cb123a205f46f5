#pragma once
// The two file operations on the data file itself: the backup copy made while the system
// runs, and the shut-down that notes the data file's path in SETfile and compacts the file.

#include <QString>

namespace db {
class Connection;
}

namespace core {

// The menu's backup with its Save dialog and its messages (reads DataBasePath, copies from
// DBConn while it stays open).
void runBackup();

// An exact copy of the open data file at `target`, made by the engine's online backup while
// the connection stays open. An existing file of that name is replaced as a whole (the copy is
// written beside it first). Refuses (platform::Refusal) a target that is the data file itself
// and raises db::DbError when the copy fails; the target is then left as it was.
void backupDataFile(db::Connection& conn, const QString& target);

// True when both paths name the same file (after resolving links), or would.
bool sameFile(const QString& a, const QString& b);

// Writes SETfile in the folder: the data file's path and a CR LF. False (with the reason in
// *error) when it cannot be written.
bool writeSetFile(const QString& folder, const QString& dataBasePath, QString* error = nullptr);

enum class CompactResult {
    Compacted,      // the data file is the compacted copy, temp.mdb is gone
    TempLeftOver,   // temp.mdb was already there: nothing done
    CompactFailed,  // the data file could not be compacted: data file as it was, no temp.mdb
    ReplaceFailed,  // the compacted copy could not replace the data file: data file as it was,
                    // the copy stays behind as temp.mdb
    DeleteFailed,   // replaced, but temp.mdb could not be deleted
};
// Compacts the (closed) data file into temp.mdb in the program folder, checks the copy and puts
// it in place of the data file: a sibling temporary file in the data file's folder renamed over
// it, so that a failure at any point leaves either the old or the new data file whole.
CompactResult compactDataFile(const QString& dataBasePath, const QString& programFolder);

// The unload of the main window: closes DBConn, writes SETfile (a failure is reported and
// ends the program), compacts the data file and ends the program (ui::endProgram).
void shutDown();

}  // namespace core
