// The fee rule: one table of choices and the fee items they give, then the rule reading the
// trade table.
#include "registration/SetMoney.h"

#include "support/DataFileTest.h"

using registration::FeeChoice;
using registration::FeeItems;

namespace {

// One row of the table: a set of choices, the practical fee from the trade table, and the items
// that must result.
struct FeeCase {
    const char* what;
    QString trade;
    QString exemption;
    // In the order review, written, practical; a tick sets the matching item to 0.
    std::array<bool, 3> subsidy;
    // The ticked welding sub-items. Their number sets the practical fee, and they matter for trade
    // 00400 alone.
    std::array<bool, 3> welding;
    qint64 tableFee;
    // Items in the order 50, review, written, practical. Empty means the rule gives no fees at
    // all, as when no exemption type is chosen.
    std::optional<FeeItems> expected;
};

// One-letter names keep the rows below narrow enough to read as a table.
const bool Y = true, N = false;

// For welding the first ticked item costs 730 and each further one 350: two give 1080, three give
// 1430. A practical subsidy takes off the 730, so three items leave 700 and a single one leaves 0.
// For other trades the subsidy removes the whole practical fee.
const FeeCase kCases[] = {
    {"full test, fee 1000", "01700", "全測", {N, N, N}, {N, N, N}, 1000, FeeItems{50, 150, 120, 1000}},
    {"written exempt, welding, two items, practical subsidised",
     "00400",
     "免學",
     {N, N, Y},
     {Y, Y, N},
     0,
     FeeItems{50, 150, 0, 350}},
    {"practical exempt, review subsidised", "01700", "免術", {Y, N, N}, {N, N, N}, 1360, FeeItems{50, 0, 120, 0}},
    {"welding, full test, no item", "00400", "全測", {N, N, N}, {N, N, N}, 0, FeeItems{50, 150, 120, 0}},
    {"welding, full test, three items, practical subsidised",
     "00400",
     "全測",
     {N, N, Y},
     {Y, Y, Y},
     0,
     FeeItems{50, 150, 120, 700}},
    {"welding, one item", "00400", "全測", {N, N, N}, {N, Y, N}, 0, FeeItems{50, 150, 120, 730}},
    {"welding, one item, practical subsidised", "00400", "全測", {N, N, Y}, {N, N, Y}, 0, FeeItems{50, 150, 120, 0}},
    {"welding, two items", "00400", "全測", {N, N, N}, {Y, N, Y}, 0, FeeItems{50, 150, 120, 1080}},
    {"welding, three items", "00400", "免學", {N, N, N}, {Y, Y, Y}, 0, FeeItems{50, 150, 0, 1430}},
    {"welding, practical exempt, three items", "00400", "免術", {N, N, N}, {Y, Y, Y}, 0, FeeItems{50, 150, 120, 0}},
    {"welding code with blanks around it", " 00400 ", "全測", {N, N, N}, {Y, Y, N}, 999, FeeItems{50, 150, 120, 1080}},
    {"welding fee is never the table's", "00400", "全測", {N, N, N}, {N, N, N}, 999, FeeItems{50, 150, 120, 0}},
    {"ticked sub-items do not count for another trade",
     "01700",
     "全測",
     {N, N, N},
     {Y, Y, Y},
     1360,
     FeeItems{50, 150, 120, 1360}},
    {"all three subsidised, full test", "01700", "全測", {Y, Y, Y}, {N, N, N}, 1360, FeeItems{50, 0, 0, 0}},
    {"written subsidy under written exempt", "01700", "免學", {N, Y, N}, {N, N, N}, 1360, FeeItems{50, 150, 0, 1360}},
    {"practical subsidy, ordinary trade", "03000", "免學", {N, N, Y}, {N, N, N}, 1170, FeeItems{50, 150, 0, 0}},
    {"Null fee counts 0", "17000", "全測", {N, N, N}, {N, N, N}, 0, FeeItems{50, 150, 120, 0}},
    {"nothing chosen leaves the fees", "01700", "", {Y, N, N}, {N, N, N}, 1360, std::nullopt},
};

// Takes unwrapped items, so callers dereference the optional and must pass a choice that yields
// fees.
qint64 sum(const FeeItems& f) { return registration::feeTotal(f); }

}  // namespace

// The trace puts the row's description into a failure message. A row that disagrees on whether
// there are fees ends the test; differing amounts are reported and the loop goes on.
TEST(FeeRule, TableOfChoices) {
    for (const FeeCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const FeeChoice choice{c.trade, c.exemption, c.subsidy, c.welding};
        const auto got = registration::feeItems(choice, c.tableFee);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_EQ(*got, *c.expected);
        }
    }
}

TEST(FeeRule, WorkedTotals) {
    // The worked examples' totals: 1320, 550, 170; welding 320 and 1020.
    EXPECT_EQ(sum(*registration::feeItems({"01700", "全測", {N, N, N}, {N, N, N}}, 1000)), 1320);
    // Two sub-items cost 730 + 350 = 1080, less the subsidised 730: 50 + 150 + 0 + 350 = 550.
    EXPECT_EQ(sum(*registration::feeItems({"00400", "免學", {N, N, Y}, {Y, N, Y}}, 0)), 550);
    // The review subsidy and the practical exemption leave 50 + 0 + 120 + 0 = 170; the table fee
    // of 820 is not charged.
    EXPECT_EQ(sum(*registration::feeItems({"09606", "免術", {Y, N, N}, {N, N, N}}, 820)), 170);
    EXPECT_EQ(sum(*registration::feeItems({"00400", "全測", {N, N, N}, {N, N, N}}, 0)), 320);
    // 1430 - 730 = 700 for the practical part, so 50 + 150 + 120 + 700 = 1020.
    EXPECT_EQ(sum(*registration::feeItems({"00400", "全測", {N, N, Y}, {Y, Y, Y}}, 0)), 1020);
}

TEST(FeeRule, TotalOfShownTexts) {
    // Totals can also be taken from four texts, where an empty one counts as 0: 50 + 150 + 0 +
    // 1000.
    EXPECT_EQ(registration::feeTotal({"50", "150", "", "1000"}), 1200);
    EXPECT_EQ(registration::feeTotal({"", "", "", ""}), 0);
}

// A suite of its own, because googletest does not allow tests with different fixture classes under
// one suite name.
class FeeRuleOnFile : public testing_support::DataFileTest {};

TEST_F(FeeRuleOnFile, PracticalFeeReadFromTheTradeTableEachTime) {
    db::Connection& c = core::DBConn();
    EXPECT_EQ(registration::practicalFeeOf(c, "01700"), 1360);
    // Blanks around the trade code are ignored.
    EXPECT_EQ(registration::practicalFeeOf(c, " 01700 "), 1360);
    EXPECT_EQ(registration::practicalFeeOf(c, "17000"), 0);  // Null fee
    EXPECT_EQ(registration::practicalFeeOf(c, "99999"), 0);  // unknown trade
    // The table gets a fee other than 0 first, so the 0 that follows shows the welding row's fee
    // is not used.
    c.execute("UPDATE 在校生報檢職類 SET 術科費用 = 880 WHERE 職類代碼 = '00400'");
    EXPECT_EQ(registration::practicalFeeOf(c, "00400"), 0);  // the welding fee is the sub-items'
    // The same trade was read as 1360 above. Getting 1400 now shows that no earlier value is kept
    // between calls.
    c.execute("UPDATE 在校生報檢職類 SET 術科費用 = 1400 WHERE 職類代碼 = '01700'");
    EXPECT_EQ(registration::practicalFeeOf(c, "01700"), 1400);
}
