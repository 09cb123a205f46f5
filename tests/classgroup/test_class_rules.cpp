// The class registration rules without the panel: the checks before a registration, the class
// fee rule, the bill a class registration writes, and the clearing of a bill with its archive
// copy.

#include "classgroup/ClassRegistration.h"
#include "support/DataFileTest.h"

#include "core/modComm.h"
#include "platform/Error.h"

#include <functional>
#include <optional>

using namespace testing_support;
using classgroup::ClassFee;

// gtest finds this overload by argument-dependent lookup, so it has to stand in the global
// namespace beside QString and not in the unnamed one below. A failed comparison then shows the
// text itself in quotes.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The checks come in a fixed order: each case breaks one check and every later one, so only
// the first broken check may answer.
TEST(ClassRegistrationChecks, RefuseWithTheFirstFailedCheckInOrder) {
    using classgroup::ClassField;
    // A request that passes every check; each case spoils a copy of it. Trade 00400 brings the
    // welding check into play and 免術 the year check, so both can be broken by clearing a single
    // field.
    classgroup::ClassRequest ok;
    ok.tradeFound = true;
    ok.listedRows = 3;
    ok.exemptionChosen = true;
    ok.tradeCode = "00400";
    ok.weldingTicked = 1;
    ok.exemption = "免術";
    ok.yearTag = "104";
    const QString yearText =
        "您所輸入的為免學或免術，但並未選取學科或術科及格年度，請確認後再試一次!\n"
        "註：若您所選擇的學生中免試年度皆不同者，可先選取一個年度後再另行修改";
    // An empty field means the request must be accepted, and text is then not compared. Otherwise
    // field and text are those of the one refusal expected.
    struct Case {
        const char* what;
        std::function<void(classgroup::ClassRequest&)> change;
        std::optional<ClassField> field;
        QString text;
    };
    // The refusals follow the order of the checks: trade, list, exemption, welding sub-item, year.
    // "empty list", for example, also drops the exemption, the sub-item and the year, yet only the
    // list may be named.
    const Case cases[] = {
        {"all fine", [](auto&) {}, std::nullopt, {}},
        {"unknown trade first", [](auto& r) { r = {}; }, ClassField::Trade, "職類代碼錯誤，請確認後再試一次！"},
        {"empty list",
         [](auto& r) {
             r.listedRows = 0;
             r.exemptionChosen = false;
             r.weldingTicked = 0;
             r.yearTag.clear();
         },
         ClassField::List, "您沒有選擇班級等資料"},
        {"no exemption",
         [](auto& r) {
             r.exemptionChosen = false;
             r.weldingTicked = 0;
             r.yearTag.clear();
         },
         ClassField::Exemption, "您忘了選擇免試別哦!"},
        {"welding without sub-item",
         [](auto& r) {
             r.weldingTicked = 0;
             r.yearTag.clear();
         },
         ClassField::Welding, "您所輸入的職類為一般手工電焊,但未選擇報檢細項!!"},
        {"other trade needs no sub-item",
         [](auto& r) {
             // Nothing is ticked here either, so the acceptance can only come from the trade code:
             // the sub-item is demanded for 00400 and not for 01300. The year stays 104 to keep
             // the last check quiet.
             r.tradeCode = "01300";
             r.weldingTicked = 0;
         },
         std::nullopt,
         {}},
        {"exemption without year", [](auto& r) { r.yearTag.clear(); }, ClassField::Year, yearText},
        {"全測 needs no year",
         [](auto& r) {
             // The same missing year that is refused under 免術 passes here, so the year check hangs
             // on the exemption type.
             r.exemption = "全測";
             r.yearTag.clear();
         },
         std::nullopt,
         {}},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, since the changes would otherwise pile up from one case to
        // the next.
        classgroup::ClassRequest r = ok;
        c.change(r);
        const auto refusal = classgroup::classRegistrationRefusal(r);
        // This must be an ASSERT: it settles that refusal and c.field are either both set or both
        // empty, and both are dereferenced below.
        ASSERT_EQ(refusal.has_value(), c.field.has_value()) << c.what;
        if (!refusal)
            continue;
        EXPECT_EQ(refusal->field, *c.field) << c.what;
        EXPECT_EQ(refusal->text, c.text) << c.what;
    }
}

