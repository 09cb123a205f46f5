// The print dispatcher: the WHERE text and marking statement of every print kind, the slip
// style choosing the report, the printer dialog's cancel, failures that mark nothing, and the
// slips themselves printed to PDF and read back.

#include "core/modcomm/PayCodes.h"
#include "printing/PrintReport.h"
#include "printing/RecordingBanner.h"
#include "support/DataFileTest.h"

#include <QDir>
#include <QFile>

using printing::CheckList;
using printing::ListRow;
using printing::PrintOutcome;
using testing_support::pdfBarcodes;
using testing_support::pdfPageCount;
using testing_support::pdfText;
using testing_support::RecordingBanner;

namespace {

// Checks the print dispatcher in two stages. The plan tests turn a print kind, the ticked rows and
// the settings into a report name, a WHERE text and the update statements, and compare these as
// exact text without printing. The fixture tests then print real bills to PDF, read text and
// barcodes back, and look at the table afterwards. The order they pin is: new deadline, printer
// dialog, banner and report, and the marking last, so a cancel or a failure leaves the bills
// unmarked.
ListRow row(bool checked, QStringList columns) { return ListRow{checked, std::move(columns)}; }

// The name starts with digits, so SQL accepts it only as a quoted identifier. The kinds V and VC
// mark their bills through it, the other marking kinds through the table 報檢資料.
const QString kView = QStringLiteral("\"00在校生繳費單用報檢資料\"");

// One row of the plan table: the arguments of planPrint() come first, the expected plan from
// status on. An empty optional at the end means that the plan must have no such text, which is
// different from an empty string.
struct KindCase {
    const char* label;
    QString kind;
    CheckList list;
    QString code;
    QString deadline;
    QString department;
    QString status;
    QString report;
    std::optional<QString> where;
    std::optional<QString> followUp;
    std::optional<QString> deadlineUpdate;
};

// Builds the table from shared pieces of SQL. The comparison is exact, so spaces count, including
// the two at the end of the amount condition.
std::vector<KindCase> kindCases() {
    const QString slip = QStringLiteral("繳費單列印中，請稍候．．．．");
    const QString c1 = QStringLiteral("cancelcode='1000101226'");
    const QString c2 = QStringLiteral("cancelcode='1000201226'");
    // Begins with the closing bracket of the group that the codes or classes open, so that the
    // amount condition applies to the whole OR chain and not just its last term.
    const QString amount = QStringLiteral(") and summoney<>0  ");
    // Added to the WHERE text of the slips but not to the marking statement. A ticked bill that is
    // already paid is therefore left off the slips and still marked.
    const QString unpaid = QStringLiteral(" and schoolcancelmoney=0");
    // The per-person lists hold the cancel code in sub-item 2, the search lists in the row text.
    const CheckList people = {row(true, {"S01", "王小明", "1000101226", "1360"}),
                              row(false, {"S02", "李小華", "1000301226", "1360"}),
                              row(true, {"S03", "陳大同", "1000201226", "1360"})};
    const CheckList codes = {row(true, {"1000101226", "A123456789"}), row(false, {"1000301226", "B123456789"}),
                             row(true, {"1000201226", "C123456789"})};
    // Class rows: department, subject, grade, class; the second has no class; the third an apostrophe.
    const CheckList classes = {row(true, {"日校", "電機科", "三年級", "甲班", "12"}),
                               row(true, {"日校", "資訊科", "一年級", "", "3"}),
                               row(false, {"夜校", "汽車科", "二年級", "乙班", "5"})};
    // The second class row has an empty 班, and its condition ends at the grade: it takes the whole
    // grade. A test for 班='' would be a different query.
    const QString classWhere = QStringLiteral(
        "(部別='日校' and 科='電機科' and 年='三年級' and 班='甲班' ) or (部別='日校' and 科='資訊科' and 年='一年級' )");
    // These rows have no department column; it comes from the separate department argument, here
    // 夜校.
    const CheckList viewClasses = {row(true, {"電機科", "三年級", "甲班"}), row(true, {"O'Brien科", "一年級", ""})};
    // The apostrophe in O'Brien科 is doubled inside the SQL literal. Left single, it would end the
    // text early and break the statement.
    const QString viewWhere =
        QStringLiteral(
            "((部別='夜校' and 科='電機科' and 年='三年級' and 班='甲班' ) or (部別='夜校' and 科='O''Brien科' and 年='一年級' )") +
        amount;
    // The bracket is left open on purpose and closed by the amount piece, giving (c1 or c2) and
    // summoney<>0.
    const QString twoCodes = QStringLiteral("(") + c1 + QStringLiteral(" or ") + c2;

    // VPP stands apart: its WHERE text has neither the amount nor the unpaid condition, and it is
    // the one kind with a deadline update. SP and SPP print without marking, and the kinds from
    // VCL to VSC have no WHERE text at all.
    return {
        {"V two checked rows",
         "V",
         people,
         {},
         {},
         {},
         slip,
         "00個報繳費單",
         twoCodes + amount + unpaid,
         QStringLiteral("Update ") + kView + QStringLiteral(" set print='1' where ") + twoCodes + amount,
         std::nullopt},
        {"VC a class without 班",
         "VC",
         classes,
         {},
         {},
         {},
         slip,
         "00個報繳費單",
         QStringLiteral("(") + classWhere + amount + QStringLiteral(" and cancelcode is not null") + unpaid,
         QStringLiteral("Update ") + kView + QStringLiteral(" set print='1' where (") + classWhere + amount +
             QStringLiteral(" and cancelcode is not null"),
         std::nullopt},
        {"P",
         "P",
         codes,
         {},
         {},
         {},
         slip,
         "00個報繳費單",
         twoCodes + amount + unpaid,
         QStringLiteral("Update 報檢資料 set print='1' where ") + twoCodes + amount,
         std::nullopt},
        {"PS the handed code with an apostrophe",
         "PS",
         {},
         QStringLiteral("10001'1226"),
         {},
         {},
         slip,
         "00個報繳費單",
         QStringLiteral("cancelcode='10001''1226'") + unpaid,
         QStringLiteral("Update 報檢資料 set print='1' where cancelcode='10001''1226'"),
         std::nullopt},
        {"G",
         "G",
         codes,
         {},
         {},
         {},
         slip,
         "01團報繳費單",
         twoCodes + amount,
         QStringLiteral("Update 報檢資料 set print='1' where ") + twoCodes + amount,
         std::nullopt},
        {"GS ignores the list",
         "GS",
         codes,
         QStringLiteral("1000901226"),
         {},
         {},
         slip,
         "01團報繳費單",
         QStringLiteral("(cancelcode='1000901226'") + amount,
         QStringLiteral("Update 報檢資料 set print='1' where (cancelcode='1000901226'") + amount,
         std::nullopt},
        {"VPP",
         "VPP",
         people,
         {},
         QStringLiteral("1160131"),
         {},
         slip,
         "00補繳繳費單",
         QStringLiteral("(") + c1 + QStringLiteral(" or ") + c2 + QStringLiteral(")"),
         QStringLiteral("Update 報檢資料 set print='1' where (") + c1 + QStringLiteral(" or ") + c2 +
             QStringLiteral(")"),
         QStringLiteral("Update 報檢資料 set payenddate='1160131' where ") + c1 + QStringLiteral(" or ") + c2},
        {"SP",
         "SP",
         {},
         QStringLiteral("S000101226"),
         {},
         {},
         slip,
         "00補繳差額繳費單",
         QStringLiteral("cancelcode='S000101226'"),
         std::nullopt,
         std::nullopt},
        {"SPP", "SPP", codes, {}, {}, {}, slip, "00補繳差額繳費單", twoCodes + amount, std::nullopt, std::nullopt},
        {"VPaper",
         "VPaper",
         people,
         {},
         {},
         {},
         QStringLiteral("報名表列印中，請稍候．．．．"),
         "AA報名表",
         QStringLiteral("(") + c1 + QStringLiteral(" or ") + c2 + QStringLiteral(")"),
         std::nullopt,
         std::nullopt},
        {"VCPaper one class",
         "VCPaper",
         {classes[0]},
         {},
         {},
         {},
         QStringLiteral("報名表列印中，請稍候．．．．"),
         "AA報名表",
         QStringLiteral("((部別='日校' and 科='電機科' and 年='三年級' and 班='甲班' ))"),
         std::nullopt,
         std::nullopt},
        {"VCL",
         "VCL",
         people,
         {},
         {},
         {},
         QStringLiteral("班級報檢清單及繳費單簽收單列印中，請稍候．．．．"),
         "02班級繳費單簽收單",
         std::nullopt,
         std::nullopt,
         std::nullopt},
        {"VCLPaper",
         "VCLPaper",
         {},
         {},
         {},
         {},
         QStringLiteral("班級報檢確認單列印中，請稍候．．．．"),
         "BB報名表確認單",
         std::nullopt,
         std::nullopt,
         std::nullopt},
        {"VS",
         "VS",
         {},
         {},
         {},
         {},
         QStringLiteral("班級空白報名總表列印中，請稍候............"),
         "10報名用登錄表",
         std::nullopt,
         std::nullopt,
         std::nullopt},
        {"VSC",
         "VSC",
         {},
         {},
         {},
         {},
         QStringLiteral("班級報名調查表列印中，請稍候............"),
         "10報名調查表",
         std::nullopt,
         std::nullopt,
         std::nullopt},
        {"VCP department from the combo, an apostrophe",
         "VCP",
         viewClasses,
         {},
         {},
         QStringLiteral("夜校"),
         QStringLiteral("班級繳費情形清單列印中，請稍候．．．．"),
         "03班級繳費情形清單",
         viewWhere,
         std::nullopt,
         std::nullopt},
        {"VCPP",
         "VCPP",
         viewClasses,
         {},
         {},
         QStringLiteral("夜校"),
         QStringLiteral("班級報檢清單列印中，請稍候．．．．"),
         "02班級報檢清單",
         viewWhere,
         std::nullopt,
         std::nullopt},
    };
}

TEST(PrintPlan, EveryKindBuildsItsWhereTextAndFollowUp) {
    const auto cases = kindCases();
    QStringList kinds;
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.label);
        kinds << c.kind;
        // Bill mode 0 is used throughout; the reports of mode 1 have a test of their own.
        const auto plan = printing::planPrint(c.kind, c.list, c.code, c.deadline, c.department, QStringLiteral("0"));
        // Stops the test on an empty plan, since the lines below dereference it.
        ASSERT_TRUE(plan.has_value());
        EXPECT_EQ(plan->statusText, c.status);
        EXPECT_EQ(plan->reportName, QString::fromUtf8(c.report.toUtf8()));
        EXPECT_EQ(plan->where, c.where);
        EXPECT_EQ(plan->followUp, c.followUp);
        EXPECT_EQ(plan->deadlineUpdate, c.deadlineUpdate);
    }
    kinds.removeDuplicates();
    // Counts distinct kinds, so a kind dropped from the table is noticed. A new kind in the table
    // means raising this number.
    EXPECT_EQ(kinds.size(), 17);
}

