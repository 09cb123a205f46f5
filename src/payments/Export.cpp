#include "payments/Export.h"

#include "core/modComm.h"
#include "platform/db/FailureText.h"
#include "platform/files/OwnFiles.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <memory>

namespace payments {

namespace {

const QString TargetTable = QStringLiteral("報檢資料轉出");
const QString GroupText = QStringLiteral("團報");

// The same file, whether or not it exists yet.
QString samePathKey(const QString& path) {
    const QFileInfo fi(path);
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : canonical;
}

int columnIndex(const QStringList& columns, const QString& name) {
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Fills the table of the copy; runs on the copy's own connection, all rows or none.
qint64 fillCopy(db::Connection& source, db::Connection& target) {
    if (!target.tableExists(TargetTable))
        throw db::DbError(QStringLiteral("轉出資料庫範本中沒有資料表「%1」，無法轉出資料！").arg(TargetTable));
    const QStringList columns = target.columnsOf(TargetTable);

    db::Recordset rows = source.query(QStringLiteral("select * from AA報檢資料轉出"));
    if (rows.fieldCount() > columns.size())
        throw db::DbError(QStringLiteral("轉出資料庫範本之資料表「%1」欄位不足，無法轉出資料！").arg(TargetTable));

    // The student columns that a group bill fills with placeholders.
    const int dept = columnIndex(columns, QStringLiteral("部別"));
    const int subject = columnIndex(columns, QStringLiteral("科"));
    const int grade = columnIndex(columns, QStringLiteral("年"));
    const int cls = columnIndex(columns, QStringLiteral("班"));
    const int studentNo = columnIndex(columns, QStringLiteral("學號"));
    const int studentName = columnIndex(columns, QStringLiteral("姓名"));
    const int idNo = columnIndex(columns, QStringLiteral("身分證"));
    for (int i : {dept, subject, grade, cls, studentNo, studentName, idNo})
        if (i < 0)
            throw db::DbError(
                QStringLiteral("轉出資料庫範本之資料表「%1」缺少學生欄位，無法轉出資料！").arg(TargetTable));

    db::Transaction tx(target);
    target.execute(QStringLiteral("DELETE FROM %1").arg(TargetTable));

    // Column k receives source column k; the statement names no column of the file.
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const std::unique_ptr<db::Statement> insert =
        target.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(TargetTable, marks.join(',')));

    qint64 written = 0;
    qint64 n = 1;  // the ordinal of the group rows
    for (; !rows.eof(); rows.moveNext()) {
        db::Params values;
        values.reserve(columns.size());
        for (int k = 0; k < columns.size(); ++k)
            values << (k < rows.fieldCount() ? rows.value(k) : QVariant());
        if (rows.text(QStringLiteral("enterkind")) == QLatin1String("G")) {
            for (int i : {dept, subject, grade, cls})
                values[i] = GroupText;
            values[studentNo] = GroupText + QString::number(n);
            values[studentName] = rows.value(QStringLiteral("name"));
            values[idNo] = rows.value(QStringLiteral("IDNO"));
            ++n;
        }
        insert->exec(values);
        ++written;
    }
    tx.commit();
    return written;
}

}  // namespace

QString exportTemplatePath() { return QDir(core::programFolder()).filePath(QStringLiteral("01轉出資料庫範本.mdb")); }

qint64 exportRegistrations(db::Connection& source, const QString& templatePath, const QString& targetPath) {
    if (!QFileInfo(templatePath).isFile())
        throw db::DbError(QStringLiteral("找不到轉出資料庫範本「%1」，無法轉出資料！").arg(templatePath));

    // The copy is built beside the target and replaces it only once it is complete. It is a
    // new file of ours: what an earlier, killed export left of that name (a link included) goes
    // first, and nothing is ever written through a link.
    const QString work = targetPath + QStringLiteral(".轉出中");
    QFile::remove(work);
    if (!files::copyToNewFile(templatePath, work))
        throw db::DbError(QStringLiteral("無法建立轉出資料庫「%1」！").arg(targetPath));
    QFile::setPermissions(work, QFile::permissions(work) | QFileDevice::ReadUser | QFileDevice::WriteOwner);

    qint64 written = 0;
    try {
        db::Connection target;
        target.open(work);
        // A file that is thrown away when it fails needs no journal beside it.
        target.executeScript(QStringLiteral("PRAGMA journal_mode=MEMORY;"));
        written = fillCopy(source, target);
        target.close();
    } catch (const db::DbError& e) {
        QFile::remove(work);
        // The refusals of fillCopy are ours already; what the engine says gets our words.
        if (e.code() == db::DbError::NoCode)
            throw;
        throw db::DbError(db::failureCause(e), e.code(), e.extendedCode());
    } catch (...) {
        QFile::remove(work);
        throw;
    }
    if (QFileInfo::exists(targetPath) && !QFile::remove(targetPath)) {
        QFile::remove(work);
        throw db::DbError(QStringLiteral("無法取代檔案「%1」，請確認該檔案未被其他程式開啟！").arg(targetPath));
    }
    if (!QFile::rename(work, targetPath)) {
        QFile::remove(work);
        throw db::DbError(QStringLiteral("無法建立轉出資料庫「%1」！").arg(targetPath));
    }
    return written;
}

QString exportTargetPath(const QString& chosen) {
    if (!QFileInfo(chosen).suffix().isEmpty())
        return chosen;
    QString name = chosen;
    while (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name + QStringLiteral(".mdb");
}

QString noBillsText() { return QStringLiteral("目前系統無任何報檢資料，故不執行資料轉出功能！"); }
QString cancelledExportText() { return QStringLiteral("您已取消資料轉出動作"); }
QString exportFilter() { return QStringLiteral("Access Files (*.mdb)|*.mdb"); }

QString exportDoneText(const QString& path) {
    return QStringLiteral("報檢資料已轉出至：") + QLatin1Char('\n') + path + QLatin1Char('\n') +
           QStringLiteral("請將此一資料庫及相關報名表件及資料表交至給分召學校，以完成報名作業！");
}

ExportOutcome menuDataOut(db::Connection& conn) {
    ui::Prompter& p = ui::prompter();
    try {
        if (conn.query(QStringLiteral("select * from 報檢資料 limit 1")).eof()) {
            p.message(noBillsText());
            return ExportOutcome::NoBills;
        }
        const std::optional<QString> chosen = p.saveFile(QString(), exportFilter());
        if (!chosen) {
            p.message(cancelledExportText());
            return ExportOutcome::Cancelled;
        }
        // A name typed without an extension still becomes an Access file the convening school
        // can open.
        const QString target = exportTargetPath(*chosen);
        // Writing over the data file itself or over the template would destroy them.
        const QString key = samePathKey(target);
        if (key == samePathKey(conn.path()) || key == samePathKey(exportTemplatePath())) {
            p.message(QStringLiteral("不可轉出至系統資料庫或轉出資料庫範本本身，請另選檔名！"), ui::ErrorTitle,
                      ui::Icon::Critical);
            return ExportOutcome::Refused;
        }
        exportRegistrations(conn, exportTemplatePath(), target);
        p.message(exportDoneText(target));
        return ExportOutcome::Exported;
    } catch (const db::DbError& e) {
        p.message(QStringLiteral("報檢資料轉出失敗！") + QLatin1Char('\n') + e.message(), ui::ErrorTitle,
                  ui::Icon::Critical);
        return ExportOutcome::Failed;
    }
}

}  // namespace payments
