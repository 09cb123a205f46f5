#pragma once
// The report engine: opens a data file on a connection of its own, prints one report by name
// (its layout from the table 報表版面) with an optional WHERE text on a QPrinter, and closes.
// Every failure is raised as a ReportError.

#include "platform/db/Db.h"
#include "platform/report/Layout.h"

#include <QString>
#include <optional>

class QPrinter;
class QPagedPaintDevice;

namespace report {

// The fonts the reports use, in order of preference: both give PDF text that reads back
// exactly (the first is a Ming face like the forms' 新細明體).
QStringList reportFontFamilies();

class ReportEngine {
public:
    ReportEngine() = default;
    ~ReportEngine();
    ReportEngine(const ReportEngine&) = delete;
    ReportEngine& operator=(const ReportEngine&) = delete;

    // Opens the data file (shared with the program's own connection).
    void open(const QString& dataFilePath);
    bool isOpen() const { return conn_.isOpen(); }
    void close();

    bool hasReport(const QString& name);
    Layout layout(const QString& name);

    // Prints the report with the rows its record source gives for the WHERE text; returns
    // the number of pages printed. The page size and orientation are the layout's.
    int print(const QString& name, const std::optional<QString>& where, QPrinter& printer);

private:
    db::Connection conn_;
};

// Lays out and paints a report's rows on a printer (the engine's last step; also used alone).
int render(Layout layout, const db::Recordset& rows, QPrinter& printer);

}  // namespace report