TEST(PrintPlan, NothingTickedOrAnUnknownKindPlansNothing) {
    const CheckList none = {row(false, {"S01", "王小明", "1000101226"})};
    // These are the kinds that build their WHERE text from ticked rows. With no tick there would
    // be no condition, so no plan is made and nothing can be printed or marked by mistake.
    for (const char* kind : {"V", "VC", "P", "G", "VPP", "SPP", "VPaper", "VCPaper", "VCP", "VCPP"})
        EXPECT_FALSE(printing::planPrint(QString::fromUtf8(kind), none, {}, {}, {}, QStringLiteral("0")).has_value())
            << kind;
    EXPECT_FALSE(printing::planPrint(QStringLiteral("X"), {}, {}, {}, {}, QStringLiteral("0")).has_value());
    // The kinds that read no list print without one.
    EXPECT_TRUE(printing::planPrint(QStringLiteral("PS"), {}, QStringLiteral("1"), {}, {}, QStringLiteral("0")));
}

TEST(PrintPlan, BillModeChoosesTheReportPair) {
    // The code stands in column 0 and in column 2, because P and G read the first and V and VPP
    // the third; one row thus serves every kind tested here.
    const CheckList list = {row(true, {"1000101226", "", "1000101226"})};
    struct Case {
        const char* kind;
        const char* mode;
        const char* report;
    };
    // Mode 1 switches P, PS, V and VPP to the report with 含回執聯 in its name. G and SP have one
    // report and keep it in either mode.
    const Case cases[] = {
        {"P", "0", "00個報繳費單"},         {"P", "1", "00個報繳費單含回執聯"}, {"PS", "1", "00個報繳費單含回執聯"},
        {"V", "1", "00個報繳費單含回執聯"}, {"VPP", "0", "00補繳繳費單"},       {"VPP", "1", "00補繳繳費單含回執聯"},
        {"G", "0", "01團報繳費單"},         {"G", "1", "01團報繳費單"},         {"SP", "1", "00補繳差額繳費單"},
    };
    for (const Case& c : cases) {
        const auto plan = printing::planPrint(QString::fromUtf8(c.kind), list, QStringLiteral("1000101226"),
                                              QStringLiteral("1160131"), {}, QString::fromUtf8(c.mode));
        ASSERT_TRUE(plan) << c.kind;
        EXPECT_EQ(plan->reportName, QString::fromUtf8(c.report)) << c.kind << " mode " << c.mode;
    }
}

