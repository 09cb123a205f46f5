// The search behind the slip print panels, without them: each search kind matches its own
// column, within one kind of bill, and a kind that names no column fails.

#include "printing/SlipLookup.h"
#include "support/DataFileTest.h"

#include <stdexcept>

namespace {

// Stores six bills and checks which of them findSlips returns. The four "V" and two "G" bills
// differ in amount, date and payment, so each filter has at least one bill to leave out. Most
// checks go through codes(), which keeps only the cancel codes in the order found.
class SlipLookupTest : public testing_support::DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        bill("1000101120", "A123456789", "王小明", "V", 1650, "1151120");
        bill("1000201201", "A123000001", "王大同", "V", 900, "1151201");
        bill("1000301201", "B222333444", "李四", "V", 0, "1151201");
        bill("1000401215", "A123999999", "陳五", "V", 1650, "1151215", true);
        bill("1000601226", "G000000001", "臨海工會", "G", 3200, "1151226");
        bill("1000701226", "G000000002", "漁會", "G", 0, "1151226");
    }

    // The id is the first five characters of the code, so "1000101120" is stored under "10001". A
    // paid bill gets its full amount in SchoolCancelMoney, an unpaid one 0.
    static void bill(const QString& code, const QString& idno, const QString& name, const QString& kind, qint64 amount,
                     const QString& adddate, bool paid = false) {
        insert("報檢資料", {{"id", code.left(5)},
                            {"cancelcode", code},
                            {"idno", idno},
                            {"name", name},
                            {"EnterKind", kind},
                            {"SUMMONEY", amount},
                            {"ADDDATE", adddate},
                            {"SchoolCancelMoney", paid ? amount : 0}});
    }
    static QStringList codes(const QString& kind, const QString& pattern, const QString& billKind) {
        QStringList out;
        for (const printing::SlipRow& r : printing::findSlips(core::DBConn(), kind, pattern, billKind))
            out << r.cancelcode;
        return out;
    }
};

// Without kind and pattern, 1000301201 drops out for its amount of 0 and 1000401215 because it is
// paid. A search by date or name does list the amount 0 bill, but the paid one stays out even when
// "a123%" fits its ID. The last case names an existing bill of the other kind.
TEST_F(SlipLookupTest, EachKindMatchesItsColumnWithinOneKindOfBill) {
    struct Case {
        const char *kind, *pattern, *billKind;
        QStringList codes;  // newest first
    } cases[] = {
        {"", "", "V", {"1000201201", "1000101120"}},  // unpaid with an amount
        {"報檢日期", "1151201", "V", {"1000301201", "1000201201"}},
        {"身分證號", "a123%", "V", {"1000201201", "1000101120"}},
        {"姓名", "李%", "V", {"1000301201"}},
        {"銷帳編號", "1000401215", "V", {}},  // paid
        {"姓名", "%會", "G", {"1000701226", "1000601226"}},
        {"身分證號", "G000000001", "V", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.pattern + " " + c.billKind);
        EXPECT_EQ(codes(c.kind, c.pattern, c.billKind), c.codes);
    }
    const QVector<printing::SlipRow> found = printing::findSlips(core::DBConn(), "銷帳編號", "1000101120", "V");
    // ASSERT, not EXPECT, because found[0] below needs a row.
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].idno, "A123456789");
    EXPECT_EQ(found[0].name, "王小明");
    EXPECT_EQ(found[0].adddate, "1151120");
    // A kind that is not known throws, so it can't be mistaken for a search that found nothing.
    EXPECT_THROW(printing::findSlips(core::DBConn(), "電話", "02%", "V"), std::invalid_argument);
}

}  // namespace
