// The rules of a top-up bill: the row of a new bill and its collection code.
#include "registration/TopUpBill.h"

#include "core/modComm.h"
#include "support/DataFileTest.h"

using namespace testing_support;

namespace {

class TopUpTest : public DataFileTest {};

TEST_F(TopUpTest, AmountUpTo20000TakesTheFirstCollectionCode) {
    struct Case {
        const char* amount;
        const char* code;
    } cases[] = {{"20000", "1A1"}, {"20001", "1A2"}, {"1", "1A1"}};
    for (const Case& c : cases) {
        const QVariantMap row =
            registration::topup::newBillRow(core::DBConn(), {"S000000001", "甲", c.amount, "差額", "1160115"});
        EXPECT_EQ(row.value("familycode1").toString().right(3), c.code) << c.amount;
        EXPECT_EQ(row.value("MONEY").toLongLong(), QString(c.amount).toLongLong());
        EXPECT_EQ(row.value("SUMMONEY").toLongLong(), QString(c.amount).toLongLong());
    }
}

}  // namespace
