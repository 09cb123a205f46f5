// The special identities' rules on a fresh data file, without their dialog.
#include "WeakIdRows.h"
#include "admin/WeakIdRules.h"
#include "platform/Error.h"
#include "support/DataFileTest.h"

namespace {

using namespace testing_support;
using weakidtest::storedRows;

class WeakIdTest : public DataFileTest {};

TEST_F(WeakIdTest, ACodeLongerThanTheTablesKeyIsRefusedBeforeWriting) {
    admin::SpecialIdentity rules(core::DBConn());
    try {
        rules.add(QStringLiteral("123456"), QStringLiteral("太長"));
        ADD_FAILURE() << "no refusal";
    } catch (const platform::Refusal& r) {
        EXPECT_EQ(r.message(), QStringLiteral("特定對象身份代碼最多5個字元，請修改後再試一次"));
    }
    EXPECT_EQ(storedRows().size(), 5);
}

}  // namespace