// ---- printing through the engine -----------------------------------------------------------

class PrintReportTest : public testing_support::DataFileTest {
protected:
    // Keeps what the bill was built with, so that the PDF and the table can be compared with it
    // after printing.
    struct Bill {
        QString cancelcode, name, idno;
        qint64 amount;
        core::PayCodes codes;
    };

    // A bill made as the registration makes it (codes from the shared procedures).
    Bill addBill(const QString& idno, const QString& name, qint64 amount, const QString& kind = QStringLiteral("V"),
                 const QVariantMap& extra = {}) {
        const QString id = core::GetNewID(core::DBConn());
        const QString cc = core::MakeCancelCode(id);
        const core::PayCodes codes =
            core::SetPayCodes(cc, QString::number(amount), core::settings().PersonPayEnd, kind);
        QVariantMap r = core::SetBillHeader(kind);
        codes.writeInto(r);
        r[QStringLiteral("id")] = id;
        r[QStringLiteral("cancelcode")] = cc;
        r[QStringLiteral("idno")] = idno;
        r[QStringLiteral("name")] = name;
        // Only a bill of kind V has 50 taken off: 1360 gives a MONEY of 1310, while a G bill of
        // 45000 keeps 45000.
        r[QStringLiteral("MONEY")] = kind == QLatin1String("V") ? amount - 50 : amount;
        r[QStringLiteral("SUMMONEY")] = amount;
        // Applied last, so a test can override a field set above as well as add one, such as a
        // paid amount.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            r[it.key()] = it.value();
        core::addBillRow(core::DBConn(), r);
        return {cc, name, idno, amount, codes};
    }

