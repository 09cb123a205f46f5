/*
 * Opens a workbook by running the reader program as a limited child process, then answers cell
 * queries from memory. The constructor sends the path through runReader and the returned bytes
 * through parseReply, and keeps the result in contents_; the file is not read again. selectSheet
 * has to succeed before cell() may be used, and it is also where a sheet's own read error comes
 * out. Cell holds one value with its kind and converts it to text or QVariant. The limits and the
 * reader path are shared by the whole process and are consulted when a workbook opens.
 */
#include "platform/workbook/Workbook.h"

#include "platform/workbook/ReaderReply.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cmath>
#include <sys/resource.h>

namespace workbook {

WorkbookError::WorkbookError(const QString& message) : platform::Error(message) {}

Cell Cell::text(const QString& t) {
    Cell c;
    c.kind_ = Kind::Text;
    c.text_ = t;
    return c;
}

Cell Cell::number(double d) {
    Cell c;
    c.kind_ = Kind::Number;
    c.number_ = d;
    return c;
}

Cell Cell::date(const QDate& d) {
    Cell c;
    c.kind_ = Kind::Date;
    // Midnight is a filler; kind_ tells toText and toVariant to use the date part alone.
    c.dateTime_ = QDateTime(d, QTime(0, 0));
    return c;
}

Cell Cell::dateTime(const QDateTime& dt) {
    Cell c;
    c.kind_ = Kind::DateTime;
    c.dateTime_ = dt;
    return c;
}

Cell Cell::time(const QTime& t) {
    Cell c;
    c.kind_ = Kind::Time;
    // QDateTime needs a date to be valid, so times share this fixed one, and equal times compare
    // equal. toDateTime() does expose it.
    c.dateTime_ = QDateTime(QDate(1899, 12, 30), t);
    return c;
}

QString numberText(double d) {
    if (std::isnan(d) || std::isinf(d))
        return QString::number(d);
    // Whole numbers as digits: a postal code or an ID typed as a number keeps its digits.
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    // Fifteen digits hide binary rounding, so 0.1 + 0.2 gives "0.3". Whole numbers from 1e15 up
    // also get here and come out in exponent form, as "1e+15".
    QString s = QString::number(d, 'g', 15);
    return s;
}

QString Cell::toText() const {
    switch (kind_) {
    case Kind::Empty: return QString();
    case Kind::Text: return text_;
    case Kind::Number: return numberText(number_);
    case Kind::Date: return dateTime_.date().toString(QStringLiteral("yyyy/MM/dd"));
    case Kind::DateTime: return dateTime_.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    case Kind::Time: return dateTime_.time().toString(QStringLiteral("HH:mm:ss"));
    }
    return QString();
}

QVariant Cell::toVariant() const {
    switch (kind_) {
    case Kind::Empty: return QVariant();
    case Kind::Text: return text_;
    case Kind::Number: return number_;
    case Kind::Date: return dateTime_.date();
    case Kind::DateTime: return dateTime_;
    case Kind::Time: return dateTime_.time();
    }
    return QVariant();
}

// Fields that a kind does not use keep their defaults, so comparing them all amounts to comparing
// kind and value. The kind keeps an empty cell apart from the number 0. A NaN cell is not equal
// even to itself.
bool Cell::operator==(const Cell& o) const {
    return kind_ == o.kind_ && text_ == o.text_ && number_ == o.number_ && dateTime_ == o.dateTime_;
}

namespace {

// Settings for the whole process, with no lock around them: change them before a Workbook opens,
// not while one is opening in another thread.
ReaderLimits limits;
QString program;

QString cannotRead(const QString& shown, const QString& why) {
    return QStringLiteral("無法讀取活頁簿「%1」：%2").arg(shown, why);
}

// Runs the reader with args and returns its reply; a reader that cannot start, crashes, ends
// with an error, passes a limit or hands back too much raises WorkbookError.
QByteArray runReader(const QStringList& args, const QString& shown) {
    const QString reader = readerProgram();
    if (!QFileInfo(reader).isExecutable())
        throw WorkbookError(QStringLiteral("找不到活頁簿讀取程式「%1」，無法讀取活頁簿").arg(reader));
    // One copy serves the whole run, so a later setReaderLimits affects just the next read.
    const ReaderLimits l = limits;
    QProcess child;
    child.setProgram(reader);
    child.setArguments(args);
    child.setStandardInputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    const rlim_t memory = rlim_t(l.memoryBytes);
    // The CPU limit backs up the wall clock below: 60000 ms gives 61 seconds, and the hard limit
    // is one second more. It is rounded up so that a timeout under a second does not become 0.
    const rlim_t seconds = rlim_t(l.timeoutMs / 1000 + 1);
    // Has to be set before start(). The numbers are worked out beforehand and captured by value,
    // which leaves nothing but the system calls for the child.
    child.setChildProcessModifier([memory, seconds] {
        // Runs in the child between fork and exec: system calls only.
        const rlimit m{memory, memory};
        ::setrlimit(RLIMIT_AS, &m);
        const rlimit cpu{seconds, seconds + 1};
        ::setrlimit(RLIMIT_CPU, &cpu);
        const rlimit core{0, 0};  // no core file of a roster's names
        ::setrlimit(RLIMIT_CORE, &core);
    });
    child.start();
    if (!child.waitForStarted(10000))
        throw WorkbookError(QStringLiteral("無法啟動活頁簿讀取程式「%1」，無法讀取活頁簿").arg(reader));

    QElapsedTimer clock;
    clock.start();
    QByteArray reply;
    // Kills the child, gives it up to 5 seconds to end, and throws, so code after a call to stop()
    // does not run.
    auto stop = [&child](const QString& text) {
        child.kill();
        child.waitForFinished(5000);
        throw WorkbookError(text);
    };
    while (child.state() != QProcess::NotRunning) {
        const qint64 left = l.timeoutMs - clock.elapsed();
        if (left <= 0)
            stop(cannotRead(shown, QStringLiteral("讀取時間超過 %1 秒，檔案可能已損毀").arg(l.timeoutMs / 1000.0)));
        // Waiting here also moves the child's output without an event loop. The wait is at most
        // 200 ms, and shorter near the deadline, so the time limit is checked again soon even when
        // the child stays silent.
        child.waitForReadyRead(int(std::min<qint64>(left, 200)));
        reply += child.readAllStandardOutput();
        if (reply.size() > l.replyBytes)
            stop(cannotRead(shown, QStringLiteral("工作表的資料量超過上限，檔案可能已損毀")));
    }
    // Picks up output that arrived between the last read and the child's end. The size is checked
    // again for it, with a plain throw because no child is left to kill.
    reply += child.readAllStandardOutput();
    if (reply.size() > l.replyBytes)
        throw WorkbookError(cannotRead(shown, QStringLiteral("工作表的資料量超過上限，檔案可能已損毀")));
    // A crash or error code discards the reply even if bytes arrived. Failures the reader can
    // report itself, such as a password, come with exit code 0 and go on to parseReply.
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        throw WorkbookError(cannotRead(shown, QStringLiteral("檔案已損毀或格式不符，讀取時發生錯誤")));
    return reply;
}

}  // namespace

ReaderLimits readerLimits() { return limits; }
void setReaderLimits(const ReaderLimits& l) { limits = l; }

// Neither a path that was set nor the build path is checked here; runReader tests whether the
// result can be executed.
QString readerProgram() {
    if (!program.isEmpty())
        return program;
    const QString name = QStringLiteral("skilltest-xlsread");
    // applicationDirPath() needs an application object, so without one the search goes straight to
    // the build path.
    if (QCoreApplication::instance()) {
        const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
        if (QFileInfo(beside).isExecutable())
            return beside;
    }
    return QStringLiteral(WORKBOOK_READER_BUILD_PATH);
}

void setReaderProgram(const QString& path) { program = path; }

Workbook::Workbook(const QString& path) : path_(path) {
    // A path without a file name part, such as one ending in a slash, is shown whole.
    shown_ = QFileInfo(path).fileName().isEmpty() ? path : QFileInfo(path).fileName();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        throw WorkbookError(QStringLiteral("找不到檔案「%1」").arg(path));
    // shown_ must already be set, since both calls use it in their messages. If either throws, no
    // Workbook comes into being.
    contents_ = std::make_unique<WorkbookReply>(parseReply(runReader({path}, shown_), shown_));
    sheets_ = contents_->names;
}

// Defined here because the header just declares WorkbookReply, and unique_ptr needs the complete
// type to delete it.
Workbook::~Workbook() = default;

void Workbook::selectSheet(const QString& name) {
    // The match is exact, including case, and the first of several equal names wins.
    const int i = int(sheets_.indexOf(name));
    if (i < 0)
        throw WorkbookError(QStringLiteral("活頁簿中沒有名為「%1」的工作表").arg(name));
    selectSheet(i + 1);
}

void Workbook::selectSheet(int index) {
    if (index < 1 || index > sheets_.size())
        throw WorkbookError(QStringLiteral("活頁簿中沒有第 %1 個工作表").arg(index));
    // The checks come before the assignments, so a failed selection leaves the former sheet
    // current.
    const SheetReply& sheet = contents_->sheets.at(index - 1);
    if (!sheet.error.isEmpty())
        throw WorkbookError(sheet.error);
    current_ = index - 1;
    rows_ = sheet.cells.rows;
    columns_ = sheet.cells.columns;
}

QString Workbook::currentSheet() const { return current_ >= 0 ? sheets_.at(current_) : QString(); }

void Workbook::requireSheet() const {
    if (current_ < 0)
        throw WorkbookError(QStringLiteral("尚未選擇工作表"));
}

Cell Workbook::cell(int row, int column) const {
    requireSheet();
    // Positions below 1 are the caller's mistake and raise, while positions past the used range
    // give an empty cell from at().
    if (row < 1 || column < 1)
        throw WorkbookError(QStringLiteral("儲存格位置 (%1, %2) 不正確").arg(row).arg(column));
    return contents_->sheets.at(current_).cells.at(row, column);
}

}  // namespace workbook
