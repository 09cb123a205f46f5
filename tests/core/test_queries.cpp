// The saved queries of the data file and the crosstab step: the contracts the callers rely on.

#include "core/modcomm/Queries.h"
#include "platform/datafile/DataFile.h"
#include "platform/db/Pivot.h"
#include "support/DataFileTest.h"

using namespace core;
using testing_support::DataFileTest;

namespace {

// Seeds a data file with roster students and bills, runs the saved queries by name, and compares
// row counts, column names and values with hand-worked results. Bills go in through bill(), with
// trade() supplying the trade-related columns, and q() reads the result back. The two sources meet
// in idno: a bill whose idno is on the roster belongs to that student's class, while other bills
// stand alone. Crosstabs go through crosstab(), classCrosstab() or db::pivot() instead, because
// their columns depend on the data. Expected counts assume that a test starts without bills, so
// seeding has to come before the query it feeds.
class QueriesTest : public DataFileTest {
protected:
    // A bill of a roster student (or of anyone: idno is what links it).
    static void bill(const QString& cancel, const QString& idno, const QVariantMap& more = {}) {
        // The id is the first five characters of the cancel code, so "1000101226" gives id
        // "10001". SchoolCancelMoney is not set here; the tests count such a bill as unpaid,
        // matching it with SchoolCancelMoney=0.
        QVariantMap row{{QStringLiteral("id"), cancel.left(5)},
                        {QStringLiteral("cancelcode"), cancel},
                        {QStringLiteral("idno"), idno},
                        {QStringLiteral("EnterKind"), QStringLiteral("V")},
                        {QStringLiteral("vunroperson"), QStringLiteral("1")},
                        {QStringLiteral("yr"), QStringLiteral("115")},
                        {QStringLiteral("SUMMONEY"), 1410}};
        // Values in more replace the defaults. QVariantMap keys are case-sensitive, so an override
        // must be spelled exactly as above ("SUMMONEY", "EnterKind"); another spelling would add a
        // second key for the same column instead of replacing the first.
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            row[it.key()] = it.value();
        insert(QStringLiteral("報檢資料"), row);
    }
    // Only builds a map to pass to bill() as more; nothing is stored. Leaving dstng out gives an
    // invalid QVariant, which the queries below report as 全測, while "A" gives 免學 and "B" gives 免術.
    static QVariantMap trade(const char* prf, const QVariant& dstng = {}, const QVariantMap& more = {}) {
        QVariantMap m{{QStringLiteral("prf"), QString::fromUtf8(prf)}, {QStringLiteral("dstng"), dstng}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            m[it.key()] = it.value();
        return m;
    }
    // Runs the statement anew on the shared connection, so a later call sees bills added in
    // between. The tests read values straight from the result, which therefore has to stand on its
    // first row.
    static db::Recordset q(const QString& sql, const db::Params& p = {}) { return DBConn().query(sql, p); }
};

}  // namespace

TEST_F(QueriesTest, EveryNamedQueryExists) {
    const QStringList names{"報檢流水號最大值",
                            "所有帳單群組",
                            "C1未繳款帳單群組",
                            "00在校生繳費單用報檢資料",
                            "C3郵局交易金額清單",
                            "AA報檢資料轉出",
                            "各班級報檢資料",
                            "各班級帳單群組",
                            "各班級未繳款人數",
                            "各班級繳費總和",
                            "各班級繳款情形清單",
                            "0A部",
                            "0A科",
                            "0A年",
                            "0A年級1",
                            "0A班",
                            "0A班別1",
                            "0A班別2",
                            "B3所有報檢職類級別人數統計交叉資料表"};
    for (const QString& n : names)
        EXPECT_TRUE(DBConn().tableExists(n)) << n.toStdString();
    // The crosstabs are run rather than looked up. No bills have been added at this point, so they
    // must also cope with having no data to take column headings from.
    for (const QString& n : crosstabNames())
        EXPECT_NO_THROW(crosstab(DBConn(), n)) << n.toStdString();
}

TEST_F(QueriesTest, HighestIdIsNullOnAnEmptyTable) {
    db::Recordset rs = q(QStringLiteral("select * from 報檢流水號最大值"));
    // An aggregate without grouping returns one row even for an empty table, so a caller has to
    // test the value for Null and cannot rely on eof.
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.fieldName(0), QStringLiteral("報檢流水號最大值"));
    EXPECT_TRUE(rs.value(0).isNull());
    bill(QStringLiteral("3099901226"), QStringLiteral("A1"));
    bill(QStringLiteral("1100001226"), QStringLiteral("A2"));
    // The ids stored are 30999 and 11000. The expected answer is 11000, so the query is not a
    // plain maximum over the column: 30999 is larger and still must not be returned.
    EXPECT_EQ(q(QStringLiteral("select * from 報檢流水號最大值")).text(0), QStringLiteral("11000"));
}

