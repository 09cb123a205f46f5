// Imports a roster workbook of 5,000 students through the import dialog (sheet list, header
// row, mapping by name, preview, import) and prints the seconds of each step and the peak
// memory of the process. Target: under 3 s in all.
//
//   bench_roster [rows]        (the workbook is written by tests/fixtures/make_workbooks.py)
#include "Bench.h"
#include "admin/frmExcelIn.h"
#include "app/Program.h"
#include "core/modComm.h"
#include "platform/datafile/DataFile.h"
#include "platform/ui/ScriptedPrompter.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

int main(int argc, char** argv) {
    prepareOffscreen();
    QApplication app(argc, argv);
    app::prepareApplication(app);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 5000;

    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("roster%1.xls").arg(rows));
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(TESTS_SOURCE_DIR "/fixtures/make_workbooks.py"),
                                                  QStringLiteral("--roster"), QString::number(rows), book});
    if (!py.waitForFinished(120000) || py.exitCode() != 0 || !QFileInfo::exists(book)) {
        std::fprintf(stderr, "could not write the workbook: %s\n", py.readAllStandardError().constData());
        return 1;
    }
    core::setProgramFolder(dir.path());
    const QString data = core::defaultDataBasePath();
    datafile::generate(data);
    core::settings().DataBasePath = data;
    core::DBConn().open(data);
    // A roster already in place, as on a second import.
    core::DBConn().execute(QStringLiteral("insert into 學籍資料 (身分證, 姓名) values ('Z999999999', '舊生')"));

    ui::ScriptedPrompter prompts;
    prompts.answerFile(book);
    // The two OK boxes (mapping prompt, row count), then Yes to the replace question.
    prompts.answer(ui::Answer::Ok).answer(ui::Answer::Ok).answer(ui::Answer::Yes);
    const long before = peakKb();

    QElapsedTimer all, step;
    all.start();
    step.start();
    admin::frmExcelIn dlg;
    dlg.show();
    QCoreApplication::processEvents();
    dlg.findChild<QPushButton*>(QStringLiteral("cmdOpen"))->click();
    auto* sheets = dlg.findChild<QComboBox*>(QStringLiteral("cmbWorkSheet"));
    sheets->setCurrentIndex(0);
    emit sheets->activated(0);
    dlg.findChild<QPushButton*>(QStringLiteral("cmdMap"))->click();
    const double open = step.nsecsElapsed() / 1e9;
    step.restart();
    dlg.findChild<QPushButton*>(QStringLiteral("cmdInput"))->click();
    const double preview = step.nsecsElapsed() / 1e9;
    step.restart();
    dlg.findChild<QPushButton*>(QStringLiteral("cmdIn"))->click();
    const double import = step.nsecsElapsed() / 1e9;
    const double total = all.nsecsElapsed() / 1e9;

    const int stored = core::DBConn().scalar(QStringLiteral("select count(*) from 學籍資料")).toInt();
    std::printf("roster import of %d rows (workbook %lld bytes)\n", rows, QFileInfo(book).size());
    std::printf("  open, sheet list, header row, mapping: %.3f s\n", open);
    std::printf("  read into the preview:                 %.3f s\n", preview);
    std::printf("  import (one transaction):              %.3f s\n", import);
    std::printf("  total:                                 %.3f s  (target < 3 s)\n", total);
    std::printf("  peak memory: %.1f MB (%.1f MB before the import)\n", peakKb() / 1024.0, before / 1024.0);
    std::printf("  rows stored: %d; boxes: %s\n", stored,
                prompts.messages().join(QStringLiteral(" | ")).toUtf8().constData());
    core::DBConn().close();
    const bool ok = stored == rows && total < 3.0;
    return ok ? 0 : 2;
}
