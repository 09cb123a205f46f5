// Times class registration through the main window's class panel, as the operator's clicks
// drive it: one class listed, every student ticked ("全選"), one trade added to all of them
// ("增加報檢職類"), then their bills cleared ("清除選取學生之報檢資料"), with 7,000 bills of other
// students already in the data file. Each class size runs on a fresh data file; the seconds
// per student of the largest class are compared with those of the smallest to show the
// growth is linear.
//
//   bench_class [students ...]        (default: 500 1000 2000)
//
// Targets: at 2,000 students the add and the clear each under 1 s; per student, the largest
// class no more than 1.5 times the smallest.

#include "Bench.h"
#include "app/Panels.h"
#include "app/Program.h"
#include "core/mainwindow/frmAccountMain.h"
#include "core/modComm.h"
#include "platform/datafile/DataFile.h"
#include "platform/db/Db.h"
#include "platform/ui/Clock.h"
#include "platform/ui/ScriptedPrompter.h"
#include "support/Fixture.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

// The bill ids below are "1" and this number in four digits, so the count can go up to 9999 before
// an id grows past five characters.
constexpr int kOtherBills = 7000;
const QString kDepartment = QStringLiteral("日校");
const QString kSubject = QStringLiteral("機械科");
const QString kGrade = QStringLiteral("一年級");
const QString kClass = QStringLiteral("甲班");

