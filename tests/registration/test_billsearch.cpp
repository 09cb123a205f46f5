// The rules of the bill search: a bill of several rows archived and deleted whole.
#include "registration/BillSearch.h"

#include "core/modComm.h"
#include "support/DataFileTest.h"

using namespace testing_support;

namespace {

const QString kBills = QStringLiteral("報檢資料");
const QString kArchive = QStringLiteral("被刪除之報檢資料");

// The table name is joined into the SQL because a placeholder cannot stand for a table; the code
// itself is bound.
qint64 rowsOf(const QString& table, const QString& code) {
    return core::DBConn().scalar("SELECT count(*) FROM " + table + " WHERE cancelcode = ?", {code}).toLongLong();
}

class BillSearchTest : public DataFileTest {
protected:
    // One unpaid, unprinted row of an individual bill.
    static void addBill(const QString& code, const QString& idno, const QString& name, qint64 amount) {
        // The id is the first five characters of the code, so "1000601226" gives "10006" and two
        // rows of one bill share both id and cancel code.
        insert(kBills, {{"id", code.left(5)},
                        {"idno", idno},
                        {"EnterKind", "V"},
                        {"name", name},
                        {"cancelcode", code},
                        {"SUMMONEY", amount},
                        {"print", "0"},
                        {"SchoolCancelMoney", 0}});
    }
};

TEST_F(BillSearchTest, BillWithSeveralRowsIsArchivedAndDeletedWhole) {
    // The two rows differ only in amount, so nothing but the shared cancel code ties them together
    // as one bill.
    addBill("1000601226", "C100200300", "林六", 450);
    addBill("1000601226", "C100200300", "林六", 300);
    EXPECT_EQ(registration::billsearch::deleteBill(core::DBConn(), "1000601226"),
              registration::billsearch::DeleteResult::Deleted);
    EXPECT_EQ(rowsOf(kBills, "1000601226"), 0);
    // A count of 2 shows that both rows were copied, not just the first.
    EXPECT_EQ(rowsOf(kArchive, "1000601226"), 2);
}

}  // namespace