TEST_F(QueriesTest, ClassBillsListEveryStudentWithEachBill) {
    addStudent(QStringLiteral("A123456789"), QStringLiteral("無帳單"), QStringLiteral("日校"), QStringLiteral("電機科"),
               QStringLiteral("三年級"), QStringLiteral("甲班"), QStringLiteral("001"));
    addStudent(QStringLiteral("F131250009"), QStringLiteral("兩張單"), QStringLiteral("日校"), QStringLiteral("電機科"),
               QStringLiteral("三年級"), QStringLiteral("甲班"), QStringLiteral("002"));
    bill(QStringLiteral("1000101226"), QStringLiteral("F131250009"), trade("03000"));
    // The second bill of the same student covers the other branches: exempt from the skill test,
    // two subsidies, and paid, since SchoolCancelMoney is 3 and not 0.
    bill(QStringLiteral("1000201226"), QStringLiteral("F131250009"),
         trade("02000", QStringLiteral("B"),
               {{QStringLiteral("subsidy1"), QStringLiteral("Y")},
                {QStringLiteral("subsidy3"), QStringLiteral("Y")},
                {QStringLiteral("SchoolCancelMoney"), 3}}));
    db::Recordset rs = q(QStringLiteral("select * from 各班級報檢資料 order by 學號, PRF"));
    // Three rows: one for student 001, who has no bill, and one for each of the two bills of
    // student 002. Sorting by 學號 and then PRF puts 001 first, then 02000, then 03000.
    ASSERT_EQ(rs.rowCount(), 3);
    EXPECT_EQ(rs.text("姓名"), QStringLiteral("無帳單"));
    // For a student without a bill the composed columns 免試名稱 and 報檢職類 must be Null too. A default
    // such as 全測 here would make the student look registered.
    for (const char* c : {"PRF", "cancelcode", "summoney", "SchoolCancelMoney", "免試名稱", "報檢職類"})
        EXPECT_TRUE(rs.isNull(QString::fromUtf8(c))) << c;
    rs.moveNext();
    // The column is read as "prf" here and as "PRF" above, so field lookup by name has to ignore
    // case.
    EXPECT_EQ(rs.text("prf"), QStringLiteral("02000"));
    EXPECT_EQ(rs.text("免試名稱"), QStringLiteral("免術"));
    EXPECT_EQ(rs.text("補助項目"), QStringLiteral("審查費、術科測試費"));
    // 報檢職類 joins trade code, exemption name and subsidy list: 02000 + 免術 + 審查費、術科測試費.
    EXPECT_EQ(rs.text("報檢職類"), QStringLiteral("02000免術審查費、術科測試費"));
    EXPECT_EQ(rs.text("學校"), QStringLiteral("臨海高級工業職業學校"));
    rs.moveNext();
    // This bill has no subsidy, and 補助項目 is Null. Joining a Null in SQL would make the whole text
    // Null, so the query has to treat the missing part as empty to give 03000全測.
    EXPECT_EQ(rs.text("報檢職類"), QStringLiteral("03000全測"));
    EXPECT_TRUE(rs.isNull("補助項目"));
    // Unpaid-only listing as the class panel reads it: the student without a bill stays.
    EXPECT_EQ(q(QStringLiteral("select * from 各班級報檢資料 where SchoolCancelMoney=0 or SchoolCancelMoney is null"))
                  .rowCount(),
              2);

    EXPECT_EQ(q(QStringLiteral("select * from 各班級帳單群組")).rowCount(), 2);
    db::Recordset unpaid = q(QStringLiteral("select * from 各班級未繳款人數"));
    ASSERT_EQ(unpaid.rowCount(), 1);
    EXPECT_EQ(unpaid.value("班級未繳款人數").toInt(), 1);
    db::Recordset state = q(QStringLiteral("select * from 各班級繳款情形清單"));
    ASSERT_EQ(state.rowCount(), 1);
    // One, although the class has two students and there are two bills: neither the roster size
    // nor the number of bills is the right answer.
    EXPECT_EQ(state.value("班級報名人數").toInt(), 1);
    EXPECT_EQ(state.value("已繳款人數").toInt(), 1);
    // Both bills are over 1410, so 2820 here would mean that the paid one had been added in as
    // well.
    EXPECT_EQ(q(QStringLiteral("select * from 各班級繳費總和 where schoolcancelmoney=0")).value("總金額").toInt(),
              1410);
}

