#include "core/startup/StartupData.h"

#include "core/modComm.h"
#include "platform/files/OwnFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>
#include <unistd.h>

namespace core::startup {

NullValue::NullValue(const QString& column)
    : std::runtime_error(QStringLiteral("Null in %1").arg(column).toStdString()) {}

QString fieldText(const db::Recordset& rs, const QString& column) {
    const QVariant v = rs.value(column);
    if (v.isNull())
        throw NullValue(column);
    return v.toString();
}

OpenResult openDataFile(db::Connection& conn, const QString& path, db::Recordset& settingsRow, db::Recordset& schools) {
    try {
        conn.open(path);
        settingsRow = conn.query(QStringLiteral("SELECT * FROM 系統參數"));
        schools = conn.query(QStringLiteral("SELECT * FROM 學校代碼表 ORDER BY rowid"));
        return OpenResult::Opened;
    } catch (const db::DbError& e) {
        // The caller tells the operator and asks for another path; the engine's text adds
        // nothing the open message does not say, except that the file is locked.
        conn.close();
        settingsRow = db::Recordset();
        schools = db::Recordset();
        return e.message().contains(QLatin1String("database is locked")) ? OpenResult::InUse : OpenResult::Failed;
    }
}

QString inUseText(const QString& path) {
    return QStringLiteral("資料庫檔案目前正由其他程式使用中，無法開啟：\n") + path +
           QStringLiteral("\n請先關閉使用該檔案的程式，再按「確定」重試！");
}

namespace {

// Whether a file can be created in the folder: tried, since neither the mode bits (the
// administrator passes them) nor the folder's look tell a read-only disk or a locked folder.
bool canCreateIn(const QString& folder) {
    const QString probe = files::partFileName(QDir(folder).filePath(QStringLiteral("probe")));
    std::optional<files::OwnFile> f = files::OwnFile::create(probe);
    if (!f)
        return false;
    f->close();
    QFile::remove(probe);
    return true;
}

}  // namespace

QString unwritableText(const QString& dataBasePath) {
    QStringList places;
    const QString program = QDir(programFolder()).absolutePath();
    if (!canCreateIn(program))
        places << QStringLiteral("程式資料夾：") + program;
    const QString dataFolder = QFileInfo(files::realPath(dataBasePath)).absolutePath();
    if (dataFolder != program && !canCreateIn(dataFolder))
        places << QStringLiteral("資料庫所在的資料夾：") + dataFolder;
    if (::access(QFile::encodeName(dataBasePath).constData(), W_OK) != 0)
        places << QStringLiteral("資料庫檔案：") + dataBasePath;
    if (places.isEmpty())
        return {};
    return QStringLiteral("下列位置無法寫入，本系統將無法儲存任何資料及設定，結束時也無法整理資料庫：\n") +
           places.join(QLatin1Char('\n')) + QStringLiteral("\n請先結束程式，將其設為可寫入後再重新執行本程式！");
}

db::Recordset readSettingsRow(db::Connection& conn) { return conn.query(QStringLiteral("SELECT * FROM 系統參數")); }

void saveSettingsRow(db::Connection& conn, const SettingsRow& r) {
    const int changed =
        conn.execute(QStringLiteral("UPDATE 系統參數 SET YR=?, STP=?, examkind=?, personpaydate=?, Grouppaydate=?, "
                                    "UNITCODE=?, FAMILYBC01=?, FAMILYBC02=?, PostACCOUNT=?, schoolcode=?, "
                                    "cashier=?, accountant=?, President=?"),
                     {r.YR, r.STP, r.examkind, r.personpaydate, r.Grouppaydate, r.UNITCODE, r.FAMILYBC01, r.FAMILYBC02,
                      r.PostACCOUNT, r.schoolcode, r.cashier, r.accountant, r.President});
    // Without its row the table takes nothing: that must not pass for a saved setting.
    if (changed == 0)
        throw db::DbError(
            QStringLiteral("BOF 或 EOF 中有一個是 True，或者目前的記錄已被刪除，"
                           "所要求的操作需要一個目前的記錄。"));
}

QString setFilePath() { return QDir(programFolder()).filePath(QStringLiteral("setfile.txt")); }

void writeSetFile(const QString& dataBasePath) {
    // A new file put in place of setfile.txt: a link of that name is replaced, never written
    // through.
    if (!files::replaceContents(setFilePath(), (dataBasePath + QLatin1Char('\n')).toUtf8()))
        throw std::runtime_error("setfile.txt cannot be written");
}

}  // namespace core::startup
