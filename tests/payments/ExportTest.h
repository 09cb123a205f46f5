#pragma once
// The export's ground: a fresh template in the program folder, bills of 報檢資料, the exported
// rows read back, and the menu's operation run with a chosen file.

#include "payments/Export.h"
#include "platform/datafile/DataFile.h"
#include "support/DataFileTest.h"

#include <optional>

namespace exporttest {

class ExportTest : public testing_support::DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        datafile::generate(payments::exportTemplatePath(), datafile::Kind::Template);
    }

    void bill(const QString& cc, const QString& kind, const QString& idno, const QString& name,
              const QString& prf = QStringLiteral("02000")) {
        insert(QStringLiteral("報檢資料"), {{QStringLiteral("id"), cc.left(5)},
                                            {QStringLiteral("cancelcode"), cc},
                                            {QStringLiteral("yr"), QStringLiteral("115")},
                                            {QStringLiteral("EnterKind"), kind},
                                            {QStringLiteral("idno"), idno},
                                            {QStringLiteral("name"), name},
                                            {QStringLiteral("prf"), prf},
                                            {QStringLiteral("SUMMONEY"), 1550},
                                            {QStringLiteral("vunroperson"), QStringLiteral("1")}});
    }

    static db::Recordset exported(const QString& file) {
        db::Connection c;
        c.open(file);
        return c.query(QStringLiteral("select * from 報檢資料轉出 order by rowid"));
    }

    // Runs the menu's operation, choosing file in the Save dialog (nullopt: cancel).
    payments::ExportOutcome run(const std::optional<QString>& file) {
        prompts.clear();
        prompts.answerFile(file);
        return payments::menuDataOut(core::DBConn());
    }
};

}  // namespace exporttest