TEST_F(QueriesTest, PrintIsWrittenThroughTheSlipQuery) {
    addStudent(QStringLiteral("A123456789"), QStringLiteral("甲"));
    bill(QStringLiteral("1000101226"), QStringLiteral("A123456789"), trade("03000"));
    bill(QStringLiteral("1000201226"), QStringLiteral("A123456789"),
         trade("02000", {}, {{QStringLiteral("SchoolCancelMoney"), 2}}));
    bill(QStringLiteral("1000301226"), QStringLiteral("G000000001"),
         {{QStringLiteral("EnterKind"), QStringLiteral("G")}});
    // These values match what addStudent() fills in when only idno and name are given; the count
    // of 2 below depends on that.
    const QString where = QStringLiteral("部別='日校' and 科='電機科' and 年='三年級' and 班='甲班'");
    EXPECT_EQ(q(QStringLiteral("select * from \"00在校生繳費單用報檢資料\" where ") + where).rowCount(), 2);
    // The update goes through the query, whose rows combine roster and bill. The condition uses
    // roster columns, but the column written belongs to the bill. The name is quoted because it
    // begins with a digit.
    DBConn().execute(QStringLiteral("Update \"00在校生繳費單用報檢資料\" set print='1' where ") + where +
                     QStringLiteral(" and schoolcancelmoney=0"));
    // Read from the table itself, to prove that the update reached the stored bills and not just
    // the query's view of them.
    db::Recordset rs = q(QStringLiteral("select cancelcode, print from 報檢資料 order by cancelcode"));
    QStringList printed;
    for (; !rs.eof(); rs.moveNext())
        printed << rs.text(0) + QLatin1Char(':') + rs.text(1);
    // Only 10001 changes: 10002 is paid, so schoolcancelmoney=0 excludes it, and 10003 has no
    // roster student and so matches no class.
    EXPECT_EQ(printed, (QStringList{"1000101226:1", "1000201226:0", "1000301226:0"}));
    DBConn().execute(
        QStringLiteral("Update \"00在校生繳費單用報檢資料\" set payenddate='1160131' where cancelcode='1000201226'"));
    EXPECT_EQ(
        DBConn().scalar(QStringLiteral("select PAYENDDATE from 報檢資料 where cancelcode='1000201226'")).toString(),
        QStringLiteral("1160131"));
}

TEST_F(QueriesTest, UnpaidAndAllBillGroups) {
    bill(QStringLiteral("1000101226"), QStringLiteral("A123456789"), {{QStringLiteral("name"), QStringLiteral("甲")}});
    bill(QStringLiteral("1000201226"), QStringLiteral("B1"), {{QStringLiteral("SchoolCancelMoney"), 1}});
    bill(QStringLiteral("1000301226"), QStringLiteral("G000000001"),
         {{QStringLiteral("EnterKind"), QStringLiteral("G")}});
    db::Recordset c1 = q(QStringLiteral("select * from C1未繳款帳單群組"));
    // Of the three bills, 10002 is paid and 10003 has EnterKind G. The one left has no roster
    // student, so its name must come from the bill itself.
    ASSERT_EQ(c1.rowCount(), 1);
    EXPECT_EQ(c1.text("IDNO"), QStringLiteral("A123456789"));
    EXPECT_EQ(c1.text("NAME"), QStringLiteral("甲"));
    // The bill is stored with "G" and the parameter is "g": text comparison in the data file has
    // to ignore case, for bound values as well.
    EXPECT_EQ(q(QStringLiteral("select * from 所有帳單群組 where enterkind=? and SchoolCancelMoney=0"),
                {QStringLiteral("g")})
                  .rowCount(),
              1);
    EXPECT_EQ(q(QStringLiteral("select * from 所有帳單群組 where idno like 'a%'")).text("adddate"), QString());
}