// The practical fee is a QVariant so that a row can give Null, a whole amount or a fraction.
struct FeeCase {
    const char* code;
    const char* exemption;
    QVariant practical;
    int welding;
    qint64 money, summoney;
};

TEST(ClassFeeRule, FollowsTheTableOfExemptionTypes) {
    // The rows add up as practical fee + 270 for 全測, practical fee + 150 for 免學 and a flat 270 for
    // 免術, with summoney 50 above money: 1690 + 270 = 1960, then 2010. For 00400 one, two or three
    // sub-items stand for a practical fee of 730, 1080 or 1430, so 免學 with two gives 1080 + 150 =
    // 1230.
    const FeeCase cases[] = {
        {"01300", "全測", 1690, 0, 1960, 2010},
        {"01300", "免學", 1690, 0, 1840, 1890},
        {"01300", "免術", 1690, 0, 270, 320},
        {"17000", "全測", QVariant(), 0, 270, 320},  // Null practical fee counts as 0
        {"17000", "免學", QVariant(), 0, 150, 200},
        {"00400", "全測", QVariant(), 1, 1000, 1050},  // welding: by the ticked sub-items
        {"00400", "全測", QVariant(), 2, 1350, 1400},
        {"00400", "全測", QVariant(), 3, 1700, 1750},
        {"00400", "免學", QVariant(), 2, 1230, 1280},
        {"00400", "免術", QVariant(), 3, 270, 320},
        {"00400", "全測", 5000, 1, 1000, 1050},    // 00400 ignores its stored fee
        {"01300", "全測", 1690.5, 0, 1960, 2010},  // halves go to the even number
        {"01300", "全測", 1691.5, 0, 1962, 2012},
        {"01300", "全測", 1690.6, 0, 1961, 2011},
        {"99999", "全測", 32447, 0, 32717, 32767},  // the largest amount that fits
        {"99999", "免術", 99999, 0, 270, 320},      // 免術 never uses the practical fee
    };
    for (const FeeCase& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.exemption + " " + c.practical.toString().toStdString());
        // The code is plain ASCII, but the exemption is Chinese text and has to be decoded as
        // UTF-8 or it would arrive garbled.
        const ClassFee fee =
            classgroup::classFee(QString::fromLatin1(c.code), QString::fromUtf8(c.exemption), c.practical, c.welding);
        EXPECT_EQ(fee.money, c.money);
        EXPECT_EQ(fee.summoney, c.summoney);
    }
}

// The limit applies to summoney as well as to money. 32448 + 270 = 32718 would still fit, but 50
// more makes 32768, one above the largest 16-bit value; the table above holds the neighbour 32447,
// which is accepted. With 32700 and 免學 money is already too large at 32850.
TEST(ClassFeeRule, AnAmountBeyondSixteenBitsIsRefused) {
    EXPECT_THROW(classgroup::classFee("99999", "全測", 32448, 0), platform::Refusal);  // SUMMONEY 32768
    EXPECT_THROW(classgroup::classFee("99999", "免學", 32700, 0), platform::Refusal);
    EXPECT_THROW(classgroup::classFee("99999", "全測", 40000, 0), platform::Refusal);
    // EXPECT_THROW swallows the exception, so the call is made again to read its message. Should
    // nothing be thrown here, the comparison is skipped, but the first EXPECT_THROW has then
    // failed on the same arguments.
    try {
        classgroup::classFee("99999", "全測", 32448, 0);
    } catch (const platform::Refusal& e) {
        EXPECT_EQ(e.message(), QStringLiteral("報檢費用超出可計算的範圍（溢位），無法建立報檢資料！"));
    }
}

// Bills are written through classgroup and read back with plain SQL, so a wrong column shows up
// independently of the code that filled it.
class ClassBillTest : public DataFileTest {
protected:
    // Returns the bill as a map from column name to value, and an empty map when there is no such
    // bill, which the clearing tests use as the sign that it is gone. The keys are case-sensitive,
    // and a misspelt one reads as an invalid QVariant whose isNull is true, so take care with
    // names in the Null checks.
    static QVariantMap bill(const QString& cc) {
        db::Recordset rs = core::DBConn().query("SELECT * FROM 報檢資料 WHERE cancelcode = ?", {cc});
        QVariantMap m;
        if (!rs.eof())
            for (int i = 0; i < rs.fieldCount(); ++i)
                m[rs.fieldName(i)] = rs.value(i);
        return m;
    }
    // The fee comes from the real fee rule with no welding sub-item, so this helper suits trades
    // other than 00400. The year is left unset for the caller to fill.
    static classgroup::ClassTrade trade(const QString& code, const QString& exemption, qint64 practical) {
        classgroup::ClassTrade t;
        t.tradeCode = code;
        t.tradeName = "冷凍空調裝修";
        t.exemption = exemption;
        t.fee = classgroup::classFee(code, exemption, practical, 0);
        return t;
    }
};