    QString printed(const QString& cc) {
        return core::DBConn().scalar(QStringLiteral("SELECT print FROM 報檢資料 WHERE cancelcode=?"), {cc}).toString();
    }
    QString deadline(const QString& cc) {
        return core::DBConn()
            .scalar(QStringLiteral("SELECT payenddate FROM 報檢資料 WHERE cancelcode=?"), {cc})
            .toString();
    }

    RecordingBanner banner;
};

TEST_F(PrintReportTest, AnIndividualSlipPrintsWithItsCodesAndBarcodes) {
    addStudent(QStringLiteral("A123456789"), QStringLiteral("王小明"));
    const Bill b = addBill(QStringLiteral("A123456789"), QStringLiteral("王小明"), 1360, QStringLiteral("V"),
                           {{QStringLiteral("prf"), QStringLiteral("01700")},
                            {QStringLiteral("prfname"), QStringLiteral("汽車修護")}});
    const QString pdf = path(QStringLiteral("slip.pdf"));
    prompts.answerPrinter(pdf);
    // PS prints the one bill whose code is handed in, so the list stays empty.
    EXPECT_EQ(printing::PrintReport(core::DBConn(), &banner, CheckList{}, QStringLiteral("PS"), b.cancelcode),
              PrintOutcome::Printed);
    // Runs only when the variable is set. QFile::copy() does not overwrite, so a PDF kept from an
    // earlier run stays as it was.
    if (qEnvironmentVariableIsSet("PRINTING_PDF_DIR"))
        QFile::copy(pdf, QDir(qEnvironmentVariable("PRINTING_PDF_DIR")).filePath(QStringLiteral("PS.pdf")));

    EXPECT_EQ(pdfPageCount(pdf), 1);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("王小明"))) << text.toStdString();
    // The slip groups the digits, so the amount 1360 has to be looked for as 1,360.
    EXPECT_TRUE(text.contains(QStringLiteral("1,360")));
    EXPECT_TRUE(text.contains(b.codes.chinamoney)) << b.codes.chinamoney.toStdString();
    EXPECT_TRUE(text.contains(b.codes.POSTCHK));
    EXPECT_TRUE(text.contains(QStringLiteral("汽車修護")));
    EXPECT_TRUE(text.contains(QStringLiteral("日校 電機科 三年級 甲班")));
    EXPECT_TRUE(text.contains(QStringLiteral("116年01月10日")));
    QStringList codes = pdfBarcodes(pdf);
    QStringList expected{b.codes.familycode1, b.codes.familycode2, b.codes.familycode3};
    // Both lists are sorted before the comparison, so the order in which the barcodes are found on
    // the page does not matter.
    codes.sort();
    expected.sort();
    EXPECT_EQ(codes, expected);

    EXPECT_EQ(printed(b.cancelcode), QStringLiteral("1"));
    EXPECT_EQ(banner.shown, QStringList{QStringLiteral("繳費單列印中，請稍候．．．．")});
    // The banner was shown during the print and has to be gone afterwards.
    EXPECT_FALSE(banner.visible);
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().join('\n').toStdString();
}

