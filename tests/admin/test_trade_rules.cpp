// The trade rules on their own: the fee read from its text, and the restriction both ways.
#include "admin/TradeRules.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

namespace {

using admin::TradeRules;

TEST(TradeRules, FeeTextReadsTheNumberItBeginsWith) {
    struct Case {
        const char* text;
        qint64 fee;
    };
    // Blanks, tabs and line breaks are skipped wherever they stand, then reading stops at the
    // first character that cannot belong to a number: "1,200" gives 1 and "元1500" gives 0. Halves
    // go to the even neighbour, so 12.5 becomes 12 but 13.5 becomes 14. Exponents count, as do the
    // prefixes &H (16) and &o (15); full-width digits do not.
    const Case cases[] = {
        {"1200", 1200}, {" 1 2 0 0", 1200}, {"1,200", 1}, {"1500元", 1500}, {"abc", 0},    {"", 0},   {"元1500", 0},
        {"-5", -5},     {"12.5", 12},       {"13.5", 14}, {"12.7", 13},     {"1e3", 1000}, {"2E", 2}, {"&H10", 16},
        {"&o17", 15},   {"\t9\n9", 99},     {"１２", 0},  {".5", 0},        {"+7", 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TradeRules::feeValue(QString::fromUtf8(c.text)), c.fee) << c.text;
    // A number too large for a fee is refused by an exception, not cut down or wrapped.
    EXPECT_THROW(TradeRules::feeValue(QStringLiteral("99999999999")), platform::Refusal);
}

TEST(TradeRules, RestrictionBothWays) {
    EXPECT_EQ(TradeRules::restrictionValue(true, true).toString(), QStringLiteral("免學免術"));
    EXPECT_EQ(TradeRules::restrictionValue(true, false).toString(), QStringLiteral("免學"));
    EXPECT_EQ(TradeRules::restrictionValue(false, true).toString(), QStringLiteral("免術"));
    // No restriction is stored as null, not as an empty string.
    EXPECT_TRUE(TradeRules::restrictionValue(false, false).isNull());
    struct Case {
        const char* stored;
        bool a;
        bool b;
    };
    // The stored text is matched as a whole: the two words in the other order tick neither box.
    const Case cases[] = {{"免學免術", true, true},
                          {"免學", true, false},
                          {"免術", false, true},
                          {"免術免學", false, false},
                          {"", false, false}};
    for (const Case& c : cases) {
        const auto boxes = TradeRules::restrictionBoxes(QString::fromUtf8(c.stored));
        EXPECT_EQ(boxes.freeWritten, c.a) << c.stored;
        EXPECT_EQ(boxes.freePractical, c.b) << c.stored;
    }
}

}  // namespace