TEST_F(ClassBillTest, WritesAnInSchoolBillWithItsCodes) {
    classgroup::ClassTrade t = trade("01300", "免學", 1690);
    t.yearTag = "103";
    const QString cc = classgroup::addClassBill(core::DBConn(), t, "A123456789", "王小明");
    const QVariantMap b = bill(cc);
    ASSERT_FALSE(b.isEmpty());
    EXPECT_EQ(b["EnterKind"].toString(), "V");
    EXPECT_EQ(b["idno"].toString(), "A123456789");
    EXPECT_EQ(b["name"].toString(), "王小明");
    EXPECT_EQ(b["prf"].toString(), "01300");
    EXPECT_EQ(b["prfname"].toString(), "冷凍空調裝修");
    // 免學 is stored as the letter A with its year beside it. The second bill below, a 全測, must
    // leave both columns Null.
    EXPECT_EQ(b["dstng"].toString(), "A");
    EXPECT_EQ(b["dstngyear"].toString(), "103");
    // 1690 + 150 = 1840 for 免學, and 50 more for the sum.
    EXPECT_EQ(b["MONEY"].toLongLong(), 1840);
    EXPECT_EQ(b["SUMMONEY"].toLongLong(), 1890);
    // These literals hold only while the fixture supplies the same pay deadline and the same
    // current day; yr is the year part of that day.
    EXPECT_EQ(b["PAYENDDATE"].toString(), "1160110");
    EXPECT_EQ(b["ADDDATE"].toString(), "1151226");
    EXPECT_EQ(b["yr"].toString(), "115");
    EXPECT_EQ(b["print"].toString(), "0");
    EXPECT_EQ(b["paymoney"].toString(), "0");
    EXPECT_EQ(b["SchoolCancelMoney"].toLongLong(), 0);
    // Columns that do not apply to this bill must be Null in the table. An empty string would fail
    // here.
    EXPECT_TRUE(b["SkillList"].isNull());
    EXPECT_TRUE(b["WEAKID"].isNull());
    EXPECT_TRUE(b["subsidy1"].isNull());
    EXPECT_EQ(b["familycode2"].toString(), b["POSTCHK"].toString());
    EXPECT_FALSE(b["POSTCHK"].toString().isEmpty());
    EXPECT_FALSE(b["ATMCHK"].toString().isEmpty());
    EXPECT_FALSE(b["chinamoney"].toString().isEmpty());
    // The cancel code begins with the bill's id.
    EXPECT_TRUE(cc.startsWith(b["id"].toString()));

    // The next bill takes the next number; 全測 stores no exemption, no year.
    const QString cc2 = classgroup::addClassBill(core::DBConn(), trade("01300", "全測", 1690), "B123456789", "李四");
    EXPECT_NE(cc2, cc);
    EXPECT_TRUE(bill(cc2)["dstng"].isNull());
    EXPECT_TRUE(bill(cc2)["dstngyear"].isNull());
}

TEST_F(ClassBillTest, TheCollectionCodeChangesAbove20000) {
    // 19680 + 320 = 20000 uses the 20K code, one dollar more the 40K code.
    const QString at = classgroup::addClassBill(core::DBConn(), trade("01300", "全測", 19680), "A1", "甲");
    const QString above = classgroup::addClassBill(core::DBConn(), trade("01300", "全測", 19681), "A2", "乙");
    EXPECT_EQ(bill(at)["SUMMONEY"].toLongLong(), 20000);
    EXPECT_EQ(bill(above)["SUMMONEY"].toLongLong(), 20001);
    // Only the end is compared, because the part of familycode1 before the collection code comes
    // from the pay deadline.
    EXPECT_TRUE(bill(at)["familycode1"].toString().endsWith(core::settings().CollectCode20K));
    EXPECT_TRUE(bill(above)["familycode1"].toString().endsWith(core::settings().CollectCode40K));
}

