// Prints 1,000 three-part slips (00個報繳費單含回執聯) to one PDF file, as a class print of
// 1,000 ticked bills does, and reports the seconds, the peak memory and the file's size.
// Targets: under 5 s and 300 MB on one core, the PDF under 30 MB.
//
//   bench_slips [output.pdf [count [billmode]]]   (default: a temporary file, 1000, "1")

#include "Bench.h"
#include "core/modComm.h"
#include "core/modcomm/PayCodes.h"
#include "platform/datafile/DataFile.h"
#include "platform/ui/Clock.h"
#include "platform/ui/ScriptedPrompter.h"
#include "printing/PrintReport.h"

#include "support/Fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace {

void configure() {
    // The typical settings come first, so that the bill mode set after them holds. main may
    // replace it again with its third argument.
    testing_support::DataFileTest::useTypicalSettings();
    core::settings().BillMode = QStringLiteral("1");
}

// 1,000 students in 25 classes, each with one bill made as class registration makes it.
printing::CheckList addBills(int count) {
    db::Connection& c = core::DBConn();
    const QStringList surnames = {QStringLiteral("王"), QStringLiteral("李"), QStringLiteral("陳"),
                                  QStringLiteral("林"), QStringLiteral("張"), QStringLiteral("黃"),
                                  QStringLiteral("吳"), QStringLiteral("劉")};
    const QStringList given = {QStringLiteral("小明"), QStringLiteral("美麗"), QStringLiteral("志豪"),
                               QStringLiteral("怡君"), QStringLiteral("家豪"), QStringLiteral("淑芬"),
                               QStringLiteral("俊傑"), QStringLiteral("雅婷")};
    const QStringList trades = {QStringLiteral("01700"), QStringLiteral("02000"), QStringLiteral("03000"),
                                QStringLiteral("11800")};
    const QStringList tradeNames = {QStringLiteral("汽車修護"), QStringLiteral("工業配線"), QStringLiteral("室內配線"),
                                    QStringLiteral("電腦軟體應用")};
    printing::CheckList list;
    // All students and bills go into one transaction, which is committed before the list is
    // returned for printing.
    db::Transaction t(c);
    for (int i = 0; i < count; ++i) {
        const QString idno = QStringLiteral("A1%1").arg(i, 8, 10, QLatin1Char('0'));
        // The surname changes with every student and the given name with every eighth, which makes
        // 64 names before they repeat. Student 9, for example, is 李美麗.
        const QString name = surnames[i % 8] + given[(i / 8) % 8];
        // Forty students to a class: 1,000 students fill classes 0 to 24. The class number picks
        // one of three grades and a character counted on from 甲 (U+7532), so each class has a name
        // of its own.
        const int cls = i / 40;
        c.insertRow(QStringLiteral("學籍資料"),
                    {QStringLiteral("身分證"), QStringLiteral("姓名"), QStringLiteral("部別"), QStringLiteral("科"),
                     QStringLiteral("年"), QStringLiteral("班"), QStringLiteral("學號")},
                    {idno, name, QStringLiteral("日校"), QStringLiteral("電機科"),
                     QStringLiteral("%1年級").arg(QStringList{"一", "二", "三"}[cls % 3]),
                     QStringLiteral("%1班").arg(QChar(0x7532 + cls)), QStringLiteral("%1").arg(110000 + i)});
        const QString id = core::GetNewID(c);
        const QString cc = core::MakeCancelCode(id);
        // Nine totals from 1000 to 1880 in steps of 110, so that neighbouring slips differ in
        // amount and in the codes made from it.
        const qint64 amount = 1000 + (i % 9) * 110;
        // The codes are made from the same total that goes into SUMMONEY below; the two must stay
        // equal, or the slip's codes would not fit its amount.
        const core::PayCodes codes = core::SetPayCodes(cc, QString::number(amount), core::settings().PersonPayEnd);
        // The row is built in layers: the header, then the pay codes, then the fields of this
        // bill. A later layer replaces a field of the same name, so the order matters.
        QVariantMap row = core::SetBillHeader(QStringLiteral("V"));
        codes.writeInto(row);
        row[QStringLiteral("id")] = id;
        row[QStringLiteral("cancelcode")] = cc;
        row[QStringLiteral("idno")] = idno;
        row[QStringLiteral("name")] = name;
        // The code and the name of a trade share one index, so the two lists must keep the same
        // order and length.
        row[QStringLiteral("prf")] = trades[i % 4];
        row[QStringLiteral("prfname")] = tradeNames[i % 4];
        // The total is 50 more than the fee: the first bill has 950 and 1000.
        row[QStringLiteral("MONEY")] = amount - 50;
        row[QStringLiteral("SUMMONEY")] = amount;
        core::addBillRow(c, row);
        // Every entry is ticked, so the print takes them all; its texts are the cancel code, the
        // student's number and the name.
        list.push_back({true, {cc, idno, name}});
    }
    t.commit();
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    prepareOffscreen();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Without an argument the PDF lies in the temporary folder and is gone when the program ends.
    // Name a path to look at the pages.
    const QString pdf = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath(QStringLiteral("slips.pdf"));

    core::setProgramFolder(dir.path());
    const QString dataFile = core::defaultDataBasePath();
    datafile::generate(dataFile);
    configure();
    core::settings().DataBasePath = dataFile;
    core::DBConn().open(dataFile);
    ui::Clock::set(QDate(2026, 12, 26));
    const int count = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000;
    // This has to follow configure(), which sets the mode to "1" itself, and to come before the
    // bills are made and printed.
    if (argc > 3)
        core::settings().BillMode = QString::fromLocal8Bit(argv[3]);
    const printing::CheckList list = addBills(count);

    ui::ScriptedPrompter prompts;
    // The printer question is answered with the path of the PDF, queued before PrintReport asks
    // it.
    prompts.answerPrinter(pdf);
    // This peak already includes making the bills, so the difference from the later figure shows
    // what printing added.
    const long before = peakKb();
    QElapsedTimer timer;
    timer.start();
    const printing::PrintOutcome outcome = printing::PrintReport(core::DBConn(), nullptr, list, QStringLiteral("P"));
    const double seconds = timer.nsecsElapsed() / 1e9;
    // Read before the query and the output below, so that it stands for the printing alone on top
    // of what came before.
    const long peak = peakKb();

    // The data file holds no bills but those made above, so this number should equal count when
    // all were printed.
    const qint64 printedBills =
        core::DBConn().scalar(QStringLiteral("SELECT count(*) FROM 報檢資料 WHERE print='1'")).toLongLong();
    std::printf("slips: %d of %s -> %s\n", count,
                core::settings().BillMode == QLatin1String("0") ? "00個報繳費單" : "00個報繳費單含回執聯",
                qPrintable(pdf));
    std::printf("outcome: %s, bills marked printed: %lld\n",
                outcome == printing::PrintOutcome::Printed ? "printed" : "NOT printed", printedBills);
    for (const QString& m : prompts.messages())
        std::printf("message: %s\n", qPrintable(m));
    std::printf("seconds: %.2f (target < 5)\n", seconds);
    std::printf("peak memory: %.1f MB (%.1f MB before printing; target < 300)\n", peak / 1024.0, before / 1024.0);
    std::printf("pdf size: %.1f MB (target < 30)\n", QFileInfo(pdf).size() / 1048576.0);
    core::DBConn().close();
    // The exit code tells only whether the print went through; the seconds, the memory and the
    // file size are printed beside their targets for the reader to compare.
    return outcome == printing::PrintOutcome::Printed ? 0 : 1;
}
