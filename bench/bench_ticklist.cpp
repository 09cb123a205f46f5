// Fills the overdue reprint panel's check list (lvPPList) with 5,000, 20,000 and 80,000 rows,
// shown on screen, and ticks them all with "全選", ticks them all again, and clears them with
// "取消選擇", each step followed by the repaint; reports the seconds of each step, the peak
// memory and the targets. Tick all must stay linear in the rows: the target for fill + tick
// all is 0.005 s per 1,000 rows (0.1 s for 20,000; 0.05 s at least, for the repaint of the
// window), and under 150 MB at 80,000 rows.
//
//   bench_ticklist [rows ...]   (default: 5000 20000 80000)

#include "Bench.h"
#include "printing/OverduePanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {

QVector<printing::OverdueRow> rows(int n) {
    QVector<printing::OverdueRow> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out.push_back({QString::number(300000 + i), QStringLiteral("王小明%1").arg(i % 97),
                       QStringLiteral("10%1226").arg(i, 5, 10, QLatin1Char('0')), QString::number(1220 + i % 5 * 110)});
    return out;
}

// Seconds of one step including the repaint that follows it.
template <class F>
double timed(F&& step) {
    QElapsedTimer t;
    t.start();
    step();
    QApplication::processEvents();
    return t.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    prepareOffscreen();
    QApplication app(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QString::fromLocal8Bit(argv[i]).toInt();
    if (sizes.isEmpty())
        sizes = {5000, 20000, 80000};

    bool met = true;
    for (const int n : sizes) {
        printing::OverduePanel panel;
        panel.resize(1000, 600);
        panel.show();
        QApplication::processEvents();
        QVector<printing::OverdueRow> data = rows(n);
        const double fill = timed([&] { panel.ppRows->setRows(std::move(data)); });
        const double tickAll = timed([&] { panel.cmdSelectKind[0]->click(); });
        const double again = timed([&] { panel.cmdSelectKind[0]->click(); });
        const double clearAll = timed([&] { panel.cmdSelectKind[1]->click(); });
        const bool ticked = panel.ppRows->checkedCount() == 0 && panel.ppRows->rowCount() == n;
        const double target = std::max(0.05, 0.005 * n / 1000.0);
        const bool ok = ticked && fill + tickAll <= target;
        met = met && ok;
        std::printf(
            "%6d rows: fill %.3f s, tick all %.3f s, tick all again %.3f s, clear all %.3f s; "
            "fill + tick all %.3f s (target < %.3f) %s\n",
            n, fill, tickAll, again, clearAll, fill + tickAll, target, ok ? "ok" : "MISSED");
        std::printf("        peak memory so far: %.1f MB (target < 150)\n", peakKb() / 1024.0);
    }
    if (peakKb() / 1024.0 >= 150)
        met = false;
    return met ? 0 : 1;
}
