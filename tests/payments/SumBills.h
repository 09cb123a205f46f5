/*
 * Prepares settings and registrations on which statistics can be counted. The settings are stored
 * before the test body runs; a test then adds single registrations of its own or takes the
 * ready-made set, which puts students on the roster and then adds bills that name them by ID
 * number. Nothing is returned: the rows in the data file are the shared state that the statistics
 * read.
 */
#pragma once
// The statistics' ground: the settings of a school in use and registrations of a few trades,
// paid and unpaid, general and special.

#include "support/DataFileTest.h"

namespace sumtest {

class SumBills : public testing_support::DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        storeSettings();
    }

    // One registration; paid when paid is true.
    void bill(const QString& cc, const QString& idno, const QString& prf, const QString& dstng = {},
              const QString& weakid = {}, bool paid = false, const QString& kind = QStringLiteral("V"),
              const QString& name = {}) {
        // The id is the first five characters of the cancel code, so "1000101226" gives "10001",
        // and codes that share these five share an id. An empty prf, dstng or weakid is stored as
        // NULL, not as empty text. Paid sets the mark 999, unpaid 0.
        insert(QStringLiteral("報檢資料"),
               {{QStringLiteral("id"), cc.left(5)},
                {QStringLiteral("cancelcode"), cc},
                {QStringLiteral("yr"), QStringLiteral("115")},
                {QStringLiteral("vunroperson"), QStringLiteral("1")},
                {QStringLiteral("idno"), idno},
                {QStringLiteral("name"), name},
                {QStringLiteral("EnterKind"), kind},
                {QStringLiteral("prf"), prf.isEmpty() ? QVariant() : QVariant(prf)},
                {QStringLiteral("dstng"), dstng.isEmpty() ? QVariant() : QVariant(dstng)},
                {QStringLiteral("WEAKID"), weakid.isEmpty() ? QVariant() : QVariant(weakid)},
                {QStringLiteral("SUMMONEY"), 1550},
                {QStringLiteral("SchoolCancelMoney"), paid ? 999 : 0}});
    }

    // 02000: general 全測 x2 (one paid) and 免術 x1; special 免學 x1 (paid).
    // 03000: general 免術 x1 only. No general 免學 and no special 全測/免術 anywhere.
    void typicalBills() {
        // Students 1, 2 and 5 share one class; 3 differs in department and class, 4 in division
        // and grade, so grouping by any of the four gives more than one group.
        addStudent(QStringLiteral("A100000001"), QStringLiteral("王大明"), QStringLiteral("日校"),
                   QStringLiteral("電機科"), QStringLiteral("三年級"), QStringLiteral("甲班"), QStringLiteral("S001"));
        addStudent(QStringLiteral("A100000002"), QStringLiteral("李小華"), QStringLiteral("日校"),
                   QStringLiteral("電機科"), QStringLiteral("三年級"), QStringLiteral("甲班"), QStringLiteral("S002"));
        addStudent(QStringLiteral("A100000003"), QStringLiteral("陳阿土"), QStringLiteral("日校"),
                   QStringLiteral("電子科"), QStringLiteral("三年級"), QStringLiteral("乙班"), QStringLiteral("S003"));
        addStudent(QStringLiteral("A100000004"), QStringLiteral("林美麗"), QStringLiteral("夜校"),
                   QStringLiteral("電機科"), QStringLiteral("二年級"), QStringLiteral("甲班"), QStringLiteral("S004"));
        addStudent(QStringLiteral("A100000005"), QStringLiteral("張志強"), QStringLiteral("日校"),
                   QStringLiteral("電機科"), QStringLiteral("三年級"), QStringLiteral("甲班"), QStringLiteral("S005"));
        bill(QStringLiteral("1000101226"), QStringLiteral("A100000001"), QStringLiteral("02000"), {}, {}, true);
        bill(QStringLiteral("1000201226"), QStringLiteral("A100000002"), QStringLiteral("02000"));
        bill(QStringLiteral("1000301226"), QStringLiteral("A100000003"), QStringLiteral("02000"), QStringLiteral("B"));
        // The weakid makes this registration special, and dstng "A" makes it 免學.
        bill(QStringLiteral("1000401226"), QStringLiteral("A100000004"), QStringLiteral("02000"), QStringLiteral("A"),
             QStringLiteral("3"), true);
        // The single bill of 03000, with dstng "B" and no weakid, so this trade has no 全測 at all.
        bill(QStringLiteral("1000501226"), QStringLiteral("A100000005"), QStringLiteral("03000"), QStringLiteral("B"));
        // A group bill without trade counts nowhere.
        bill(QStringLiteral("1000601226"), QStringLiteral("U01"), {}, {}, {}, false, QStringLiteral("G"),
             QStringLiteral("某某公司"));
    }
};

}  // namespace sumtest
