/*
 * Keeps the process-wide objects in function-local statics: each is built at its first call, and
 * every caller gets a reference to the same one.
 */
#include "core/modComm.h"

#include <QCoreApplication>
#include <QDir>

namespace core {

namespace {
QString folderOverride;
}

Settings& settings() {
    static Settings s;
    return s;
}

Flags& flags() {
    static Flags f;
    return f;
}

db::Connection& DBConn() {
    static db::Connection c;
    return c;
}

QString programFolder() {
    if (!folderOverride.isEmpty())
        return folderOverride;
    return QCoreApplication::applicationDirPath();
}

// An empty folder brings back the executable's folder.
void setProgramFolder(const QString& folder) { folderOverride = folder; }

QString dataFileName() { return QStringLiteral("00_在校生報名繳款單列印系統.mdb"); }

QString defaultDataBasePath() { return QDir(programFolder()).filePath(dataFileName()); }

}  // namespace core
