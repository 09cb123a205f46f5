#include "platform/datafile/DataFile.h"

#include "platform/db/Db.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace datafile {

namespace {

QString readResource(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw db::DbError(QStringLiteral("missing data resource %1").arg(path));
    return QString::fromUtf8(f.readAll());
}

// The files of a resource folder, sorted by name so that numbered files run in order.
QStringList filesIn(const QString& folder, const QString& suffix) {
    QStringList out;
    QDirIterator it(folder, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        if (p.endsWith(suffix))
            out << p;
    }
    std::sort(out.begin(), out.end());
    return out;
}

void writeInto(db::Connection& c, Kind kind, bool withReferenceRows) {
    db::Transaction t(c);
    if (kind == Kind::Template) {
        for (const QString& f : filesIn(QStringLiteral(":/data/template"), QStringLiteral(".sql")))
            c.executeScript(readResource(f));
        t.commit();
        return;
    }
    c.executeScript(readResource(QStringLiteral(":/data/schema.sql")));
    for (const QString& f : filesIn(QStringLiteral(":/data/views"), QStringLiteral(".sql")))
        c.executeScript(readResource(f));
    for (const QString& f : filesIn(QStringLiteral(":/data/layouts"), QStringLiteral(".json")))
        c.execute(QStringLiteral("INSERT INTO 報表版面 (報表名稱, 版面) VALUES (?, ?)"),
                  {QFileInfo(f).completeBaseName(), readResource(f)});
    if (withReferenceRows)
        c.executeScript(readResource(QStringLiteral(":/data/reference.sql")));
    else
        c.executeScript(QStringLiteral("INSERT INTO 系統參數 (billmode) VALUES ('0')"));
    t.commit();
}

}  // namespace

void generate(const QString& path, Kind kind, bool withReferenceRows) {
    const QString tmp = path + QStringLiteral(".new");
    QFile::remove(tmp);
    {
        db::Connection c;
        c.create(tmp);
        try {
            writeInto(c, kind, withReferenceRows);
        } catch (...) {
            c.close();
            QFile::remove(tmp);
            throw;
        }
        c.close();
    }
    QFile::remove(path);
    if (!QFile::rename(tmp, path)) {
        QFile::remove(tmp);
        throw db::DbError(QStringLiteral("cannot write %1").arg(path));
    }
}

bool generateIfAbsent(const QString& path, Kind kind) {
    if (QFileInfo::exists(path))
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    generate(path, kind);
    return true;
}

QStringList layoutNames() {
    QStringList out;
    for (const QString& f : filesIn(QStringLiteral(":/data/layouts"), QStringLiteral(".json")))
        out << QFileInfo(f).completeBaseName();
    return out;
}

}  // namespace datafile