TEST_F(PrintReportTest, EverySlipKindPrintsOneBillToAPageWithItsThreeBarcodes) {
    // Mode 1 selects the slips with the receipt part, whose heading 繳費回執聯 is the mark looked for
    // in the P case.
    core::settings().BillMode = QStringLiteral("1");
    addStudent(QStringLiteral("A123456789"), QStringLiteral("王小明"));
    addStudent(QStringLiteral("B223456789"), QStringLiteral("林美麗"));
    const Bill v1 = addBill(QStringLiteral("A123456789"), QStringLiteral("王小明"), 1360);
    const Bill v2 = addBill(QStringLiteral("B223456789"), QStringLiteral("林美麗"), 20500);
    const Bill g = addBill(QStringLiteral("G000000001"), QStringLiteral("海濱社區大學"), 45000, QStringLiteral("G"));
    const Bill s = addBill(QStringLiteral("S000000001"), QStringLiteral("王小明"), 300, QStringLiteral("S"),
                           {{QStringLiteral("note"), QStringLiteral("術科費用調整")}});
    struct Case {
        QString kind;
        CheckList list;
        QString code;
        // The bills expected on the slips, one page and three barcodes each.
        QVector<Bill> bills;
        QString mark;  // a text that only this kind's slip shows
    };
    const QVector<Case> cases = {
        {QStringLiteral("P"),
         {row(true, {v1.cancelcode}), row(true, {v2.cancelcode})},
         {},
         {v1, v2},
         QStringLiteral("繳費回執聯")},
        {QStringLiteral("VPP"), {row(true, {"", "", v2.cancelcode})}, {}, {v2}, QStringLiteral("逾期補發繳費單")},
        {QStringLiteral("GS"), {}, g.cancelcode, {g}, QStringLiteral("學校存查聯")},
        {QStringLiteral("SP"), {}, s.cancelcode, {s}, QStringLiteral("術科費用調整")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        const QString pdf = path(c.kind + QStringLiteral(".pdf"));
        prompts.answerPrinter(pdf);
        // The deadline goes to every kind, but only VPP acts on it; the barcodes expected for the
        // others are those stored with the bill.
        ASSERT_EQ(printing::PrintReport(core::DBConn(), &banner, c.list, c.kind, c.code, QStringLiteral("1160131")),
                  PrintOutcome::Printed)
            << prompts.messages().join('\n').toStdString();
        EXPECT_EQ(pdfPageCount(pdf), c.bills.size());
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(c.mark)) << text.toStdString();
        QStringList expected;
        for (const Bill& b : c.bills) {
            EXPECT_TRUE(text.contains(b.name));
            EXPECT_TRUE(text.contains(b.codes.chinamoney));
            EXPECT_TRUE(text.contains(b.codes.POSTCHK));
            // A reissued slip is paid by its new deadline: its barcodes are those the bill
            // would be built with for that deadline.
            const core::PayCodes codes =
                c.kind == QLatin1String("VPP")
                    ? core::SetPayCodes(b.cancelcode, QString::number(b.amount), QStringLiteral("1160131"))
                    : b.codes;
            // The second barcode carries no deadline, so it must come out the same for the old and
            // the new date.
            EXPECT_EQ(codes.familycode2, b.codes.familycode2);
            expected << codes.familycode1 << codes.familycode2 << codes.familycode3;
        }
        QStringList codes = pdfBarcodes(pdf);
        codes.sort();
        expected.sort();
        EXPECT_EQ(codes, expected);
        // PRINTING_PDF_DIR=folder keeps the slips for a look at them.
        if (qEnvironmentVariableIsSet("PRINTING_PDF_DIR"))
            QFile::copy(pdf, QDir(qEnvironmentVariable("PRINTING_PDF_DIR")).filePath(c.kind + QStringLiteral(".pdf")));
    }
    // The marking of the slip kinds; top-up slips are never marked.
    EXPECT_EQ(printed(v1.cancelcode), QStringLiteral("1"));
    // This bill went through both P and VPP, which both mark it.
    EXPECT_EQ(printed(v2.cancelcode), QStringLiteral("1"));
    EXPECT_EQ(printed(g.cancelcode), QStringLiteral("1"));
    EXPECT_EQ(printed(s.cancelcode), QStringLiteral("0"));
    // Shows that VPP stored the deadline it was given, in the seven-digit ROC form.
    EXPECT_EQ(deadline(v2.cancelcode), QStringLiteral("1160131"));
    EXPECT_TRUE(pdfText(path(QStringLiteral("VPP.pdf"))).contains(QStringLiteral("116年01月31日")));
}

