#pragma once
// The ground of the print rules' tests without their panels: a fresh data file, bills of
// roster students written as plainly as the views need them, and a cascade level read back as
// core's fillers read it.

#include "core/modComm.h"
#include "printing/CascadeQuery.h"
#include "support/DataFileTest.h"

namespace testing_support {

class PrintRulesTest : public DataFileTest {
protected:
    // An in-school bill of the student with this ID number; a paid one has its amount paid.
    static void bill(const QString& code, const QString& idno, qint64 amount, bool paid = false) {
        insert(QStringLiteral("報檢資料"), {{QStringLiteral("id"), code.left(5)},
                                            {QStringLiteral("cancelcode"), code},
                                            {QStringLiteral("idno"), idno},
                                            {QStringLiteral("EnterKind"), QStringLiteral("V")},
                                            {QStringLiteral("SUMMONEY"), amount},
                                            {QStringLiteral("SchoolCancelMoney"), paid ? amount : 0}});
    }

    // The values of one column of a cascade level, in the level's order ("" for Null).
    static QStringList values(const printing::CascadeQuery& q, const QString& column) {
        QStringList out;
        for (const db::Row& r : core::DBConn().query(q.sql, q.params))
            out << r.text(column);
        return out;
    }
};

}  // namespace testing_support
