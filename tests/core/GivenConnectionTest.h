#pragma once
// A second data file open beside the program's DBConn: the program's file has a roster and the
// other one starts empty, both with the same deadlines.

#include "platform/datafile/DataFile.h"
#include "support/DataFileTest.h"

namespace given_connection {

class GivenConnectionTest : public testing_support::DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        otherPath = path(QStringLiteral("other.mdb"));
        datafile::generate(otherPath);
        other.open(otherPath);
        // The program's file has a roster; the other one starts empty.
        addStudent("A100000001", "一", "日校", "電機科", "三年級", "甲班");
        core::DBConn().execute(
            "UPDATE 系統參數 SET billmode = '0', personpaydate = '1160110', "
            "Grouppaydate = '1160120'");
        other.execute("UPDATE 系統參數 SET billmode = '0', personpaydate = '1160110', Grouppaydate = '1160120'");
    }
    void TearDown() override {
        other.close();
        DataFileTest::TearDown();
    }

    static QString setting(db::Connection& c, const char* column) {
        return c.scalar(QStringLiteral("SELECT %1 FROM 系統參數").arg(QLatin1String(column))).toString();
    }

    QString otherPath;
    db::Connection other;
};

}  // namespace given_connection
