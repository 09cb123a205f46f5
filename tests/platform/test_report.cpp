// The report engine: formats, templates, bands and groups, page numbers, barcodes and failures,
// checked by printing to PDF and reading the file back (pdftotext, zbarimg).

#include "platform/report/Format.h"
#include "platform/report/Layout.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/SqlText.h"
#include "support/DataFileTest.h"

#include <QPrinter>
#include <QRegularExpression>

using testing_support::pdfBarcodes;
using testing_support::pdfPageCount;
using testing_support::pdfText;

namespace {

// One value, the format name or pattern applied to it, and the printed text. The QVariant keeps
// the value's type, so numbers, numeric strings, floating-point values and null each go through
// formatValue as they are.
struct FormatCase {
    QVariant value;
    const char* format;
    const char* expected;
};

// "digit:N" and "capital:N" count places from the right, starting at 1. For 1360, place 1 is 0,
// place 2 is 6 (陸) and place 4 is 1 (壹). A zero inside the number prints as 0 or 零, but a place
// beyond its highest digit prints nothing. A null value prints as empty text, not as 0.
TEST(ReportFormat, FormatsAmountsDatesAndDigitBoxes) {
    const FormatCase cases[] = {
        {qlonglong(0), "#,###,##0", "0"},
        {qlonglong(999), "#,###,##0", "999"},
        {qlonglong(1360), "#,###,##0", "1,360"},
        {qlonglong(1234567), "#,###,##0", "1,234,567"},
        {QStringLiteral("20000"), "#,###,##0", "20,000"},
        {1360.0, "", "1360"},
        {QStringLiteral("1160110"), "roc", "116年01月10日"},
        {QStringLiteral("0991231"), "rocspaced", "099 年 12 月 31 日"},
        {QStringLiteral("11601"), "roc", "11601"},  // not a date: unchanged
        {qlonglong(1360), "digit:1", "0"},
        {qlonglong(1360), "digit:4", "1"},
        {qlonglong(1360), "digit:5", ""},  // above the highest digit: an empty box
        {qlonglong(1360), "capital:2", "陸"},
        {qlonglong(1360), "capital:4", "壹"},
        {qlonglong(1360), "capital:1", "零"},
        {qlonglong(1360), "capital:9", ""},
        {QVariant(), "#,###,##0", ""},
        {QStringLiteral("a12b"), "upper", "A12B"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(report::formatValue(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.expected))
            << c.value.toString().toStdString() << " / " << c.format;
}

// The text splits into seven segments: "{x} ", the field name, "：", the field summoney with its
// format, " 第", the page function and "頁". Doubled braces stand for literal ones and join the
// plain text around them, which is why the first segment is not a field.
TEST(ReportTemplate, ParsesFieldsFunctionsAndBraces) {
    const report::Template t = report::parseTemplate(QStringLiteral("{{x}} {name}：{summoney|#,###,##0} 第{#page}頁"));
    // ASSERT, because the lines below index up to 5.
    ASSERT_EQ(t.size(), 7);
    EXPECT_EQ(t[0].text, QStringLiteral("{x} "));
    EXPECT_EQ(t[1].kind, report::Segment::Field);
    EXPECT_EQ(t[1].text, QStringLiteral("name"));
    EXPECT_EQ(t[3].format, QStringLiteral("#,###,##0"));
    EXPECT_EQ(t[5].kind, report::Segment::Page);
    // Two malformed templates, a brace left open and a function nobody knows, are refused while
    // parsing and not printed as plain text.
    EXPECT_THROW(report::parseTemplate(QStringLiteral("{name")), report::ReportError);
    EXPECT_THROW(report::parseTemplate(QStringLiteral("{#nosuch}")), report::ReportError);
}

TEST(ReportSqlText, LongOrChainsAreRegroupedAndEverythingElseKept) {
    // Short chains, quotes and statements without a long chain come back exactly.
    const QString shortChain = QStringLiteral("(cancelcode='a or b' or cancelcode='x''or') and summoney<>0  ");
    // Two terms are under the limit of 4. The "or" inside 'a or b' and after the doubled quote in
    // 'x''or' must not count as operators, and even the two trailing spaces have to survive.
    EXPECT_EQ(report::balanceOrChains(shortChain, 4), shortChain);
    // The only "where" of this statement lies inside a string literal, so there is no condition to
    // regroup.
    EXPECT_EQ(report::balanceStatementWhere(QStringLiteral("Update t set a='where x or y'"), 2),
              QStringLiteral("Update t set a='where x or y'"));
    // Six terms, at most two to a group: the same terms in the same order, nested.
    const QString six = QStringLiteral("(a=1 or a=2 or a=3 or a=4 or a=5 or a=6) and b=0");
    const QString balanced = report::balanceOrChains(six, 2);
    EXPECT_NE(balanced, six);
    // With the parentheses taken out of the result, what remains must be the six terms in their
    // old order; this checks the content without fixing how the groups are nested.
    QString flat = balanced;
    flat.remove('(').remove(')');
    EXPECT_EQ(flat, QStringLiteral("a=1 or a=2 or a=3 or a=4 or a=5 or a=6 and b=0"));
    // "and b=0" has to stay outside the group. AND binds tighter than OR, so without the closing
    // parenthesis before it, it would limit the last term only and the statement would select
    // other rows.
    EXPECT_TRUE(balanced.endsWith(QStringLiteral(") and b=0"))) << balanced.toStdString();
    // Function arguments and CASE are left alone.
    const QString call = QStringLiteral("coalesce(a or b, c or d or e) = 1");
    // "c or d or e" has three terms, over the limit of 2, yet stays as written because it is an
    // argument of a function.
    EXPECT_EQ(report::balanceOrChains(call, 2), call);
    // Only the condition of a statement is regrouped.
    const QString st = report::balanceStatementWhere(QStringLiteral("Update t set p='1' where a=1 or a=2 or a=3"), 2);
    // The part up to "where" must come back letter for letter; the three terms after it exceed the
    // limit of 2, so the statement as a whole must differ.
    EXPECT_TRUE(st.startsWith(QStringLiteral("Update t set p='1' where ")));
    EXPECT_NE(st, QStringLiteral("Update t set p='1' where a=1 or a=2 or a=3"));
}

// Gives each test a data file to work on, a way to put a layout into it and a way to print that
// layout to a PDF. Tests store layout and rows through core::DBConn() first, then print, then read
// the PDF back.
class ReportEngineTest : public testing_support::DataFileTest {
protected:
    void storeLayout(const QString& name, const QString& json) {
        // Name and layout go in as bound values, so the quotes within the JSON need no escaping.
        core::DBConn().execute(QStringLiteral("INSERT OR REPLACE INTO 報表版面 (報表名稱, 版面) VALUES (?, ?)"),
                               {name, json});
    }
    // Returns the path of the PDF, which is named after the report. A second print of the same
    // report within a test goes to the same path, so the first file has to be read before that.
    // Leaving out the condition prints the whole source.
    QString print(const QString& name, const std::optional<QString>& where = std::nullopt) {
        const QString pdf = path(name + QStringLiteral(".pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        report::ReportEngine engine;
        // The engine gets the path of the data file, not the connection the test writes through,
        // so rows and layout have to be committed before this.
        engine.open(core::settings().DataBasePath);
        engine.print(name, where, printer);
        engine.close();
        return pdf;
    }
};

// A class list: groups by department and class, sums in the footers, page numbers of pages.
const char* kClassList = R"({
  "source": {"sql": "SELECT s.部別, s.班, s.姓名, b.summoney, b.cancelcode FROM 報檢資料 b JOIN 學籍資料 s ON b.idno = s.身分證"},
  "orderBy": "部別, 班, cancelcode",
  "page": {"size": "A4", "orientation": "landscape", "margins": [15, 15, 15, 15]},
  "pageHeader": {"height": 12, "items": [{"type": "text", "x": 0, "y": 0, "w": 200, "h": 10, "text": "測試名冊"}]},
  "groups": [
    {"column": "部別", "header": {"height": 10, "items": [{"type": "text", "x": 0, "y": 0, "w": 150, "h": 9, "text": "部別：{部別}（{#count}人）"}]}},
    {"column": "班", "footer": {"height": 10, "items": [{"type": "text", "x": 0, "y": 0, "w": 150, "h": 9, "text": "班小計{班}：{#sum:summoney|#,###,##0}"}]}}
  ],
  "detail": {"height": 9, "items": [
    {"type": "field", "x": 0, "y": 0, "w": 40, "h": 8, "field": "姓名"},
    {"type": "field", "x": 50, "y": 0, "w": 40, "h": 8, "field": "summoney", "format": "#,###,##0", "align": "right"},
    {"type": "line", "x": 0, "y": 8.5, "x2": 260, "y2": 8.5}
  ]},
  "pageFooter": {"height": 10, "items": [{"type": "text", "x": 0, "y": 0, "w": 260, "h": 8, "text": "第 {#page} 頁，共 {#pages} 頁", "align": "center"}]},
  "reportFooter": {"height": 10, "items": [{"type": "text", "x": 0, "y": 0, "w": 150, "h": 9, "text": "總計：{#sum:summoney|#,###,##0}"}]}
})";

// Adds one bill. Its idno must match a student's 身分證 to appear in the class list, whose source
// joins the two tables; a layout on 報檢資料 alone needs no student. The layouts write summoney in
// small letters, which works because SQLite ignores case in column names.
void addBill(const QString& idno, const QString& cancelCode, qint64 amount) {
    core::DBConn().insertRow(QStringLiteral("報檢資料"),
                             {QStringLiteral("idno"), QStringLiteral("cancelcode"), QStringLiteral("SUMMONEY"),
                              QStringLiteral("EnterKind")},
                             {idno, cancelCode, amount, QStringLiteral("V")});
}

// The 15 rows of 9 mm take 135 mm, two department headers and three class footers 50 mm, and the
// report footer 10 mm: 195 mm in all, more than one page holds and less than two.
TEST_F(ReportEngineTest, GroupsSumsAndPagesOfAClassList) {
    storeLayout(QStringLiteral("測試名冊"), QString::fromUtf8(kClassList));
    // 日校 甲班 12 students of 1,000 each; 日校 乙班 1 of 1,500; 夜校 甲班 2 of 700.
    for (int i = 0; i < 12; ++i) {
        // Pads the counter to eight digits, so i = 3 gives A100000003, ten characters like the
        // other students' numbers.
        const QString id = QStringLiteral("A1%1").arg(i, 8, 10, QLatin1Char('0'));
        addStudent(id, QStringLiteral("甲生%1").arg(i), QStringLiteral("日校"), QStringLiteral("電機科"),
                   QStringLiteral("三年級"), QStringLiteral("甲班"));
        // The cancel code is padded the same way, "10" and eight digits, which keeps the codes
        // distinct and their text order equal to the order of i.
        addBill(id, QStringLiteral("10%1").arg(i, 8, 10, QLatin1Char('0')), 1000);
    }
    addStudent(QStringLiteral("B100000001"), QStringLiteral("乙生"), QStringLiteral("日校"), QStringLiteral("電機科"),
               QStringLiteral("三年級"), QStringLiteral("乙班"));
    addBill(QStringLiteral("B100000001"), QStringLiteral("2000000001"), 1500);
    for (int i = 0; i < 2; ++i) {
        const QString id = QStringLiteral("C10000000%1").arg(i);
        addStudent(id, QStringLiteral("夜生%1").arg(i), QStringLiteral("夜校"), QStringLiteral("電機科"),
                   QStringLiteral("三年級"), QStringLiteral("甲班"));
        addBill(id, QStringLiteral("300000000%1").arg(i), 700);
    }
    const QString pdf = print(QStringLiteral("測試名冊"));
    const QString text = pdfText(pdf);
    // Landscape A4 holds 210 - 30 - 12 - 10 = 158 mm of bands: the 15 rows and 5 group bands
    // take more, so the list runs onto a second page.
    EXPECT_EQ(pdfPageCount(pdf), 2);
    // The header stands above its rows but already states their number, 12 + 1 = 13, so the count
    // has to be known before the group is drawn.
    EXPECT_TRUE(text.contains(QStringLiteral("部別：日校（13人）"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("部別：夜校（2人）")));
    // 甲班 exists in both departments, and its two groups follow each other directly, as 乙班 sorts
    // before 甲班. A change of department must therefore close the class group too; otherwise one
    // footer would show 12,000 + 1,400 = 13,400 in place of the two sums checked here.
    EXPECT_TRUE(text.contains(QStringLiteral("班小計甲班：12,000")));
    EXPECT_TRUE(text.contains(QStringLiteral("班小計乙班：1,500")));
    EXPECT_TRUE(text.contains(QStringLiteral("班小計甲班：1,400")));
    // The report footer adds up the whole list: 12,000 + 1,500 + 1,400 = 14,900.
    EXPECT_TRUE(text.contains(QStringLiteral("總計：14,900")));
    // Page 1 already names the total, so the number of pages has to be known before the first
    // footer is drawn.
    EXPECT_TRUE(text.contains(QStringLiteral("第 1 頁，共 2 頁")));
    EXPECT_TRUE(text.contains(QStringLiteral("第 2 頁，共 2 頁")));
    EXPECT_EQ(text.count(QStringLiteral("測試名冊")), 2);  // the page header on each page
    // Groups follow the Taiwanese order of the text: 日 (4 strokes) before 夜 (8), although 夜
    // comes first by code point.
    EXPECT_LT(text.indexOf(QStringLiteral("部別：日校")), text.indexOf(QStringLiteral("部別：夜校")));

    // The WHERE text filters the source.
    const QString filtered = pdfText(print(QStringLiteral("測試名冊"), QStringLiteral("部別='夜校'")));
    // The department's name would appear in its group header, so its absence shows that no row of
    // it was left; the total falls to 2 × 700.
    EXPECT_FALSE(filtered.contains(QStringLiteral("日校")));
    EXPECT_TRUE(filtered.contains(QStringLiteral("總計：1,400")));
}

TEST_F(ReportEngineTest, AWhereTextOfThousandsOfTermsSelectsItsRows) {
    storeLayout(QStringLiteral("測試清單"), QStringLiteral(R"({
      "source": {"table": "報檢資料"}, "orderBy": "cancelcode",
      "detail": {"height": 5, "items": [{"type": "field", "x": 10, "y": 0, "w": 60, "h": 5, "field": "cancelcode"}]},
      "reportFooter": {"height": 10, "items": [{"type": "text", "x": 10, "y": 0, "w": 90, "h": 8, "text": "共 {#count} 筆，合計 {#sum:summoney|#,###,##0}"}]}
    })"));
    QStringList terms;
    {
        // One transaction for the 3000 inserts spares SQLite a commit for each row, and it is
        // committed before the print opens the file.
        db::Transaction t(core::DBConn());
        for (int i = 0; i < 3000; ++i) {
            const QString cc = QStringLiteral("%1").arg(1000000000 + i);
            addBill(QStringLiteral("X"), cc, 10);
            // Only the even numbers become terms: 1500 of the 3000 bills. The other half must be
            // missing from the count and the sum, so a condition that was dropped or cut short
            // would show.
            if (i % 2 == 0)
                terms << QStringLiteral("cancelcode='%1'").arg(cc);
        }
        t.commit();
    }
    // SQLite alone refuses a chain this long (more than 1000 levels).
    const QString where =
        QStringLiteral("(") + terms.join(QStringLiteral(" or ")) + QStringLiteral(") and summoney<>0  ");
    // Proves that the condition really is too long as it stands; if SQLite took it, the print
    // below would say nothing about the regrouping.
    EXPECT_THROW(core::DBConn().query(QStringLiteral("SELECT count(*) FROM 報檢資料 WHERE ") + where), db::DbError);
    const QString text = pdfText(print(QStringLiteral("測試清單"), where));
    // 1500 bills of 10 each make 15,000. On failure only the end of the text is shown, where the
    // report footer stands.
    EXPECT_TRUE(text.contains(QStringLiteral("共 1500 筆，合計 15,000"))) << text.right(200).toStdString();
}

TEST_F(ReportEngineTest, BarcodesAreDrawnReadably) {
    // The source is a SELECT of three constants, so it gives one row without any table data. The
    // first two barcodes set a module width, the third leaves it to the default, and only the
    // first is centred.
    storeLayout(QStringLiteral("測試條碼"), QStringLiteral(R"({
      "source": {"sql": "SELECT '1160110A1' AS a, '5150100010122671' AS b, '0000A7000001360' AS c"},
      "detail": {"height": 100, "items": [
        {"type": "barcode", "x": 20, "y": 10, "w": 90, "h": 15, "value": "{a}", "module": 0.28, "align": "center"},
        {"type": "barcode", "x": 20, "y": 40, "w": 90, "h": 15, "value": "{b}", "module": 0.28},
        {"type": "barcode", "x": 20, "y": 70, "w": 90, "h": 15, "value": "{c}"}
      ]}
    })"));
    const QString pdf = print(QStringLiteral("測試條碼"));
    QStringList codes = pdfBarcodes(pdf);
    // The order in which the decoder reports the codes is not what is tested; sorted, they can be
    // compared with a list written in the same order.
    codes.sort();
    EXPECT_EQ(codes, (QStringList{QStringLiteral("0000A7000001360"), QStringLiteral("1160110A1"),
                                  QStringLiteral("5150100010122671")}));
    // The bars are no text to pdftotext, so finding the number here means that it was also printed
    // as characters.
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("5150100010122671")));  // the readable text under the bars
}

// Each fault has to arrive as ReportError, whatever lies beneath it; EXPECT_THROW also fails on an
// exception of an unrelated type. One engine serves all the cases, so the test also requires that
// it can go on after a failure.
TEST_F(ReportEngineTest, FailuresAreRaised) {
    report::ReportEngine engine;
    EXPECT_THROW(engine.open(path(QStringLiteral("missing.mdb"))), report::ReportError);
    // The same object opens the real file after the failed attempt above.
    engine.open(core::settings().DataBasePath);
    // Asking for an unknown report is no error and gives false; printing it, further down, is one.
    EXPECT_FALSE(engine.hasReport(QStringLiteral("沒有這個報表")));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path(QStringLiteral("x.pdf")));
    EXPECT_THROW(engine.print(QStringLiteral("沒有這個報表"), std::nullopt, printer), report::ReportError);

    storeLayout(QStringLiteral("壞來源"),
                QStringLiteral(R"({"source": {"table": "沒有這個表"}, "detail": {"height": 5}})"));
    // The layout itself is valid JSON and the database is what fails, on the missing table, yet
    // the caller must see a ReportError.
    EXPECT_THROW(engine.print(QStringLiteral("壞來源"), std::nullopt, printer), report::ReportError);
    storeLayout(QStringLiteral("壞欄位"), QStringLiteral(R"({"source": {"table": "報檢資料"},
        "detail": {"height": 5, "items": [{"type": "text", "x": 0, "y": 0, "w": 9, "h": 5, "text": "{沒有這欄}"}]}})"));
    // Here the table exists, and the fault is a placeholder in a text item that names no column of
    // the source.
    EXPECT_THROW(engine.print(QStringLiteral("壞欄位"), std::nullopt, printer), report::ReportError);
    // This layout is not stored by the test but comes with the data file, so the condition alone
    // is at fault.
    EXPECT_THROW(engine.print(QStringLiteral("00個報繳費單"), QStringLiteral("nosuchcolumn=1"), printer),
                 report::ReportError);
    // Storing broken JSON succeeds, as the text goes into the table unread; the failure comes when
    // print() needs the layout.
    storeLayout(QStringLiteral("壞版面"), QStringLiteral("{not json"));
    EXPECT_THROW(engine.print(QStringLiteral("壞版面"), std::nullopt, printer), report::ReportError);
}

// Checks the layouts that the data file brings along; nothing is stored here. Each one must be
// found, be readable as a layout, and have a source whose SELECT the database accepts.
TEST_F(ReportEngineTest, EverySlipLayoutIsStoredAndReadable) {
    report::ReportEngine engine;
    engine.open(core::settings().DataBasePath);
    for (const char* name : {"00個報繳費單", "00個報繳費單含回執聯", "00補繳繳費單", "00補繳繳費單含回執聯",
                             "00補繳差額繳費單", "01團報繳費單"}) {
        const QString n = QString::fromUtf8(name);
        // ASSERT, because layout() on the next line needs the report to exist.
        ASSERT_TRUE(engine.hasReport(n)) << name;
        const report::Layout l = engine.layout(n);
        // Every slip source offers the columns that the print kinds' WHERE texts name.
        const QStringList columns = core::DBConn().query(l.selectSql({}) + QStringLiteral(" LIMIT 0")).fieldNames();
        // The query above ends in LIMIT 0, so it returns no rows but still names its columns. The
        // comparison ignores case, as SQLite does: a source may spell a column SUMMONEY and a
        // condition may still say summoney.
        for (const char* c : {"cancelcode", "summoney", "schoolcancelmoney", "部別", "科", "年", "班"})
            EXPECT_TRUE(columns.contains(QString::fromUtf8(c), Qt::CaseInsensitive)) << name << " " << c;
    }
}

}  // namespace
