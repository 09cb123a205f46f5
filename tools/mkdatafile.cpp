// Build step: writes the shipped data file or the export template when it is absent.
#include "platform/datafile/DataFile.h"
#include "platform/db/Db.h"

#include <QCoreApplication>
#include <cstdio>

// Returns 0 both when the file was written and when it was kept, so a repeated build step
// succeeds; a database error gives 1 and a wrong argument count 2.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkdatafile data|template PATH\n");
        return 2;
    }
    const QString kind = QString::fromLocal8Bit(argv[1]);
    const QString path = QString::fromLocal8Bit(argv[2]);
    try {
        // Only the exact word "template" selects the template; any other word means the data file.
        const bool wrote = datafile::generateIfAbsent(path, kind == QLatin1String("template") ? datafile::Kind::Template
                                                                                              : datafile::Kind::Data);
        std::printf("%s: %s\n", argv[2], wrote ? "written" : "kept (it exists)");
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "mkdatafile: %s\n", e.what());
        return 1;
    }
    return 0;
}