TEST_F(PrintReportTest, AReissuedSlipCarriesItsNewDeadlineInItsBarcodes) {
    // The post office reads the deadline from barcode 1 and refuses a slip past it, so the
    // reissued slip's barcodes 1 and 3 follow the new deadline; the bill's stored codes stay.
    core::settings().BillMode = QStringLiteral("0");
    const QVector<qint64> amounts = {300, 1360, 2745, 20000, 20001};
    CheckList list;
    QVector<Bill> bills;
    for (int i = 0; i < amounts.size(); ++i) {
        // The index is padded to two digits, so i = 3 gives A123456703 and each student gets an id
        // of ten characters.
        const QString idno = QStringLiteral("A1234567%1").arg(i, 2, 10, QLatin1Char('0'));
        addStudent(idno, QStringLiteral("學生%1").arg(i));
        bills << addBill(idno, QStringLiteral("學生%1").arg(i), amounts[i]);
        list << row(true, {"", "", bills.back().cancelcode});
    }
    const QString newDeadline = QStringLiteral("1160203");
    const QString pdf = path(QStringLiteral("reissue.pdf"));
    prompts.answerPrinter(pdf);
    ASSERT_EQ(printing::PrintReport(core::DBConn(), &banner, list, QStringLiteral("VPP"), {}, newDeadline),
              PrintOutcome::Printed)
        << prompts.messages().join('\n').toStdString();
    // Stops here if pages are missing; five bills must give five pages and fifteen barcodes.
    ASSERT_EQ(pdfPageCount(pdf), bills.size());
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("逾期補發繳費單")));
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("116年02月03日")));
    QStringList expected;
    for (const Bill& b : bills) {
        // Works out the expected codes with the same procedure that builds a bill, but for the new
        // deadline. The bill's own codes would not match the printed ones.
        const core::PayCodes fresh = core::SetPayCodes(b.cancelcode, QString::number(b.amount), newDeadline);
        expected << fresh.familycode1 << fresh.familycode2 << fresh.familycode3;
        // The first and third codes are read as one text, so a single comparison shows that the
        // reprint left both stored values alone.
        EXPECT_EQ(
            core::DBConn()
                .scalar(QStringLiteral("SELECT familycode1 || '/' || familycode3 FROM 報檢資料 WHERE cancelcode=?"),
                        {b.cancelcode})
                .toString(),
            b.codes.familycode1 + QLatin1Char('/') + b.codes.familycode3);
    }
    QStringList codes = pdfBarcodes(pdf);
    codes.sort();
    expected.sort();
    EXPECT_EQ(codes, expected);
}

TEST_F(PrintReportTest, PaidBillsAreLeftOffTheSlipsButMarked) {
    addStudent(QStringLiteral("A123456789"), QStringLiteral("王小明"));
    addStudent(QStringLiteral("B223456789"), QStringLiteral("林美麗"));
    const Bill unpaid = addBill(QStringLiteral("A123456789"), QStringLiteral("王小明"), 1360);
    // A paid amount of 1 against a total of 1360 is enough: the slip condition asks for exactly 0,
    // not for a remaining balance.
    const Bill paid = addBill(QStringLiteral("B223456789"), QStringLiteral("林美麗"), 1360, QStringLiteral("V"),
                              {{QStringLiteral("SchoolCancelMoney"), 1}});
    const QString pdf = path(QStringLiteral("p.pdf"));
    prompts.answerPrinter(pdf);
    ASSERT_EQ(printing::PrintReport(core::DBConn(), &banner,
                                    CheckList{row(true, {unpaid.cancelcode}), row(true, {paid.cancelcode})},
                                    QStringLiteral("P")),
              PrintOutcome::Printed);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("王小明")));
    EXPECT_FALSE(text.contains(QStringLiteral("林美麗")));
    EXPECT_EQ(printed(unpaid.cancelcode), QStringLiteral("1"));
    // The marking statement has no unpaid condition, so it reaches the ticked bill although no
    // slip came out for it.
    EXPECT_EQ(printed(paid.cancelcode), QStringLiteral("1"));
}

TEST_F(PrintReportTest, ClassSlipsAreMarkedThroughTheInSchoolQuery) {
    addStudent(QStringLiteral("A123456789"), QStringLiteral("王小明"), QStringLiteral("日校"), QStringLiteral("資訊科"),
               QStringLiteral("一年級"), QString());
    addStudent(QStringLiteral("B223456789"), QStringLiteral("林美麗"), QStringLiteral("日校"), QStringLiteral("資訊科"),
               QStringLiteral("二年級"), QStringLiteral("甲班"));
    const Bill chosen = addBill(QStringLiteral("A123456789"), QStringLiteral("王小明"), 1360);
    // Same department and subject but another grade. It stays at 0 only if the class condition
    // also limits the marking statement.
    const Bill other = addBill(QStringLiteral("B223456789"), QStringLiteral("林美麗"), 1360);
    const QString pdf = path(QStringLiteral("vc.pdf"));
    prompts.answerPrinter(pdf);
    // A grade without classes: the class column is empty and the whole grade is chosen.
    ASSERT_EQ(printing::PrintReport(core::DBConn(), &banner,
                                    CheckList{row(true, {"日校", "資訊科", "一年級", "", "1"})}, QStringLiteral("VC")),
              PrintOutcome::Printed)
        << prompts.messages().join('\n').toStdString();
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("王小明")));
    EXPECT_EQ(printed(chosen.cancelcode), QStringLiteral("1"));
    EXPECT_EQ(printed(other.cancelcode), QStringLiteral("0"));
}