TEST_F(QueriesTest, PostOfficeAmountsPerTransactionDate) {
    // A bill paid at the post office: SchoolCancelMoney 999 together with a PostCancelDate. The
    // fee is passed separately because the query counts fees of 6 and 15 in columns of their own.
    auto paid = [](const char* cc, int money, int fee, const char* date) {
        bill(QString::fromUtf8(cc), QStringLiteral("X"),
             {{QStringLiteral("SUMMONEY"), money},
              {QStringLiteral("commission"), fee},
              {QStringLiteral("PostCancelDate"), QString::fromUtf8(date)},
              {QStringLiteral("SchoolCancelMoney"), 999}});
    };
    paid("1000101226", 1410, 6, "1151220");
    paid("1000201226", 1000, 15, "1151220");
    paid("1000301226", 800, 6, "1151221");
    // Has no PostCancelDate, so it must not add a third row or change the amounts.
    bill(QStringLiteral("1000401226"), QStringLiteral("Y"),
         {{QStringLiteral("SchoolCancelMoney"), 2}});  // manual payment
    db::Recordset rs = q(QStringLiteral("select * from C3郵局交易金額清單"));
    ASSERT_EQ(rs.rowCount(), 2);
    EXPECT_EQ(rs.text("交易日期"), QStringLiteral("1151220"));
    EXPECT_EQ(rs.value("交易金額").toInt(), 2410);
    EXPECT_EQ(rs.value("6元手續費筆數").toInt(), 1);
    EXPECT_EQ(rs.value("15元手續費筆數").toInt(), 1);
    // Amount less fees for 1151220: 1410 + 1000 = 2410, fees 6 + 15 = 21, leaving 2389.
    EXPECT_EQ(rs.value("實際入帳金額").toInt(), 2389);
}

