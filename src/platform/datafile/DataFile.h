#pragma once
// The generator of new data files: the schema, the saved queries as views, the report
// layouts and the reference rows, all read from the data/ folder built into the program.
// The build step and every test that needs a fresh data file use this one function.

#include <QString>

namespace datafile {

enum class Kind {
    Data,      // "00_在校生報名繳款單列印系統.mdb"
    Template,  // "01轉出資料庫範本.mdb", the export template
};

// Writes a new file at path (through a sibling temporary file, then a rename). Raises
// db::DbError when a statement of the data folder fails.
void generate(const QString& path, Kind kind = Kind::Data, bool withReferenceRows = true);

// Generates only when nothing is at path; true when it wrote a file.
bool generateIfAbsent(const QString& path, Kind kind = Kind::Data);

// The report layouts of the data folder, by report name (file name without ".json").
QStringList layoutNames();

}  // namespace datafile
