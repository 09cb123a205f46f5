/*
 * Turns a print kind into a plan of texts and SQL, then carries the plan out. planPrint looks the
 * kind up in the rules table, builds one condition for each ticked row or takes the handed code,
 * and frames them into the WHERE text and the statements to run. PrintReport writes a new deadline
 * if the plan has one and passes the rest to PrintNamedReport. That one goes through dialog,
 * banner, engine and follow-up in this order, so bills are marked only once the report has
 * printed.
 */
#include "printing/PrintReport.h"

#include "core/modComm.h"
#include "platform/db/Db.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/SqlText.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"

#include <QCoreApplication>
#include <QPrinter>

namespace printing {

namespace {

const QString kSlipStatus = QStringLiteral("繳費單列印中，請稍候．．．．");
const QString kPaperStatus = QStringLiteral("報名表列印中，請稍候．．．．");

// How a kind reads its list and frames its conditions.
enum class Reads { None, CodeFromText, CodeFromSubItem2, ClassColumns, ViewClassColumns, HandedCode };
// How the conditions become the WHERE text. Plain only sets them in parentheses, Amount also asks
// for summoney<>0, HandedAmount does the same for the handed code, and Single is the handed code's
// condition alone. None leaves the report without a WHERE text.
enum class Frame { None, Plain, Amount, HandedAmount, Single };
// Where the follow-up sets print='1': in 報檢資料 itself, through 00在校生繳費單用報檢資料, or nowhere.
enum class Marks { Nothing, Bills, InSchoolView };

// One row of the kind table. With report 0 or 1 reportName stays empty, because planPrint picks
// the name by the bill mode; only with 2 is reportName used.
struct KindRule {
    const char* kind;
    QString status;
    int report;  // 0 slip pair, 1 reissue pair, 2 the fixed name
    QString reportName;
    Reads reads;
    Frame frame;
    bool unpaidFilter;       // the report gets " and schoolcancelmoney=0" after the framed text
    bool notNullCancelCode;  // "VC": " and cancelcode is not null" after the amount
    Marks marks;
};

// A new kind needs only a row here, unless it needs a step of its own, as VPP does in planPrint.
// The codes must stay unique, since the lookup runs through the whole table and would keep the
// last match.
const QVector<KindRule>& rules() {
    static const QVector<KindRule> r = {
        {"V", kSlipStatus, 0, {}, Reads::CodeFromSubItem2, Frame::Amount, true, false, Marks::InSchoolView},
        {"VC", kSlipStatus, 0, {}, Reads::ClassColumns, Frame::Amount, true, true, Marks::InSchoolView},
        {"P", kSlipStatus, 0, {}, Reads::CodeFromText, Frame::Amount, true, false, Marks::Bills},
        {"PS", kSlipStatus, 0, {}, Reads::HandedCode, Frame::Single, true, false, Marks::Bills},
        {"G", kSlipStatus, 2, QStringLiteral("01團報繳費單"), Reads::CodeFromText, Frame::Amount, false, false,
         Marks::Bills},
        {"GS", kSlipStatus, 2, QStringLiteral("01團報繳費單"), Reads::HandedCode, Frame::HandedAmount, false, false,
         Marks::Bills},
        {"VPP", kSlipStatus, 1, {}, Reads::CodeFromSubItem2, Frame::Plain, false, false, Marks::Bills},
        {"SP", kSlipStatus, 2, QStringLiteral("00補繳差額繳費單"), Reads::HandedCode, Frame::Single, false, false,
         Marks::Nothing},
        {"SPP", kSlipStatus, 2, QStringLiteral("00補繳差額繳費單"), Reads::CodeFromText, Frame::Amount, false, false,
         Marks::Nothing},
        {"VPaper", kPaperStatus, 2, QStringLiteral("AA報名表"), Reads::CodeFromSubItem2, Frame::Plain, false, false,
         Marks::Nothing},
        {"VCPaper", kPaperStatus, 2, QStringLiteral("AA報名表"), Reads::ClassColumns, Frame::Plain, false, false,
         Marks::Nothing},
        {"VCL", QStringLiteral("班級報檢清單及繳費單簽收單列印中，請稍候．．．．"), 2,
         QStringLiteral("02班級繳費單簽收單"), Reads::None, Frame::None, false, false, Marks::Nothing},
        {"VCLPaper", QStringLiteral("班級報檢確認單列印中，請稍候．．．．"), 2, QStringLiteral("BB報名表確認單"),
         Reads::None, Frame::None, false, false, Marks::Nothing},
        {"VS", QStringLiteral("班級空白報名總表列印中，請稍候............"), 2, QStringLiteral("10報名用登錄表"),
         Reads::None, Frame::None, false, false, Marks::Nothing},
        {"VSC", QStringLiteral("班級報名調查表列印中，請稍候............"), 2, QStringLiteral("10報名調查表"),
         Reads::None, Frame::None, false, false, Marks::Nothing},
        {"VCP", QStringLiteral("班級繳費情形清單列印中，請稍候．．．．"), 2, QStringLiteral("03班級繳費情形清單"),
         Reads::ViewClassColumns, Frame::Amount, false, false, Marks::Nothing},
        {"VCPP", QStringLiteral("班級報檢清單列印中，請稍候．．．．"), 2, QStringLiteral("02班級報檢清單"),
         Reads::ViewClassColumns, Frame::Amount, false, false, Marks::Nothing},
    };
    return r;
}

QString codeCondition(const QString& code) { return QStringLiteral("cancelcode=") + db::quoteText(code); }

// An empty class drops the class condition, so the row then stands for the whole grade. For
// department D, subject S, grade 2 and no class the text is (部別=D and 科=S and 年=2 ), quoting left
// out. The parentheses keep the ANDs of one row together when rows are joined with or.
QString classCondition(const QString& dept, const QString& subject, const QString& grade, const QString& cls) {
    QString c = QStringLiteral("(部別=") + db::quoteText(dept) + QStringLiteral(" and 科=") + db::quoteText(subject) +
                QStringLiteral(" and 年=") + db::quoteText(grade) + QStringLiteral(" ");
    if (!cls.isEmpty())
        c += QStringLiteral("and 班=") + db::quoteText(cls) + QStringLiteral(" ");
    return c + QStringLiteral(")");
}

// Starts with the parenthesis that closes the one opened in planPrint, so it fits only after "("
// and the conditions. Closing before the and makes the amount condition hold for every joined row,
// not just the last.
const QString kAmount = QStringLiteral(") and summoney<>0  ");

}  // namespace

QString cancelledText() { return QStringLiteral("您巳取消列印!"); }

QString missingReportText(const QString& reportName) {
    return QStringLiteral("找不到報表「%1」，無法列印！").arg(reportName);
}

QString printFailedText(const QString& reportName, const QString& reason) {
    return QStringLiteral("報表「%1」列印失敗，未列印任何資料！\n%2").arg(reportName, reason);
}

// Example: kind P with the codes 11 and 12 ticked joins them to cancelcode=11 or cancelcode=12,
// quoting left out. Frame::Amount makes this (cancelcode=11 or cancelcode=12) and summoney<>0,
// which the follow-up uses as it is, while the report's where also gets and schoolcancelmoney=0.
std::optional<PrintPlan> planPrint(const QString& kind, const CheckList& list, const QString& code,
                                   const QString& newDeadline, const QString& department, const QString& billMode) {
    const KindRule* rule = nullptr;
    for (const KindRule& r : rules())
        if (kind == QLatin1String(r.kind))
            rule = &r;
    if (!rule)
        return std::nullopt;

    PrintPlan plan;
    plan.statusText = rule->status;
    const bool twoPart = billMode == QLatin1String("0");
    switch (rule->report) {
    case 0: plan.reportName = twoPart ? QStringLiteral("00個報繳費單") : QStringLiteral("00個報繳費單含回執聯"); break;
    case 1: plan.reportName = twoPart ? QStringLiteral("00補繳繳費單") : QStringLiteral("00補繳繳費單含回執聯"); break;
    default: plan.reportName = rule->reportName; break;
    }

    QStringList conditions;
    for (const ListRow& row : list) {
        if (!row.checked)
            continue;
        switch (rule->reads) {
        case Reads::CodeFromText: conditions << codeCondition(row.column(0)); break;
        case Reads::CodeFromSubItem2: conditions << codeCondition(row.column(2)); break;
        case Reads::ClassColumns:
            conditions << classCondition(row.column(0), row.column(1), row.column(2), row.column(3));
            break;
        case Reads::ViewClassColumns:
            // These lists have no department column, so the subject, grade and class sit one
            // column further left than for ClassColumns.
            conditions << classCondition(department, row.column(0), row.column(1), row.column(2));
            break;
        case Reads::None:
        case Reads::HandedCode: break;
        }
    }
    // Without this check an empty selection would give the frame nothing to hold and leave broken
    // SQL. Kinds that read no rows or use the handed code pass with an empty list.
    const bool readsList = rule->reads != Reads::None && rule->reads != Reads::HandedCode;
    if (readsList && conditions.isEmpty())
        return std::nullopt;  // nothing ticked: nothing to print
    const QString joined = conditions.join(QStringLiteral(" or "));

    QString framed;
    switch (rule->frame) {
    case Frame::None: break;
    case Frame::Plain: framed = QStringLiteral("(") + joined + QStringLiteral(")"); break;
    case Frame::Amount:
        framed = QStringLiteral("(") + joined + kAmount;
        if (rule->notNullCancelCode)
            framed += QStringLiteral(" and cancelcode is not null");
        break;
    case Frame::HandedAmount: framed = QStringLiteral("(") + codeCondition(code) + kAmount; break;
    case Frame::Single: framed = codeCondition(code); break;
    }
    // A kind with Frame::None leaves where unset rather than empty.
    if (rule->frame != Frame::None)
        plan.where = rule->unpaidFilter ? framed + QStringLiteral(" and schoolcancelmoney=0") : framed;

    switch (rule->marks) {
    case Marks::Nothing: break;
    case Marks::Bills: plan.followUp = QStringLiteral("Update 報檢資料 set print='1' where ") + framed; break;
    case Marks::InSchoolView:
        plan.followUp = QStringLiteral("Update ") + db::quoteName(QStringLiteral("00在校生繳費單用報檢資料")) +
                        QStringLiteral(" set print='1' where ") + framed;
        break;
    }
    // joined cannot be empty here: VPP reads ticked rows, and a list without any has already
    // returned. It needs no parentheses, as nothing follows it in the statement.
    if (kind == QLatin1String("VPP"))
        plan.deadlineUpdate = QStringLiteral("Update 報檢資料 set payenddate=") + db::quoteText(newDeadline) +
                              QStringLiteral(" where ") + joined;
    return plan;
}

PrintOutcome PrintReport(db::Connection& conn, PrintBanner* banner, const CheckList& list, const QString& kind,
                         const QString& code, const QString& newDeadline, const QString& department) {
    const std::optional<PrintPlan> plan =
        planPrint(kind, list, code, newDeadline, department, core::settings().BillMode);
    if (!plan)
        return PrintOutcome::NothingToPrint;
    if (plan->deadlineUpdate)
        conn.execute(report::balanceStatementWhere(*plan->deadlineUpdate));
    return PrintNamedReport(conn, banner, plan->statusText, plan->reportName, plan->where, plan->followUp);
}

PrintOutcome PrintNamedReport(db::Connection& conn, PrintBanner* banner, const QString& statusText,
                              const QString& reportName, const std::optional<QString>& where,
                              const std::optional<QString>& followUp) {
    // Lets pending window events, such as repaints, be handled before the dialog takes over.
    QCoreApplication::processEvents();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(reportName);
    if (!ui::prompter().choosePrinter(printer)) {
        ui::prompter().message(cancelledText());
        return PrintOutcome::Cancelled;
    }

    // The destructor hides the banner on each way out below, the early returns and exceptions
    // included. The message boxes further down therefore appear while the banner is still shown.
    struct BannerShown {
        PrintBanner* b;
        ~BannerShown() {
            if (b)
                b->hideBanner();
        }
    } shown{banner};
    if (banner)
        banner->showBanner(statusText);

    report::ReportEngine engine;
    try {
        // The engine opens the database by its path, apart from conn, which serves only the
        // follow-up. Each return below closes the engine first.
        engine.open(core::settings().DataBasePath);
        if (!engine.hasReport(reportName)) {
            engine.close();
            ui::prompter().message(missingReportText(reportName), ui::ErrorTitle, ui::Icon::Critical);
            return PrintOutcome::Failed;
        }
        engine.print(reportName, where, printer);
    } catch (const report::ReportError& e) {
        engine.close();
        ui::prompter().message(printFailedText(reportName, e.message()), ui::ErrorTitle, ui::Icon::Critical);
        return PrintOutcome::Failed;
    }

    if (followUp) {
        // The paper is already out at this point, so a failed marking is told to the operator but
        // the outcome stays Printed. The bills then keep their earlier print value.
        try {
            conn.execute(report::balanceStatementWhere(*followUp));
        } catch (const db::DbError& e) {
            engine.close();
            ui::prompter().message(QStringLiteral("報表已列印，但無法將繳費單註記為已列印！\n%1").arg(e.message()),
                                   ui::ErrorTitle, ui::Icon::Critical);
            return PrintOutcome::Printed;
        }
    }
    engine.close();
    return PrintOutcome::Printed;
}

}  // namespace printing