TEST_F(PrintReportTest, CancelInThePrinterDialogPrintsAndMarksNothingButKeepsTheNewDeadline) {
    const Bill b = addBill(QStringLiteral("A123456789"), QStringLiteral("王小明"), 1360);
    // An empty answer stands for Cancel in the printer dialog.
    prompts.answerPrinter(std::nullopt);
    EXPECT_EQ(printing::PrintReport(core::DBConn(), &banner, CheckList{row(true, {"", "", b.cancelcode})},
                                    QStringLiteral("VPP"), {}, QStringLiteral("1160215")),
              PrintOutcome::Cancelled);
    // The dialog itself is recorded first and the message about the cancel second.
    ASSERT_EQ(prompts.boxes.size(), 2);
    EXPECT_EQ(prompts.boxes[0].kind, ui::Box::Printer);
    EXPECT_EQ(prompts.boxes[1].text, QStringLiteral("您巳取消列印!"));
    EXPECT_EQ(prompts.boxes[1].title, QString());
    EXPECT_EQ(prompts.boxes[1].icon, ui::Icon::None);
    EXPECT_EQ(prompts.boxes[1].buttons, ui::Buttons::Ok);
    // The deadline update belongs to the preparation and is not undone by a cancel, unlike the
    // mark, which is written only after a print.
    EXPECT_EQ(deadline(b.cancelcode), QStringLiteral("1160215"));
    EXPECT_EQ(printed(b.cancelcode), QStringLiteral("0"));
    // The banner comes up after the dialog is accepted, so after a cancel it was never shown.
    EXPECT_TRUE(banner.shown.isEmpty());
}

// Takes the print through different failures in turn, with one message expected each time and the
// bill still unmarked. The parts share one data file, so a change made by one part carries over
// into the next.
TEST_F(PrintReportTest, AFailingPrintIsToldAndMarksNothing) {
    const Bill b = addBill(QStringLiteral("A123456789"), QStringLiteral("王小明"), 1360);
    const CheckList list{row(true, {b.cancelcode})};

    // The report is missing from the data file.
    core::DBConn().execute(QStringLiteral("DELETE FROM 報表版面 WHERE 報表名稱='00個報繳費單'"));
    prompts.answerPrinter(path(QStringLiteral("a.pdf")));
    EXPECT_EQ(printing::PrintReport(core::DBConn(), &banner, list, QStringLiteral("P")), PrintOutcome::Failed);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages()[0], printing::missingReportText(QStringLiteral("00個報繳費單")));
    EXPECT_EQ(printed(b.cancelcode), QStringLiteral("0"));
    EXPECT_FALSE(banner.visible);

    // The engine cannot open the data file.
    prompts.clear();
    // The layout for mode 0 was deleted above. Mode 1 uses a layout that is still there, so the
    // print gets past the lookup and fails at opening the data file instead.
    core::settings().BillMode = QStringLiteral("1");
    // Only the path for the engine changes. The connection handed in stays open, which is why the
    // layout can still be found and the mark read below.
    core::settings().DataBasePath = path(QStringLiteral("gone.mdb"));
    prompts.answerPrinter(path(QStringLiteral("b.pdf")));
    EXPECT_EQ(printing::PrintReport(core::DBConn(), &banner, list, QStringLiteral("P")), PrintOutcome::Failed);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages()[0].startsWith(QStringLiteral("報表「00個報繳費單含回執聯」列印失敗")));
    EXPECT_EQ(printed(b.cancelcode), QStringLiteral("0"));
    // Restored so that the next failure can come only from the output file.
    core::settings().DataBasePath = core::defaultDataBasePath();

    // The printer cannot print (an output file that cannot be written).
    prompts.clear();
    // The folder does not exist, so the PDF cannot be created.
    prompts.answerPrinter(path(QStringLiteral("no/such/folder/c.pdf")));
    EXPECT_EQ(printing::PrintReport(core::DBConn(), &banner, list, QStringLiteral("P")), PrintOutcome::Failed);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(printed(b.cancelcode), QStringLiteral("0"));
    EXPECT_FALSE(banner.visible);

    // A kind whose report has not been laid out yet is a missing report.
    prompts.clear();
    prompts.answerPrinter(path(QStringLiteral("d.pdf")));
    // Runs only while the data file has no layout by this name; once one is added, this part is
    // skipped instead of failing.
    if (!core::DBConn().scalar(QStringLiteral("SELECT count(*) FROM 報表版面 WHERE 報表名稱='10報名調查表'")).toInt()) {
        EXPECT_EQ(printing::PrintReport(core::DBConn(), &banner, CheckList{}, QStringLiteral("VSC")),
                  PrintOutcome::Failed);
        EXPECT_EQ(prompts.messages(), QStringList{printing::missingReportText(QStringLiteral("10報名調查表"))});
    }
}