TEST_F(QueriesTest, RosterCascade) {
    addStudent(QStringLiteral("A1"), QStringLiteral("甲"), QStringLiteral("日校"), QStringLiteral("電機科"),
               QStringLiteral("三年級"), QStringLiteral("甲班"));
    addStudent(QStringLiteral("A2"), QStringLiteral("乙"), QStringLiteral("日校"), QStringLiteral("電機科"),
               QStringLiteral("三年級"), QStringLiteral("甲班"));
    addStudent(QStringLiteral("A3"), QStringLiteral("丙"), QStringLiteral("日校"), QStringLiteral("電機科"),
               QStringLiteral("二年級"), QStringLiteral("乙班"));
    // The empty class checks that a student without one still appears in the lists.
    addStudent(QStringLiteral("A4"), QStringLiteral("丁"), QStringLiteral("夜校"), QStringLiteral("資訊科"),
               QStringLiteral("一年級"), QString());
    struct Case {
        const char* query;
        int rows;
        const char* columns;
    };
    // Distinct combinations among the four students. A1 and A2 share everything and merge, so 0A班
    // gives 3 rows. 0A科 gives 2, since A3 differs from them only in year and class. The column
    // text is compared whole, so order matters too.
    const Case cases[] = {
        {"0A部", 2, "部別"},          {"0A科", 2, "部別,科"},       {"0A年", 3, "部別,科,年"},
        {"0A年級1", 3, "部別,年"},    {"0A班", 3, "部別,科,年,班"}, {"0A班別1", 3, "部別,班"},
        {"0A班別2", 3, "部別,年,班"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        db::Recordset rs = q(QStringLiteral("select * from %1").arg(db::quoteName(QString::fromUtf8(c.query))));
        EXPECT_EQ(rs.rowCount(), c.rows);
        EXPECT_EQ(rs.fieldNames().join(','), QString::fromUtf8(c.columns));
    }
    // The student added with an empty class keeps a row, and the class reads as Null. Code that
    // fills a list from this query has to expect that.
    db::Recordset night = q(QStringLiteral("select * from \"0A班\" where 部別=?"), {QStringLiteral("夜校")});
    ASSERT_EQ(night.rowCount(), 1);
    EXPECT_TRUE(night.isNull("班"));
}

TEST_F(QueriesTest, ExportQueryMatchesTheTemplateColumnByColumn) {
    const QString templatePath = path(QStringLiteral("01轉出資料庫範本.mdb"));
    datafile::generate(templatePath, datafile::Kind::Template);
    db::Connection t;
    t.open(templatePath);
    const QStringList target = t.columnsOf(QStringLiteral("報檢資料轉出"));
    // Compares names and order. An export that copies by position would put values into the wrong
    // columns if either side were rearranged.
    EXPECT_EQ(DBConn().columnsOf(QStringLiteral("AA報檢資料轉出")), target);
    for (const char* c : {"部別", "科", "年", "班", "學號", "姓名", "身分證"})
        EXPECT_TRUE(target.contains(QString::fromUtf8(c))) << c;

    addStudent(QStringLiteral("A123456789"), QStringLiteral("甲"));
    bill(QStringLiteral("1000101226"), QStringLiteral("A123456789"), trade("03000"));
    bill(QStringLiteral("1000201226"), QStringLiteral("G000000001"),
         {{QStringLiteral("EnterKind"), QStringLiteral("G")}, {QStringLiteral("name"), QStringLiteral("團體")}});
    db::Recordset rs = q(QStringLiteral("select * from AA報檢資料轉出"));
    ASSERT_EQ(rs.rowCount(), 2);
    EXPECT_EQ(rs.text("姓名"), QStringLiteral("甲"));
    rs.moveNext();
    EXPECT_EQ(rs.text("enterkind"), QStringLiteral("G"));
    // A bill without a roster student is still exported: identity and name come from the bill,
    // while roster columns such as 部別 stay Null.
    EXPECT_EQ(rs.text("IDNO"), QStringLiteral("G000000001"));
    EXPECT_EQ(rs.text("name"), QStringLiteral("團體"));
    EXPECT_TRUE(rs.isNull("部別"));
}

TEST_F(QueriesTest, ExemptionCrosstabsHaveOnlyTheColumnsThatOccur) {
    // 03000: one 免術 without identity. 02000: 免術 paid, and one with identity (全測).
    bill(QStringLiteral("1000101226"), QStringLiteral("A1"), trade("03000", QStringLiteral("B")));
    bill(QStringLiteral("1000201226"), QStringLiteral("A2"),
         trade("02000", QStringLiteral("B"), {{QStringLiteral("SchoolCancelMoney"), 999}}));
    bill(QStringLiteral("1000301226"), QStringLiteral("A3"),
         trade("02000", {}, {{QStringLiteral("WEAKID"), QStringLiteral("1")}}));
    bill(QStringLiteral("1000401226"), QStringLiteral("G1"),
         {{QStringLiteral("EnterKind"), QStringLiteral("G")}});  // no trade

    db::Recordset b4 =
        crosstab(DBConn(), QStringLiteral("B4不含特定對象報檢人數統計交叉資料表"), {}, {}, QStringLiteral("職類代碼"));
    // 全測 is missing although bill 10003 has it, because that bill carries an identity (WEAKID) and
    // is outside this query. Bill 10004 has no trade and gives no row.
    EXPECT_EQ(b4.fieldNames(), (QStringList{"職類代碼", "免術"}));
    ASSERT_EQ(b4.rowCount(), 2);
    EXPECT_EQ(b4.text("職類代碼"), QStringLiteral("02000"));
    EXPECT_EQ(b4.value("免術").toInt(), 1);

    db::Recordset b5 = crosstab(DBConn(), QStringLiteral("B5特定對象報檢人數統計交叉資料表"),
                                QStringLiteral("職類代碼=?"), {QStringLiteral("03000")});
    // The heading 全測 comes from bill 10003 of trade 02000, though the condition asks for 03000.
    // Headings are taken from the whole query and the condition limits only the rows.
    EXPECT_EQ(b5.fieldNames(), (QStringList{"職類代碼", "全測"}));
    EXPECT_EQ(b5.rowCount(), 0);  // the trade has no such registration
    // Only 10002 is both paid and without identity. No paid bill has an identity, so the next
    // crosstab is left with its key column alone.
    EXPECT_EQ(crosstab(DBConn(), QStringLiteral("BB4已銷帳不含特定對象報檢人數統計交叉資料表")).rowCount(), 1);
    EXPECT_EQ(crosstab(DBConn(), QStringLiteral("BB5已銷帳特定對象報檢人數統計交叉資料表")).fieldNames(),
              QStringList{"職類代碼"});

    // A column of the whole query stays when the condition picks a trade without that type.
    bill(QStringLiteral("1000501226"), QStringLiteral("A5"), trade("02000", QStringLiteral("A")));
    db::Recordset one = crosstab(DBConn(), QStringLiteral("B4不含特定對象報檢人數統計交叉資料表"),
                                 QStringLiteral("職類代碼=?"), {QStringLiteral("03000")});
    EXPECT_EQ(one.fieldNames(), (QStringList{"職類代碼", "免學", "免術"}));
    ASSERT_EQ(one.rowCount(), 1);
    // A combination that does not occur is Null, not 0; callers that add or print counts have to
    // handle that.
    EXPECT_TRUE(one.isNull("免學"));
    EXPECT_EQ(one.value("免術").toInt(), 1);

    db::Recordset b3 = q(QStringLiteral("select * from B3所有報檢職類級別人數統計交叉資料表 Order By 職類代碼"));
    EXPECT_EQ(b3.fieldNames(), (QStringList{"年度", "學校", "職類代碼", "職類名稱", "職類總報檢人數"}));
    ASSERT_EQ(b3.rowCount(), 2);
    EXPECT_EQ(b3.text("職類名稱"), QStringLiteral("工業配線"));
    // Trade 02000 has bills 10002, 10003 and 10005, counted regardless of payment, exemption or
    // identity.
    EXPECT_EQ(b3.value("職類總報檢人數").toInt(), 3);
    EXPECT_EQ(crosstab(DBConn(), QStringLiteral("B3所有報檢職類級別人數統計交叉資料表"), QStringLiteral("職類代碼=?"),
                       {QStringLiteral("03000")})
                  .rowCount(),
              1);
    EXPECT_THROW(crosstab(DBConn(), QStringLiteral("no such")), db::DbError);
}

TEST_F(QueriesTest, PivotStepKeysAggregatesAndHeadings) {
    // k1 and k2 are the row keys, p supplies the headings and v the values. The rows include a
    // repeated cell, a Null heading and Null values.
    DBConn().executeScript(
        QStringLiteral("CREATE TABLE t (k1, k2, p, v);"
                       "INSERT INTO t VALUES ('b', 1, 'Y', 5), ('a', 1, 'X', 7), ('b', 1, 'X', 9), ('b', 1, 'Y', 2),"
                       " ('a', 2, NULL, 1), ('a', 1, 'X', NULL), ('c', 1, 'Y', NULL);"));
    struct Case {
        db::PivotAggregate agg;
        QVariantList firstRow;
    };
    // Rows in order of first appearance: (b,1), (a,1), (a,2), (c,1). Columns: k1, k2, <>, X, Y.
    const Case cases[] = {
        {db::PivotAggregate::Count, {"b", 1, QVariant(), 1, 2}},
        {db::PivotAggregate::Sum, {"b", 1, QVariant(), 9, 7}},
        {db::PivotAggregate::Max, {"b", 1, QVariant(), 9, 5}},
        {db::PivotAggregate::Min, {"b", 1, QVariant(), 9, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.agg));
        db::PivotSpec pivotDef;
        // Column order is the contract: the first keyColumns columns are keys, then the heading,
        // then the value. Ordering by rowid makes first appearance equal to insertion order, which
        // the row checks below rely on.
        pivotDef.sql = QStringLiteral("SELECT k1, k2, p, v FROM t ORDER BY rowid");
        pivotDef.keyColumns = 2;
        pivotDef.aggregate = c.agg;
        db::Recordset rs = db::pivot(DBConn(), pivotDef);
        EXPECT_EQ(rs.fieldNames(), (QStringList{"k1", "k2", "<>", "X", "Y"}));
        ASSERT_EQ(rs.rowCount(), 4);
        for (int i = 0; i < rs.fieldCount(); ++i) {
            // Null is compared separately because a Null also converts to an empty string. The
            // values are compared as text, so integer types of different width do not matter.
            EXPECT_EQ(rs.value(i).isNull(), c.firstRow.at(i).isNull()) << i;
            if (!c.firstRow.at(i).isNull()) {
                EXPECT_EQ(rs.value(i).toString(), c.firstRow.at(i).toString()) << i;
            }
        }
        rs.moveNext();
        EXPECT_EQ(rs.text("k1"), QStringLiteral("a"));
        EXPECT_EQ(rs.value("X").toInt(), c.agg == db::PivotAggregate::Count ? 1 : 7);  // Null values not counted
        rs.moveNext();                                                                 // (a, 2): one row, pivot Null
        EXPECT_EQ(rs.value("<>").toInt(), 1);
        EXPECT_TRUE(rs.isNull("X"));
        rs.moveNext();  // (c, 1): a row whose value is Null counts 0, other aggregates Null
        // Tells two empty cases apart for Count: a cell whose source rows hold only Null values is
        // 0, while a cell without source rows, such as X for (a,2) above, is Null.
        if (c.agg == db::PivotAggregate::Count)
            EXPECT_EQ(rs.value("Y"), QVariant(qlonglong(0)));
        else
            EXPECT_TRUE(rs.isNull("Y"));
    }
    // Given headings, and a statement without rows.
    db::PivotSpec pivotDef;
    pivotDef.sql = QStringLiteral("SELECT k1, p, v FROM t WHERE k1 = ?");
    pivotDef.params = {QStringLiteral("none")};
    // Headings from columnsSql replace those found in the data, so Y and Z appear even though no
    // row matches "none".
    pivotDef.columnsSql = QStringLiteral("SELECT 'Y' UNION SELECT 'Z'");
    db::Recordset empty = db::pivot(DBConn(), pivotDef);
    EXPECT_EQ(empty.fieldNames(), (QStringList{"k1", "Y", "Z"}));
    EXPECT_TRUE(empty.eof());
    pivotDef.sql = QStringLiteral("SELECT p, v FROM t");
    EXPECT_THROW(db::pivot(DBConn(), pivotDef), db::DbError);  // no value column
}

TEST_F(QueriesTest, ClassCrosstabOneColumnPerTrade) {
    addStudent(QStringLiteral("A1"), QStringLiteral("甲"), QStringLiteral("日校"), QStringLiteral("電機科"),
               QStringLiteral("三年級"), QStringLiteral("甲班"), QStringLiteral("001"));
    addStudent(QStringLiteral("A2"), QStringLiteral("乙"), QStringLiteral("日校"), QStringLiteral("電機科"),
               QStringLiteral("三年級"), QStringLiteral("甲班"), QStringLiteral("002"));
    addStudent(QStringLiteral("A3"), QStringLiteral("丙"), QStringLiteral("日校"), QStringLiteral("電機科"),
               QStringLiteral("三年級"), QStringLiteral("乙班"), QStringLiteral("003"));
    bill(QStringLiteral("1000101226"), QStringLiteral("A1"), trade("03000"));
    bill(QStringLiteral("1000201226"), QStringLiteral("A1"), trade("02000", QStringLiteral("A")));
    // A paid bill in the same class. It is A2's only one, so A2 must drop out of the result
    // altogether.
    bill(QStringLiteral("1000301226"), QStringLiteral("A2"),
         trade("03000", QStringLiteral("B"), {{QStringLiteral("SchoolCancelMoney"), 999}}));
    bill(QStringLiteral("1000401226"), QStringLiteral("A3"), trade("11800"));
    db::Recordset rs = classCrosstab(DBConn(), QStringLiteral("日校"), QStringLiteral("電機科"),
                                     QStringLiteral("三年級"), QStringLiteral("甲班"));
    const QStringList names = rs.fieldNames();
    ASSERT_EQ(names.size(), 14);
    // The five columns at positions 9 to 13 end the list of 14. Trade 11800 has no column, because
    // its only bill belongs to 乙班.
    EXPECT_EQ(names.mid(9, 5).join(','), QStringLiteral("姓名,SUMMONEY,SchoolCancelMoney,02000,03000"));
    ASSERT_EQ(rs.rowCount(), 1);  // both bills have the same amount; the paid bill is left out
    EXPECT_EQ(rs.text("02000"), QStringLiteral("02000免學"));
    EXPECT_EQ(rs.text("03000"), QStringLiteral("03000全測"));
    // Without a class: the whole grade.
    EXPECT_EQ(classCrosstab(DBConn(), QStringLiteral("日校"), QStringLiteral("電機科"), QStringLiteral("三年級"),
                            QString())
                  .fieldCount(),
              15);
}
