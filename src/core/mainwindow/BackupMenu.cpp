#include "core/mainwindow/BackupMenu.h"

#include "core/mainwindow/Backup.h"
#include "core/modComm.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Program.h"
#include "platform/ui/Prompter.h"

namespace core {

void runBackup() {
    const std::optional<QString> target = ui::prompter().saveFile({}, QStringLiteral("Access Files (*.mdb)|*.mdb"));
    if (!target || target->isEmpty()) {
        ui::prompter().message(QStringLiteral("使用者按了「取消」按鈕"));
        return;
    }
    if (!ui::guarded([&] { backupDataFile(DBConn(), *target); }))
        return;
    ui::prompter().message(QStringLiteral("資料庫已備份至：\n") + *target);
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
    // whole either way. Only a damaged data file is worth a word: it needs the operator.
    if (compactDataFile(path, programFolder()) == CompactResult::DataFileDamaged)
        ui::prompter().message(damagedDataFileText(path), QStringLiteral("注意........."), ui::Icon::Warning);
    ui::endProgram(0);
}

}  // namespace core
