// Times a post office file of 20,000 and of 80,000 payments against a data file of as many
// bills: reading the file, and the run that matches and marks the bills; once through the rules
// and once through the import panel's buttons (read, list, run, results).
// Targets: the panel within 2x its rules, and both linear (80,000 lines within 5x the time of
// 20,000).

#include "Bench.h"
#include "core/modComm.h"
#include "payments/PayPanels.h"
#include "payments/PostOfficeFile.h"
#include "payments/PostOfficeRun.h"
#include "platform/datafile/DataFile.h"
#include "platform/db/Db.h"
#include "platform/ui/Clock.h"
#include "platform/ui/ScriptedPrompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <cstdio>
#include <iconv.h>
#include <sys/resource.h>

namespace {

// The number of bills and of payment lines. measure() sets it before it writes either file, so
// that line i of the payments always belongs to bill i.
int kBills = 20000;

// Ids run from "10001" to "19999" and go on at "20001", so the last four digits are never 0000.
// For i = 9999 the quotient is 1 and the remainder 0, giving "2" and "0001"; the last of 80,000 is
// "90008". Five digits are enough up to i = 89990.
QString billId(int i) { return QStringLiteral("%1%2").arg(1 + i / 9999).arg(1 + i % 9999, 4, 10, QLatin1Char('0')); }
QString cancelCode(int i) { return billId(i) + QStringLiteral("01201"); }
// Both files take the amount from here, so a payment always agrees with its bill. Every seventh is
// 20500; the others run from 1550 to 1940, for example 1560 for i = 1.
qint64 amount(int i) { return i % 7 == 0 ? 20500 : 1550 + (i % 40) * 10; }

void makeDataFile(const QString& path) {
    datafile::generate(path);
    core::DBConn().open(path);
    db::Transaction tx(core::DBConn());
    auto ins = core::DBConn().prepare(QStringLiteral(
        "insert into 報檢資料 (id, idno, EnterKind, name, cancelcode, MONEY, SUMMONEY, POSTCHK, familycode2) "
        "values (?, ?, 'V', ?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < kBills; ++i) {
        const QString code = QStringLiteral("9") + cancelCode(i);
        ins->exec({billId(i), QStringLiteral("A1%1").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("學生%1").arg(i),
                   cancelCode(i), amount(i), amount(i), code, code});
    }
    tx.commit();
}

// The file as the bank sends it: Big5, CRLF, a branch name in front of the fields.
void makePostFile(const QString& path) {
    QString text;
    // A line has 56 characters with its line end, so 60 for each avoids growing the string while
    // it is filled.
    text.reserve(kBills * 60);
    for (int i = 0; i < kBills; ++i) {
        const bool byCode = i % 2 == 0;
        text += QStringLiteral("臨海郵局0012") + QStringLiteral("1151220") + QStringLiteral("770001") +
                (byCode ? QStringLiteral("C509") : QStringLiteral("C310")) + QStringLiteral("04411234") +
                QStringLiteral("%1").arg(amount(i), 11, 10, QLatin1Char('0')) +
                (byCode ? cancelCode(i) : QStringLiteral("00000") + billId(i)) + QStringLiteral("\r\n");
    }
    QByteArray in = text.toUtf8();
    // A Chinese character takes three bytes in UTF-8 and two in CP950, and ASCII takes one in
    // both, so the result fits with room to spare.
    QByteArray out(in.size() * 2, '\0');
    iconv_t cd = iconv_open("CP950", "UTF-8");
    char* src = in.data();
    size_t inLeft = size_t(in.size());
    char* dst = out.data();
    size_t outLeft = size_t(out.size());
    iconv(cd, &src, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    // iconv moves dst past the last byte it wrote, so the distance from the start is the real
    // length; the unused zero bytes are cut off.
    out.resize(dst - out.data());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(out);
}

qint64 markedCount() {
    return core::DBConn()
        .scalar(QStringLiteral("select count(*) from 報檢資料 where SchoolCancelMoney=999"))
        .toLongLong();
}

// The seconds of both ways, each the sum of reading and running. matchedAll comes from the run
// through the rules.
struct Times {
    double rules = 0;
    double panel = 0;
    bool matchedAll = false;
};

// Measures both ways on the same payment file but on a new data file each, because a run marks the
// bills and the second would otherwise find them already marked. The rules go first, as the
// panel's time is given as a multiple of theirs.
Times measure(const QTemporaryDir& dir, int bills) {
    kBills = bills;
    Times times;
    const QString postFile = dir.filePath(QStringLiteral("post%1.txt").arg(bills));
    makePostFile(postFile);

    // The rules alone.
    makeDataFile(dir.filePath(QStringLiteral("rules%1.mdb").arg(bills)));
    QElapsedTimer t;
    t.start();
    QVector<payments::PostOfficeLine> lines = payments::readPostOfficeFile(postFile);
    const double read = t.nsecsElapsed() / 1e9;
    t.restart();
    const payments::RunTotals totals = payments::PostOfficeRun(core::DBConn()).run(lines, QStringLiteral("1151226"));
    const double run = t.nsecsElapsed() / 1e9;
    times.rules = read + run;
    times.matchedAll = totals.matched == bills;
    std::printf("%d lines\n  rules: read in %.3f s, run in %.3f s (%lld matched, %lld marked); together %.3f s\n",
                bills, read, run, totals.matched, markedCount(), times.rules);
    // The shared connection is closed before makeDataFile opens it on the panel's file.
    core::DBConn().close();

    // The same through the import panel: the list filled and its results shown.
    makeDataFile(dir.filePath(QStringLiteral("panel%1.mdb").arg(bills)));
    ui::ScriptedPrompter prompts;
    // Queued before the click, since the read button asks for the file while the click is running.
    prompts.answerFile(postFile);
    payments::PayFilePanel panel;
    panel.resize(800, 600);
    panel.show();
    panel.reset();
    t.restart();
    panel.cmdPayFile->click();
    QApplication::processEvents();
    const double panelRead = t.nsecsElapsed() / 1e9;
    // The same date as the rules were given above, filled in between the two timed spans so that
    // typing it is not counted.
    panel.txtPostDate->setText(QStringLiteral("1151226"));
    t.restart();
    panel.cmdPayInput->click();
    QApplication::processEvents();
    const double panelRun = t.nsecsElapsed() / 1e9;
    times.panel = panelRead + panelRun;
    std::printf(
        "  panel: %d rows read in %.3f s, run in %.3f s (%lld marked); together %.3f s = %.2fx the rules "
        "(target <= 2x)\n",
        panel.lvPayList->model()->rowCount(), panelRead, panelRun, markedCount(), times.panel,
        times.panel / times.rules);
    std::printf("  message: %s\n", qPrintable(prompts.messages().value(0).replace(u'\n', u' ')));
    std::printf("  peak memory so far: %.1f MB\n", peakKb() / 1024.0);
    core::DBConn().close();
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    prepareOffscreen();
    QApplication app(argc, argv);
    ui::Clock::set(QDate(2026, 12, 26));
    QTemporaryDir dir;
    core::setProgramFolder(dir.path());

    const Times small = measure(dir, 20000);
    const Times large = measure(dir, 80000);
    // Four times the lines should take about four times as long; the limit of 5 leaves a quarter
    // on top for noise and caches.
    const double rulesGrowth = large.rules / small.rules;
    const double panelGrowth = large.panel / small.panel;
    std::printf("80,000 against 20,000 lines: rules %.2fx, panel %.2fx the time (4x is linear; target <= 5x)\n",
                rulesGrowth, panelGrowth);
    const double peakMb = peakKb() / 1024.0;
    std::printf("peak memory: %.1f MB (target < 300)\n", peakMb);
    // Besides the ratios, the rules must handle the 20,000 lines in under 2 s, and every payment
    // must have found its bill in both sizes, since a run that matches little would look fast.
    const bool ok = peakMb < 300 && small.matchedAll && large.matchedAll && small.rules < 2.0 &&
                    small.panel <= 2 * small.rules && large.panel <= 2 * large.rules && panelGrowth <= 5.0;
    return ok ? 0 : 1;
}
