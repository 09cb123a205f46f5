#include "core/mainwindow/Backup.h"

#include "core/modComm.h"
#include "platform/Error.h"
#include "platform/db/Db.h"
#include "platform/db/FailureText.h"
#include "platform/files/OwnFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace core {

namespace {

const QString kTempName = QStringLiteral("temp.mdb");

enum class Integrity { Ok, Damaged, Unreadable };

// The engine's own check of a data file.
Integrity checkIntegrity(const QString& path) {
    try {
        db::Connection c;
        c.open(path);
        const bool ok = c.scalar(QStringLiteral("PRAGMA integrity_check")).toString() == QLatin1String("ok");
        c.close();
        return ok ? Integrity::Ok : Integrity::Damaged;
    } catch (const db::DbError& e) {
        // A file the engine reads but finds broken is damaged; one it cannot open at all is
        // no data file to compact.
        return e.message().contains(QLatin1String("malformed")) ? Integrity::Damaged : Integrity::Unreadable;
    }
}

}  // namespace

bool sameFile(const QString& a, const QString& b) { return files::realPath(a) == files::realPath(b); }

void backupDataFile(db::Connection& conn, const QString& target) {
    if (sameFile(conn.path(), target))
        throw platform::Refusal(QStringLiteral("不可將資料庫備份至資料庫本身，請另選備份檔名！"));
    const QString folder = QFileInfo(target).absolutePath();
    // A backup that was killed while it wrote left its partial file behind: it goes now.
    files::removeLeftoverParts(folder);
    // The copy is written into a file of our own beside the target, then put in its place.
    const QString part = files::partFileName(target);
    QString why;
    if (!files::OwnFile::create(part, &why))
        throw db::DbError(QStringLiteral("資料庫備份失敗：無法在「%1」建立檔案（%2）").arg(folder, why));
    try {
        conn.backupTo(part);
    } catch (const db::DbError& e) {
        QFile::remove(part);
        throw db::DbError(QStringLiteral("資料庫備份失敗：") + db::failureCause(e), e.code(), e.extendedCode());
    }
    if (!files::renameOver(part, target)) {
        QFile::remove(part);
        throw db::DbError(QStringLiteral("資料庫備份失敗：無法寫入 ") + target);
    }
}

bool writeSetFile(const QString& folder, const QString& dataBasePath, QString* error) {
    // A new file put in place of SETfile: a link of that name is replaced, never written through.
    return files::replaceContents(QDir(folder).filePath(QStringLiteral("SETfile")),
                                  (dataBasePath + QStringLiteral("\r\n")).toUtf8(), error);
}

CompactResult compactDataFile(const QString& dataBasePath, const QString& programFolder) {
    const QString temp = QDir(programFolder).filePath(kTempName);
    // A copy left by an earlier exit is never overwritten, and a link of that name, even one
    // that points nowhere, is never followed.
    const QFileInfo left(temp);
    if (left.exists() || left.isSymLink())
        return CompactResult::TempLeftOver;
    // A data file reached through a link is worked on where it really is, so that the compacted
    // copy replaces the file and not the link.
    const QString data = files::realPath(dataBasePath);
    // A compaction copies what the pages hold: a damaged page would pass into a clean-looking
    // file. Such a file is left as it is.
    switch (checkIntegrity(data)) {
    case Integrity::Ok: break;
    case Integrity::Damaged: return CompactResult::DataFileDamaged;
    case Integrity::Unreadable: return CompactResult::CompactFailed;
    }

    std::optional<files::OwnFile> own = files::OwnFile::create(temp);
    if (!own)
        return QFileInfo(temp).exists() || QFileInfo(temp).isSymLink() ? CompactResult::TempLeftOver
                                                                       : CompactResult::CompactFailed;
    try {
        db::Connection c;
        c.open(data);
        // temp.mdb is ours and empty, which the engine accepts as the copy's file.
        c.execute(QStringLiteral("VACUUM INTO ?"), {temp});
        c.close();
    } catch (const db::DbError&) {
        own->close();
        QFile::remove(temp);
        return CompactResult::CompactFailed;
    }
    // Put in place of temp.mdb meanwhile by someone else: not ours to use or to delete.
    if (!own->stillAtPath())
        return CompactResult::CompactFailed;
    own->close();
    if (checkIntegrity(temp) != Integrity::Ok) {
        QFile::remove(temp);
        return CompactResult::CompactFailed;
    }

    // The copy goes beside the data file first, on disk, then one rename puts it in place: a
    // failure at any point leaves either the old or the new data file whole.
    const QString folder = QFileInfo(data).absolutePath();
    files::removeLeftoverParts(folder);
    const QString sibling = files::partFileName(data);
    if (!files::copyToNewFile(temp, sibling))
        return CompactResult::ReplaceFailed;
    QFile::setPermissions(sibling, QFile::permissions(data));
    if (!files::renameOver(sibling, data)) {
        QFile::remove(sibling);
        return CompactResult::ReplaceFailed;
    }
    if (!QFile::remove(temp))
        return CompactResult::DeleteFailed;
    return CompactResult::Compacted;
}

QString damagedDataFileText(const QString& dataBasePath) {
    return QStringLiteral(
               "資料庫檔案檢查時發現損毀，為免損毀的資料被複製到新的檔案中，本次結束程式時不壓縮資料庫，"
               "資料庫檔案保持原狀。\n請儘速以最近的備份檔還原資料庫：\n") +
           dataBasePath;
}

}  // namespace core
