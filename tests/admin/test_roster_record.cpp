// The checks of a roster record on their own.
#include "admin/RosterRecord.h"

#include <gtest/gtest.h>

namespace {

using admin::RosterRecord;

class DataOneInTest : public ::testing::Test {};

TEST_F(DataOneInTest, TheBirthdayCheckLooksOnlyAtLengthMonthAndDay) {
    // The seven characters are three of year, two of month and two of day. 30 February passes, and
    // so does a year of letters.
    for (const char* ok : {"0950230", "0951231", "9990131", "abc0101"})
        EXPECT_TRUE(RosterRecord::birthdayLooksRight(QString::fromLatin1(ok))) << ok;
    // In turn: month 13, day 0, day 32, six characters, eight characters, month 0.
    for (const char* bad : {"0951301", "0950500", "0950132", "095051", "09505011", "0950001"})
        EXPECT_FALSE(RosterRecord::birthdayLooksRight(QString::fromLatin1(bad))) << bad;
}

}  // namespace