// Ticks 1,200 rows, which makes a condition of 1,200 cancel codes. SQLite by default refuses an
// expression nested deeper than 1000 levels, and a plain OR chain of this length would go beyond
// that, so both the report query and the marking are tested at this size.
TEST_F(PrintReportTest, ThousandsOfTickedRowsPrintAndAreAllMarked) {
    // A compact layout in place of the slips keeps the test quick; the WHERE text and the
    // marking statement are those of 1,200 ticked rows.
    core::DBConn().execute(QStringLiteral("UPDATE 報表版面 SET 版面=? WHERE 報表名稱='00個報繳費單'"),
                           {QStringLiteral(R"({"source": {"table": "報檢資料"}, "orderBy": "cancelcode",
                              "detail": {"height": 6, "items": [{"type": "field", "x": 10, "y": 0, "w": 60, "h": 6, "field": "cancelcode"}]},
                              "reportFooter": {"height": 8, "items": [{"type": "text", "x": 10, "y": 0, "w": 90, "h": 8, "text": "共 {#count} 筆"}]}})")});
    CheckList list;
    {
        // One transaction for all the rows; without it SQLite would commit each of the 1,200
        // inserts separately, which is much slower.
        db::Transaction t(core::DBConn());
        for (int i = 0; i < 1200; ++i) {
            // Gives the codes 2000000000 to 2000001199, all of ten digits and all different; the
            // largest still fits a 32-bit int.
            const QString cc = QStringLiteral("%1").arg(2000000000 + i);
            insert(QStringLiteral("報檢資料"),
                   {{QStringLiteral("cancelcode"), cc}, {QStringLiteral("SUMMONEY"), 1360}});
            list.push_back(row(true, {cc}));
        }
        // Has to happen before the print: the engine opens the data file by its path, and another
        // connection cannot see rows that are not committed.
        t.commit();
    }
    const QString pdf = path(QStringLiteral("many.pdf"));
    prompts.answerPrinter(pdf);
    ASSERT_EQ(printing::PrintReport(core::DBConn(), &banner, list, QStringLiteral("P")), PrintOutcome::Printed)
        << prompts.messages().join('\n').toStdString();
    // The count in the report footer shows that every ticked row reached the report, with no need
    // to read 1,200 codes back.
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("共 1200 筆")));
    // The mark is counted in the table itself, apart from the report, since printing and marking
    // use separate statements.
    EXPECT_EQ(core::DBConn().scalar(QStringLiteral("SELECT count(*) FROM 報檢資料 WHERE print='1'")).toInt(), 1200);
}

// Calls the lower step directly with a ready WHERE text and follow-up, so no kind, list or plan is
// involved.
TEST_F(PrintReportTest, PrintNamedReportRunsTheFollowUpOnlyAfterPrinting) {
    const Bill b = addBill(QStringLiteral("A123456789"), QStringLiteral("王小明"), 1360);
    // quoteText() adds the quotes around the code, so the statement text has none of its own at
    // that place.
    const QString follow =
        QStringLiteral("Update 報檢資料 set print='1' where cancelcode=") + db::quoteText(b.cancelcode);
    RecordingBanner own;
    prompts.answerPrinter(path(QStringLiteral("n.pdf")));
    EXPECT_EQ(printing::PrintNamedReport(core::DBConn(), &own, QStringLiteral("列印中"), QStringLiteral("00個報繳費單"),
                                         QStringLiteral("cancelcode=") + db::quoteText(b.cancelcode), follow),
              PrintOutcome::Printed);
    EXPECT_EQ(own.shown, QStringList{QStringLiteral("列印中")});
    EXPECT_FALSE(own.visible);
    // The mark can come only from the follow-up handed in, as no print kind was given that would
    // add one.
    EXPECT_EQ(printed(b.cancelcode), QStringLiteral("1"));
    EXPECT_TRUE(banner.shown.isEmpty());  // the banner handed in, no other
}

}  // namespace