// A fresh data file: the settings of a school in use, 7,000 students of other classes with
// one bill each, and the class of `students` students without bills.
void makeDataFile(const QString& path, int students) {
    // The order is fixed: the file is generated, then the shared connection opens it, then one
    // transaction takes all the rows. The connection stays open for the window that runClass
    // builds, and main closes it after each size.
    datafile::generate(path);
    core::DBConn().open(path);
    db::Connection& c = core::DBConn();
    db::Transaction t(c);
    const core::Settings& s = core::settings();
    // The settings held in memory are written into the file's own settings row, so the two agree
    // when the window loads. The column schoolcode takes the school's number and name joined into
    // one string.
    c.execute(QStringLiteral("UPDATE 系統參數 SET YR=?, STP=?, examkind=?, personpaydate=?, Grouppaydate=?, "
                             "UNITCODE=?, FAMILYBC01=?, FAMILYBC02=?, PostACCOUNT=?, schoolcode=?, billmode=?"),
              {s.TestYear, s.SysSTP, s.SysExamKind, s.PersonPayEnd, s.GroupPayEnd, s.PostUnitCode, s.CollectCode20K,
               s.CollectCode40K, s.PostAccountNo, s.SchoolNo + s.SchoolName, s.BillMode});
    auto student = c.prepare(
        QStringLiteral("INSERT INTO 學籍資料 (身分證, 姓名, 部別, 科, 年, 班, 學號) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    auto bill = c.prepare(QStringLiteral(
        "INSERT INTO 報檢資料 (id, cancelcode, idno, name, EnterKind, prf, prfname, MONEY, SUMMONEY, ADDDATE, "
        "PAYENDDATE, POSTCHK, familycode2) VALUES (?, ?, ?, ?, 'V', '01300', '室內配線', 1960, 2010, '1151201', "
        "'1160110', ?, ?)"));
    for (int i = 0; i < kOtherBills; ++i) {
        // These students' numbers begin with B and those of the timed class with A. The counts in
        // runClass rely on that letter to leave these bills out.
        const QString idno = QStringLiteral("B%1").arg(100000000 + i);
        const QString name = QStringLiteral("他生%1").arg(i);
        // i % 8 gives eight neighbouring characters from U+4E59. None of them is 甲 (U+7532), and
        // the grade differs from kGrade too, so no student here falls into the class that is
        // timed.
        const QString cls = QStringLiteral("%1班").arg(QChar(0x4e59 + i % 8));  // 乙班 and on
        student->exec({idno, name, kDepartment, kSubject, QStringLiteral("二年級"), cls,
                       QStringLiteral("%1").arg(20000 + i)});
        // For i = 0 the id is "10001", the cancel code "1000101201" and the two longer codes
        // "71000101201"; for the last, i = 6999, the id is "17000".
        const QString id = QStringLiteral("1%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        const QString cc = id + QStringLiteral("01201");
        bill->exec({id, cc, idno, name, QStringLiteral("7") + cc, QStringLiteral("7") + cc});
    }
    // The class itself gets students only. Any bill whose idno begins with A was therefore made by
    // the add step, and the clear step has to bring their number back to 0.
    for (int i = 0; i < students; ++i)
        student->exec({QStringLiteral("A%1").arg(100000000 + i), QStringLiteral("學生%1").arg(i), kDepartment, kSubject,
                       kGrade, kClass, QStringLiteral("%1").arg(10000 + i)});
    t.commit();
}

// Looks a widget up by its type and object name, at any depth below root. A missing one ends the
// program with code 3, which keeps a renamed widget apart from a missed target, code 1.
template <class T>
T* find(QWidget* root, const char* name) {
    T* w = root->findChild<T*>(QString::fromLatin1(name));
    if (!w) {
        std::fprintf(stderr, "no widget named %s\n", name);
        std::exit(3);
    }
    return w;
}

// Setting the index from code does not emit activated, which Qt keeps for a choice made by the
// user, so it is emitted by hand for the handlers that listen to it. A text that is not in the
// list gives index -1, which leaves the combo with nothing selected.
void choose(QComboBox* combo, const QString& text) {
    const int i = combo->findText(text);
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

// The result of one class size: the seconds of the three steps, the class's bills counted after
// the add (should equal students) and after the clear (should be 0), and the box texts that
// explain a run that fell short.
struct Run {
    int students = 0;
    double list = 0, add = 0, clear = 0;
    qint64 added = 0, left = 0;
    QString addMessage, clearMessage;
};

// Runs the three steps once on a data file of its own, named after the class size. The steps build
// on each other: the add works on the list that the first step filled, and the clear on the bills
// that the add made. The shared connection is still open on return.
Run runClass(const QString& folder, int students) {
    Run r;
    r.students = students;
    const QString path = folder + QStringLiteral("/class%1.mdb").arg(students);
    core::settings().DataBasePath = path;
    makeDataFile(path, students);

    ui::ScriptedPrompter prompts;
    core::frmAccountMain window;
    app::plugPanels(window);
    window.load();
    window.resize(1280, 800);
    window.show();
    // The first layout and paint happen here, before any timer starts, so they do not count
    // towards the list step.
    QApplication::processEvents();
    window.SelectCommandLocation(1);
    QWidget* panel = window.panel(QStringLiteral("picVunro(0)"));

    QElapsedTimer t;
    t.start();
    choose(find<QComboBox>(panel, "cmbDepart"), kDepartment);
    choose(find<QComboBox>(panel, "cmbSub"), kSubject);
    choose(find<QComboBox>(panel, "cmbGrade"), kGrade);
    choose(find<QComboBox>(panel, "cmbClass"), kClass);
    find<QPushButton>(panel, "cmdSelectKind(0)")->click();
    // Handling the pending events inside the timed span adds the repaint after the click to the
    // seconds, as in the two steps below.
    QApplication::processEvents();
    r.list = t.nsecsElapsed() / 1e9;

    find<QLineEdit>(panel, "txtVunroPRF")->setText(QStringLiteral("01300"));
    choose(find<QComboBox>(panel, "cmbVunroDstng"), QStringLiteral("全測"));
    // Emptying the recorded boxes makes index 0 below the first box of the add itself, not one
    // left from loading or listing.
    prompts.clear();
    t.restart();
    find<QPushButton>(panel, "cmdVunroClassPRF")->click();
    QApplication::processEvents();
    r.add = t.nsecsElapsed() / 1e9;
    r.addMessage = prompts.messages().value(0);
    // Counted after the time is taken, so the query does not add to the step.
    r.added = core::DBConn().scalar(QStringLiteral("SELECT count(*) FROM 報檢資料 WHERE idno LIKE 'A%'")).toLongLong();

    prompts.clear();
    // The answer has to be queued before the click, because the click does not return until its
    // boxes are answered. The question is message 0 and the report after it message 1, which is
    // why value(1) is read below; value() gives an empty text if there is no such box.
    prompts.answer(ui::Answer::Yes);
    t.restart();
    find<QPushButton>(panel, "cmdVunro")->click();
    QApplication::processEvents();
    r.clear = t.nsecsElapsed() / 1e9;
    r.clearMessage = prompts.messages().value(1);
    r.left = core::DBConn().scalar(QStringLiteral("SELECT count(*) FROM 報檢資料 WHERE idno LIKE 'A%'")).toLongLong();
    window.hide();
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    prepareOffscreen();
    QApplication app(argc, argv);
    app::prepareApplication(app);
    QVector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << std::atoi(argv[i]);
    if (sizes.isEmpty())
        sizes = {500, 1000, 2000};
    // The growth figures take the first run as the smallest class and the last as the largest, so
    // the order of the arguments must not matter.
    std::sort(sizes.begin(), sizes.end());

    QTemporaryDir dir;
    core::setProgramFolder(dir.path());
    testing_support::DataFileTest::useTypicalSettings();
    // A fixed day keeps the dates that the program works out the same on every run.
    ui::Clock::set(QDate(2026, 12, 26));

    std::printf("class registration with %d other bills in the data file\n", kOtherBills);
    std::printf("  students   list (s)   add (s)   clear (s)   add ms/student   clear ms/student\n");
    QVector<Run> runs;
    bool allDone = true;
    for (int n : sizes) {
        const Run r = runClass(dir.path(), n);
        runs << r;
        std::printf("  %8d   %8.3f   %7.3f   %9.3f   %14.3f   %16.3f\n", n, r.list, r.add, r.clear, 1000.0 * r.add / n,
                    1000.0 * r.clear / n);
        std::fflush(stdout);
        // A click that did nothing would be very fast, so the times count only if each student got
        // exactly one bill's worth of rows in total and none was left after the clear.
        if (r.added != n || r.left != 0) {
            allDone = false;
            std::printf("  NOT DONE: %lld bills added, %lld left after the clear; boxes: %s | %s\n", r.added, r.left,
                        qPrintable(r.addMessage), qPrintable(r.clearMessage));
        }
        core::DBConn().close();
    }
    const Run& small = runs.first();
    const Run& large = runs.last();
    // For example, 0.20 s for 500 students is 0.40 ms each and 0.90 s for 2,000 is 0.45 ms each, a
    // growth of 1.125. With a single size both ends are the same run and the growth is 1.
    const double addGrowth = (large.add / large.students) / (small.add / small.students);
    const double clearGrowth = (large.clear / large.students) / (small.clear / small.students);
    std::printf("  boxes at %d: \"%s\" / \"%s\"\n", large.students, qPrintable(large.addMessage),
                qPrintable(QString(large.clearMessage).replace(u'\n', u' ')));
    std::printf("add at %d students: %.3f s (target < 1 s)\n", large.students, large.add);
    std::printf("clear at %d students: %.3f s (target < 1 s)\n", large.students, large.clear);
    std::printf("per-student time, %d against %d students: add x%.2f, clear x%.2f (target <= 1.5: linear)\n",
                large.students, small.students, addGrowth, clearGrowth);
    std::printf("peak memory: %.1f MB (target < 300)\n", peakKb() / 1024.0);
    // The one-second limits apply to the largest size given, whatever it is. The peak covers the
    // whole process, all sizes together, since ru_maxrss never falls. The list time is printed but
    // not judged.
    const bool ok = allDone && large.add < 1.0 && large.clear < 1.0 && addGrowth <= 1.5 && clearGrowth <= 1.5 &&
                    peakKb() / 1024.0 < 300;
    return ok ? 0 : 1;
}
