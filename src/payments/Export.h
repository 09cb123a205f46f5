#pragma once
// The export of the registrations for the examination district's convening school: a copy of
// the template "01轉出資料庫範本.mdb" whose table 報檢資料轉出 receives the rows of the saved
// query AA報檢資料轉出 by position, group bills with placeholders in the student columns.

#include "platform/db/Db.h"

#include <QString>

namespace payments {

// The template in the program folder.
QString exportTemplatePath();

// Writes the export file at targetPath: a fresh copy of templatePath (replacing a file of that
// name) whose 報檢資料轉出 holds exactly the rows of AA報檢資料轉出 of source. The copy is built
// beside the target and takes its place only when every row is written, so a failure leaves
// an existing target as it was. Returns the number of rows written; raises db::DbError (with
// a Chinese message) when the template is missing, the copy fails, the copy lacks the table
// or its columns, or a row cannot be written.
qint64 exportRegistrations(db::Connection& source, const QString& templatePath, const QString& targetPath);

// The file the export writes for the name chosen in the Save dialog: the name as chosen, with
// ".mdb" added when it has no extension.
QString exportTargetPath(const QString& chosen);

enum class ExportOutcome { NoBills, Cancelled, Refused, Exported, Failed };

// menuDataOut: the whole operation on the data file of conn with its boxes (no-bill message,
// Save dialog, completion message); failures are told in a box.
ExportOutcome menuDataOut(db::Connection& conn);

// The texts of the operation.
QString noBillsText();          // "目前系統無任何報檢資料，故不執行資料轉出功能！"
QString cancelledExportText();  // "您已取消資料轉出動作"
QString exportDoneText(const QString& path);
QString exportFilter();  // "Access Files (*.mdb)|*.mdb"

}  // namespace payments
