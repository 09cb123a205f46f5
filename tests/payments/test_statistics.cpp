// The rebuild of 報檢總統計表 from the crosstabs.

#include "SumBills.h"
#include "payments/Statistics.h"

namespace {

class SumTest : public sumtest::SumBills {};

TEST_F(SumTest, RebuildWritesTheCountsTheCrosstabsGive) {
    typicalBills();
    // A stale row of an earlier rebuild disappears.
    insert(QStringLiteral("報檢總統計表"), {{QStringLiteral("職類代碼"), QStringLiteral("99999")}});

    const payments::StatisticsRebuild r = payments::Statistics::rebuild(core::DBConn());
    EXPECT_EQ(r.trades, 2);
    EXPECT_TRUE(r.hasSpecial);

    db::Recordset rs = core::DBConn().query(payments::Statistics::listSql());
    ASSERT_EQ(rs.rowCount(), 2);
    struct Expect {
        const char* column;
        QVariant v02000, v03000;
    };
    const Expect expected[] = {
        {"年度", QStringLiteral("115"), QStringLiteral("115")},
        {"學校", QStringLiteral("臨海高級工業職業學校"), QStringLiteral("臨海高級工業職業學校")},
        {"職類代碼", QStringLiteral("02000"), QStringLiteral("03000")},
        {"職類名稱", QStringLiteral("工業配線"), QStringLiteral("室內配線")},
        {"總報檢人數", 4, 1},
        {"一般全測", 2, 0},  // 03000 has no 全測: a Null of the crosstab, written 0
        {"一般免學", 0, 0},  // no column 免學 in the general crosstab
        {"一般免術", 1, 1},
        {"特定對象全測", 0, 0},
        {"特定對象免學", 1, 0},  // 03000 has no row in B5
        {"特定對象免術", 0, 0},
        {"已銷帳一般全測", 1, 0},
        {"已銷帳一般免學", 0, 0},
        {"已銷帳一般免術", 0, 0},
        {"已銷帳特定對象全測", 0, 0},
        {"已銷帳特定對象免學", 1, 0},
        {"已銷帳特定對象免術", 0, 0},
    };
    for (const Expect& e : expected) {
        const QString c = QString::fromUtf8(e.column);
        rs.moveFirst();
        EXPECT_EQ(rs.value(c).toString(), e.v02000.toString()) << e.column << " of 02000";
        rs.moveNext();
        EXPECT_EQ(rs.value(c).toString(), e.v03000.toString()) << e.column << " of 03000";
    }
}

}  // namespace
