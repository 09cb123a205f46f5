// The data file's open on any bytes: a file chosen in the path dialog may be anything. The
// open, the reads of the start-up (系統參數, 學校代碼表, the roster's columns) and the integrity
// check of the shut-down must refuse a bad file with a DbError, never fault.
#include "platform/db/Db.h"

#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>
#include <unistd.h>

namespace {

QString scratchPath() {
    static const QString p = QDir::temp().filePath(QStringLiteral("fuzz_datafile_%1.mdb").arg(::getpid()));
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = scratchPath();
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    QFile::remove(path + QStringLiteral("-journal"));
    try {
        db::Connection c;
        c.open(path);
        for (const char* sql :
             {"SELECT * FROM 系統參數", "SELECT * FROM 學校代碼表 ORDER BY rowid", "PRAGMA integrity_check"}) {
            try {
                db::Recordset rs = c.query(QString::fromUtf8(sql));
                for (; !rs.eof(); rs.moveNext())
                    for (int i = 0; i < rs.fieldCount(); ++i)
                        (void)rs.text(i);
            } catch (const db::DbError&) {
            }
        }
        try {
            (void)c.columnsOf(QStringLiteral("學籍資料"));
        } catch (const db::DbError&) {
        }
        c.close();
    } catch (const db::DbError&) {
    }
    return 0;
}
