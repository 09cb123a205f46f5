#include "core/mainwindow/Backup.h"

#include "core/modComm.h"
#include "platform/Error.h"
#include "platform/db/Db.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Program.h"
#include "platform/ui/Prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>
#include <cstdio>
#include <unistd.h>

namespace core {

namespace {

const QString kTempName = QStringLiteral("temp.mdb");

QString absolute(const QString& p) {
    QFileInfo fi(p);
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : canonical;
}

// A name beside `target` that nothing uses.
QString siblingTemporary(const QString& target) {
    const QFileInfo fi(target);
    return fi.absoluteDir().filePath(QStringLiteral(".") + fi.fileName() + QStringLiteral(".") +
                                     QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".tmp"));
}

// Renames `from` over `to`, replacing it in one step.
bool replaceFile(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The engine's own check of a data file.
bool intact(const QString& path) {
    try {
        db::Connection c;
        c.open(path);
        const bool ok = c.scalar(QStringLiteral("PRAGMA integrity_check")).toString() == QLatin1String("ok");
        c.close();
        return ok;
    } catch (const db::DbError&) {
        return false;
    }
}

}  // namespace

bool sameFile(const QString& a, const QString& b) { return absolute(a) == absolute(b); }

void backupDataFile(db::Connection& conn, const QString& target) {
    if (sameFile(conn.path(), target))
        throw platform::Refusal(QStringLiteral("不可將資料庫備份至資料庫本身，請另選備份檔名！"));
    const QString part = siblingTemporary(target);
    try {
        conn.backupTo(part);
    } catch (const db::DbError& e) {
        QFile::remove(part);
        throw db::DbError(QStringLiteral("資料庫備份失敗：") + e.message(), e.code(), e.extendedCode());
    }
    if (!replaceFile(part, target)) {
        QFile::remove(part);
        throw db::DbError(QStringLiteral("資料庫備份失敗：無法寫入 ") + target);
    }
}

void runBackup() {
    const std::optional<QString> target =
        ui::prompter().saveFile({}, QStringLiteral("Access Files (*.mdb)|*.mdb"));
    if (!target || target->isEmpty()) {
        ui::prompter().message(QStringLiteral("使用者按了「取消」按鈕"));
        return;
    }
    if (!ui::guarded([&] { backupDataFile(DBConn(), *target); }))
        return;
    ui::prompter().message(QStringLiteral("資料庫已備份至：\n") + *target);
}

bool writeSetFile(const QString& folder, const QString& dataBasePath, QString* error) {
    QSaveFile f(QDir(folder).filePath(QStringLiteral("SETfile")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    f.write((dataBasePath + QStringLiteral("\r\n")).toUtf8());
    if (!f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

CompactResult compactDataFile(const QString& dataBasePath, const QString& programFolder) {
    const QString temp = QDir(programFolder).filePath(kTempName);
    // A copy left by an earlier exit is never overwritten.
    if (QFileInfo::exists(temp))
        return CompactResult::TempLeftOver;

    try {
        db::Connection c;
        c.open(dataBasePath);
        c.execute(QStringLiteral("VACUUM INTO ?"), {temp});
        c.close();
    } catch (const db::DbError&) {
        QFile::remove(temp);
        return CompactResult::CompactFailed;
    }
    if (!intact(temp)) {
        QFile::remove(temp);
        return CompactResult::CompactFailed;
    }

    // The copy goes beside the data file first, then one rename puts it in place.
    const QString sibling = siblingTemporary(dataBasePath);
    if (!QFile::copy(temp, sibling)) {
        QFile::remove(sibling);
        return CompactResult::ReplaceFailed;
    }
    {
        QFile s(sibling);
        // On disk before the rename, so that a crash cannot leave a renamed but empty file.
        if (!s.open(QIODevice::ReadWrite) || ::fsync(s.handle()) != 0) {
            QFile::remove(sibling);
            return CompactResult::ReplaceFailed;
        }
        s.close();
    }
    QFile::setPermissions(sibling, QFile::permissions(dataBasePath));
    if (!replaceFile(sibling, dataBasePath)) {
        QFile::remove(sibling);
        return CompactResult::ReplaceFailed;
    }
    if (!QFile::remove(temp))
        return CompactResult::DeleteFailed;
    return CompactResult::Compacted;
}

void shutDown() {
    DBConn().close();
    const QString path = settings().DataBasePath;
    QString error;
    if (!writeSetFile(programFolder(), path, &error)) {
        ui::prompter().message(QStringLiteral("無法寫入 SETfile：") + error, {}, ui::Icon::Critical);
        ui::endProgram(0);
        return;
    }
    // From here on a failure ends the program without the remaining steps; the data file is
    // whole either way.
    compactDataFile(path, programFolder());
    ui::endProgram(0);
}

}  // namespace core
