#pragma once
// The school of the class print tests: students of four classes (one grade without classes) and
// their in-school bills made as the registration makes them, and the work table of the class
// sheets read back.

#include "core/modComm.h"
#include "core/modcomm/PayCodes.h"
#include "support/DataFileTest.h"

namespace testing_support {

class ClassSchoolTest : public DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        storeSettings();
    }

    // A bill made as the registration makes it. dstng "A"/"B" or empty; subsidies "Y" flags.
    QString addBill(const QString& idno, const QString& name, const QString& prf, qint64 amount,
                    const QVariantMap& extra = {}) {
        const QString id = core::GetNewID(core::DBConn());
        const QString cc = core::MakeCancelCode(id);
        const core::PayCodes codes =
            core::SetPayCodes(cc, QString::number(amount), core::settings().PersonPayEnd, QStringLiteral("V"));
        QVariantMap r = core::SetBillHeader(QStringLiteral("V"));
        codes.writeInto(r);
        r[QStringLiteral("id")] = id;
        r[QStringLiteral("cancelcode")] = cc;
        r[QStringLiteral("idno")] = idno;
        r[QStringLiteral("name")] = name;
        r[QStringLiteral("prf")] = prf;
        r[QStringLiteral("prfname")] =
            core::DBConn().scalar(QStringLiteral("SELECT 職類名稱 FROM 在校生報檢職類 WHERE 職類代碼=?"), {prf});
        r[QStringLiteral("MONEY")] = amount - 50;
        r[QStringLiteral("SUMMONEY")] = amount;
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            r[it.key()] = it.value();
        core::addBillRow(core::DBConn(), r);
        return cc;
    }

    // 日校 電機科 三年級 甲班 / 乙班, 日校 資訊科 一年級 without classes, 夜校 汽車科 二年級 丙班.
    void addSchool() {
        addStudent("A100000001", "王小明", "日校", "電機科", "三年級", "甲班", "30101");
        addStudent("A100000002", "李小華", "日校", "電機科", "三年級", "甲班", "30102");
        addStudent("A100000003", "張大同", "日校", "電機科", "三年級", "乙班", "30201");
        addStudent("A100000004", "陳美玲", "日校", "資訊科", "一年級", "", "10001");
        addStudent("A100000005", "林志明", "夜校", "汽車科", "二年級", "丙班", "20301");
        addStudent("A100000006", "黃沒單", "日校", "電機科", "三年級", "甲班", "30103");  // no bill
        ming1 = addBill("A100000001", "王小明", "02000", 1600);
        ming2 = addBill("A100000001", "王小明", "03000", 1220, {{"dstng", "A"}, {"subsidy1", "Y"}});
        hua = addBill("A100000002", "李小華", "03000", 1220);
        paid = addBill("A100000002", "李小華", "01300", 1740, {{"SchoolCancelMoney", 1740}});
        tong = addBill("A100000003", "張大同", "02000", 1600);
        ling = addBill("A100000004", "陳美玲", "06700", 950, {{"dstng", "B"}});
        zhi = addBill("A100000005", "林志明", "01700", 1410);
    }

    QList<QStringList> workTable() {
        db::Recordset rs = core::DBConn().query(
            QStringLiteral("SELECT 班, 學號, 姓名, SUMMONEY, 職類01, 職類02, 職類03, 確定職類 FROM 班級報名清單報表用 "
                           "ORDER BY 學號, SUMMONEY"));
        QList<QStringList> out;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (int i = 0; i < rs.fieldCount(); ++i)
                r << rs.text(i);
            out << r;
        }
        return out;
    }

    QString printed(const QString& cc) {
        return core::DBConn().scalar(QStringLiteral("SELECT print FROM 報檢資料 WHERE cancelcode=?"), {cc}).toString();
    }

    QString ming1, ming2, hua, paid, tong, ling, zhi;
};

}  // namespace testing_support
