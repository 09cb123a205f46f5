#pragma once
// The main window's side of the data file's care: the menu's backup and the shut-down, with the
// boxes that tell the operator how they went.

namespace core {

// The menu's backup with its Save dialog and its messages (reads DataBasePath, copies from
// DBConn while it stays open).
void runBackup();

// The unload of the main window: closes DBConn, writes SETfile (a failure is reported and
// ends the program), compacts the data file (a damaged one is reported and left as it is)
// and ends the program (ui::endProgram).
void shutDown();

}  // namespace core
