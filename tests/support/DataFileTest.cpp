/*
 * Gives each test its own generated data file and reads back the PDFs a test prints. SetUp saves
 * the process-wide state before it changes the settings, connection and clock, and TearDown drops
 * that saved state, which puts the old values back. The row helpers write through the shared
 * connection, so they need SetUp to have run. The PDF readers do not depend on the fixture: they
 * run command-line tools and parse their standard output.
 */
#include "support/DataFileTest.h"

#include "platform/datafile/DataFile.h"
#include "platform/ui/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace testing_support {

void DataFileTest::SetUp() {
    // Must come first: whatever is changed before this line would be saved as the state to return
    // to.
    state_.emplace();
    ASSERT_TRUE(dir_.isValid());
    // Set before the default path is asked for, so that the data file is generated in the
    // temporary folder.
    core::setProgramFolder(dir_.path());
    const QString p = core::defaultDataBasePath();
    datafile::generate(p);
    core::settings() = core::Settings{};
    core::flags() = core::Flags{};
    // Assigned after the reset above, which would wipe it; useTypicalSettings leaves this field
    // alone.
    core::settings().DataBasePath = p;
    core::DBConn().open(p);
    useTypicalSettings();
    ui::Clock::set(QDate(2026, 12, 26));
}

// Ending the state closes the connection to the generated file while dir_ still exists, since dir_
// removes its folder only when the fixture is destroyed.
void DataFileTest::TearDown() { state_.reset(); }

void DataFileTest::useTypicalSettings() {
    core::Settings& s = core::settings();
    s.TestYear = QStringLiteral("115");
    s.SysSTP = QStringLiteral("1");
    s.SysExamKind = QStringLiteral("3");
    s.SchoolNo = QStringLiteral("1");
    s.SchoolName = QStringLiteral("臨海高級工業職業學校");
    s.PersonPayEnd = QStringLiteral("1160110");
    s.GroupPayEnd = QStringLiteral("1160120");
    s.PostUnitCode = QStringLiteral("5150");
    s.CollectCode20K = QStringLiteral("1A1");
    s.CollectCode40K = QStringLiteral("1A2");
    s.PostAccountNo = QStringLiteral("04411234");
    s.CashierName = QStringLiteral("王出納");
    s.AccountantName = QStringLiteral("李會計");
    s.PresidentName = QStringLiteral("陳校長");
    s.BillMode = QStringLiteral("0");
}

// SetUp fills only the settings in memory, so a test whose code reads them from the table calls
// this first. The values follow the order of the columns, and number and name share one column:
// "1" and the school's name are stored as one string. Without a WHERE, every row of the table is
// updated.
void DataFileTest::storeSettings() {
    const core::Settings& s = core::settings();
    core::DBConn().execute(
        QStringLiteral("UPDATE 系統參數 SET YR=?, STP=?, examkind=?, personpaydate=?, Grouppaydate=?, "
                       "UNITCODE=?, FAMILYBC01=?, FAMILYBC02=?, PostACCOUNT=?, schoolcode=?, cashier=?, "
                       "accountant=?, President=?, billmode=?"),
        {s.TestYear, s.SysSTP, s.SysExamKind, s.PersonPayEnd, s.GroupPayEnd, s.PostUnitCode, s.CollectCode20K,
         s.CollectCode40K, s.PostAccountNo, s.SchoolNo + s.SchoolName, s.CashierName, s.AccountantName, s.PresidentName,
         s.BillMode});
}

void DataFileTest::insert(const QString& table, const QVariantMap& row) {
    // QVariantMap gives keys and values in the same key order, so each value stays with its
    // column.
    core::DBConn().insertRow(table, row.keys(), row.values());
}

void DataFileTest::addStudent(const QString& idno, const QString& name, const QString& dept, const QString& subject,
                              const QString& grade, const QString& cls, const QString& studentNo) {
    insert(QStringLiteral("學籍資料"),
           {{QStringLiteral("身分證"), idno},
            {QStringLiteral("姓名"), name},
            {QStringLiteral("部別"), dept},
            {QStringLiteral("科"), subject},
            {QStringLiteral("年"), grade},
            {QStringLiteral("班"), cls.isEmpty() ? QVariant() : QVariant(cls)},
            {QStringLiteral("學號"), studentNo.isEmpty() ? QVariant() : QVariant(studentNo)}});
}

namespace {
// Waits at most 120 seconds and returns standard output only; a program that cannot be started
// gives an empty string.
QString runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
}  // namespace

QString pdfText(const QString& pdfPath) {
    return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
}

int pdfPageCount(const QString& pdfPath) {
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdfPath});
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    // A line "Pages:   12" gives 12; output without such a line gives 0.
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

void keepPdf(const QString& pdfPath, const char* folderVariable) {
    const QString dir = qEnvironmentVariable(folderVariable);
    if (dir.isEmpty())
        return;
    const QString target = QDir(dir).filePath(QFileInfo(pdfPath).fileName());
    // QFile::copy does not overwrite, so a copy left by an earlier run has to go first.
    QFile::remove(target);
    QFile::copy(pdfPath, target);
}

QStringList pdfBarcodes(const QString& pdfPath) {
    QTemporaryDir tmp;
    const QString prefix = tmp.filePath(QStringLiteral("page"));
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), pdfPath, prefix});
    QStringList out;
    QDir d(tmp.path());
    // pdftoppm pads the page numbers to equal width, so sorting by name is also page order:
    // page-02.png comes before page-10.png.
    const QStringList pages = d.entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    for (const QString& page : pages) {
        const QString text = runTool(QStringLiteral("zbarimg"), {QStringLiteral("-q"), d.filePath(page)});
        for (const QString& line : text.split('\n', Qt::SkipEmptyParts)) {
            // zbarimg prints the symbology before the data, as in "CODE-39:ABC", which becomes
            // "ABC". Only the first colon is cut at, so colons within the data remain.
            const int colon = line.indexOf(':');
            out << (colon >= 0 ? line.mid(colon + 1) : line);
        }
    }
    return out;
}

}  // namespace testing_support
