#pragma once
// The print dispatcher: what each print kind prints, how it selects the bills from the ticked
// rows of a list, and which bills it marks printed afterwards; and the printing sequence that
// every report button of the program shares (printer dialog, banner, report engine, follow-up).
// The panels' side (lists read from their views, the window's banner) is PanelPrint.h.

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace db {
class Connection;
}

namespace printing {

// One row of a list with check boxes: the row text is columns[0], sub-item i is columns[i].
struct ListRow {
    bool checked = false;
    QStringList columns;
    QString column(int i) const { return i < columns.size() ? columns.at(i) : QString(); }
};
using CheckList = QVector<ListRow>;

// The status banner of a window (picPrint with its label lblPrint), shown while a report prints.
class PrintBanner {
public:
    virtual ~PrintBanner() = default;
    // Shows the text and brings the banner in front of the window's panels.
    virtual void showBanner(const QString& text) = 0;
    virtual void hideBanner() = 0;
};

// What one print kind does with its arguments: built without touching the database or a window.
struct PrintPlan {
    QString statusText;
    QString reportName;
    std::optional<QString> where;           // the report's WHERE text; none prints the whole source
    std::optional<QString> followUp;        // the marking statement, run once the report has printed
    std::optional<QString> deadlineUpdate;  // "VPP": the new deadline, written before the dialog
};

// The plan of a kind. list: the caller's list (only read by the kinds that read ticked rows);
// code: the handed cancel code ("PS", "SP", "GS"); newDeadline: yyymmdd ("VPP"); department:
// the department of the class rows of "VCP" and "VCPP" (the text of cmbViewVunro); billMode:
// the slip style ("0" two-part, anything else three-part). An unknown kind gives nothing.
std::optional<PrintPlan> planPrint(const QString& kind, const CheckList& list, const QString& code,
                                   const QString& newDeadline, const QString& department, const QString& billMode);

enum class PrintOutcome {
    Printed,         // the report printed (and the follow-up ran)
    Cancelled,       // the operator cancelled the printer dialog: nothing printed or written
    Failed,          // the engine failed or the report is missing: the operator was told; nothing marked
    NothingToPrint,  // an unknown kind, or a list kind with no ticked row: nothing happened
};

// Prints what the kind asks for, on the banner (nullptr: none), with BillMode read now; the
// deadline and the marking statements run on conn. Raises db::DbError when the "VPP" deadline
// statement fails (before the printer dialog); every later failure is told to the operator in
// a message box and ends in Failed.
PrintOutcome PrintReport(db::Connection& conn, PrintBanner* banner, const CheckList& list, const QString& kind,
                         const QString& code = {}, const QString& newDeadline = {}, const QString& department = {});

// The shared printing sequence: the printer dialog (a cancel says "您巳取消列印!"), the banner
// with the status text, the report engine on DataBasePath, the named report with the WHERE
// text, the follow-up statement on conn, the engine closed, the banner hidden.
// A missing report or a failing engine is told in a message box and the follow-up does not run.
// banner may be nullptr (no banner).
PrintOutcome PrintNamedReport(db::Connection& conn, PrintBanner* banner, const QString& statusText,
                              const QString& reportName, const std::optional<QString>& where = std::nullopt,
                              const std::optional<QString>& followUp = std::nullopt);

// The texts the sequence shows.
QString cancelledText();  // "您巳取消列印!"
QString missingReportText(const QString& reportName);
QString printFailedText(const QString& reportName, const QString& reason);

}  // namespace printing