TEST_F(ClassBillTest, ClearingArchivesTheBillAndKeepsAPaidOne) {
    const QString cc = classgroup::addClassBill(core::DBConn(), trade("01300", "全測", 1690), "A1", "甲");
    // Taken before the clearing, since afterwards the row can no longer be read for the comparison
    // with its archive copy.
    const QVariantMap before = bill(cc);
    EXPECT_TRUE(classgroup::clearBill(core::DBConn(), cc));
    EXPECT_TRUE(bill(cc).isEmpty());
    db::Recordset arch = core::DBConn().query("SELECT * FROM 被刪除之報檢資料 WHERE cancelcode = ?", {cc});
    ASSERT_FALSE(arch.eof());
    EXPECT_EQ(arch.value("SUMMONEY").toLongLong(), before["SUMMONEY"].toLongLong());

    const QString paid = classgroup::addClassBill(core::DBConn(), trade("01300", "全測", 1690), "A2", "乙");
    // 2010 is the full sum of this bill, 1690 + 270 + 50. This mark is the only thing that sets
    // the bill apart from the one cleared above.
    core::DBConn().execute("UPDATE 報檢資料 SET SchoolCancelMoney = 2010 WHERE cancelcode = ?", {paid});
    // The archive already holds the first bill, so the check compares two counts instead of
    // expecting zero.
    const auto archived = [] { return core::DBConn().scalar("SELECT count(*) FROM 被刪除之報檢資料").toInt(); };
    const int archivedBefore = archived();
    EXPECT_FALSE(classgroup::clearBill(core::DBConn(), paid));
    EXPECT_FALSE(bill(paid).isEmpty());
    EXPECT_EQ(archived(), archivedBefore);
}

TEST_F(ClassBillTest, ABillIsNotDeletedWhenItsArchiveCopyFails) {
    const QString cc = classgroup::addClassBill(core::DBConn(), trade("01300", "全測", 1690), "A1", "甲");
    // The trigger makes SQLite abort the archive insert, which reaches the caller as db::DbError.
    // A clearing that deleted the bill first and did not roll back would lose it here.
    core::DBConn().execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON 被刪除之報檢資料 BEGIN SELECT RAISE(ABORT, 'full'); END");
    EXPECT_THROW(classgroup::clearBill(core::DBConn(), cc), db::DbError);
    EXPECT_FALSE(bill(cc).isEmpty());
}

class ClassCascadeTest : public DataFileTest {};

// The class panel's cascade: each level lists what stands under the choices above it, once
// each; subjects ascending, grades and classes descending.
TEST_F(ClassCascadeTest, EachLevelListsWhatStandsUnderTheChoicesAbove) {
    // The first two students share a class, which must be listed once. The night school student
    // also has the subject 電機科, so its grade and class would show up in the day school lists if a
    // query left out the school.
    addStudent("A100000001", "甲一", "日校", "電機科", "三年級", "甲班", "S001");
    addStudent("A100000002", "甲二", "日校", "電機科", "三年級", "甲班", "S002");
    addStudent("A100000003", "乙一", "日校", "電機科", "三年級", "乙班", "S003");
    addStudent("A100000004", "丙一", "日校", "電機科", "二年級", "甲班", "S004");
    addStudent("A100000005", "丁一", "日校", "工科", "一年級", "甲班", "S005");
    addStudent("A100000006", "夜一", "夜校", "電機科", "一年級", "丙班", "N001");
    // Collects the first column in the order the query delivers it, so the comparisons below also
    // test the sorting.
    const auto values = [](const printing::CascadeQuery& q) {
        QStringList out;
        for (const db::Row& r : core::DBConn().query(q.sql, q.params))
            out << r.text(0);
        return out;
    };
    EXPECT_EQ(values(classgroup::classSubjects("日校")), QStringList({"工科", "電機科"}));
    // This order is not that of the Unicode code points: 三 is U+4E09 and 二 is U+4E8C, so a plain
    // descending sort would put 二年級 first. Changing the sorting of the query can break this line
    // while the other lists still pass.
    EXPECT_EQ(values(classgroup::classGrades("日校", "電機科")), QStringList({"三年級", "二年級"}));
    EXPECT_EQ(values(classgroup::classChoices("日校", "電機科", "三年級")), QStringList({"甲班", "乙班"}));
    EXPECT_EQ(values(classgroup::classChoices("夜校", "電機科", "一年級")), QStringList({"丙班"}));
}

}  // namespace
