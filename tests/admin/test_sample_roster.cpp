// The sample roster workbook that the repository ships (data/sample/範例學籍資料.xls): a new
// school's first start imports it through the import dialog that the empty roster opens.
#include "admin/RosterRecord.h"
#include "app/Panels.h"
#include "core/mainwindow/frmAccountMain.h"
#include "core/modcomm/Shared.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Program.h"
#include "support/Fixture.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <memory>

namespace {

using namespace testing_support;

// The macro is a string literal that the compiler joins to the rest, so the sample is found
// whatever the working directory is.
const QString kSample = QStringLiteral(TESTS_SOURCE_DIR "/../data/sample/範例學籍資料.xls");

class SampleRosterTest : public DataFileTest {};

// The import dialog opens inside load(), so everything it needs is set up beforehand: the modal
// runner plays the user, and the table is read only after load() has returned.
TEST_F(SampleRosterTest, TheFirstStartImportsTheSampleRosterWithEveryColumnMapped) {
    ui::setEndProgramHook([](int) {});
    // -1 is neither Accepted nor Rejected, so a dialog that never opened, or a runner that stopped
    // half way, fails the check below.
    int imported = -1;
    // An ASSERT in here leaves only the lambda, not the test; imported then keeps its -1.
    ui::setModalRunner([&](QDialog& dlg) {
        ASSERT_EQ(dlg.objectName(), QStringLiteral("frmExcelIn"));
        // The file is answered before the click, because the click itself asks for it.
        prompts.answerFile(kSample);
        click(child<QPushButton>(&dlg, QStringLiteral("cmdOpen")));
        auto* sheets = child<QComboBox>(&dlg, QStringLiteral("cmbWorkSheet"));
        ASSERT_EQ(sheets->count(), 1);
        sheets->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand.
        emit sheets->activated(0);
        // Every column of 學籍資料 is found by its name in row 1.
        click(child<QPushButton>(&dlg, QStringLiteral("cmdMap")));
        click(child<QPushButton>(&dlg, QStringLiteral("cmdInput")));
        click(child<QPushButton>(&dlg, QStringLiteral("cmdIn")));
        imported = dlg.result();
    });
    auto window = std::make_unique<core::frmAccountMain>();
    app::plugPanels(*window);
    window->load();
    // value(0) gives an empty string when there was no message, so the check fails instead of
    // reading past the end.
    EXPECT_EQ(prompts.messages().value(0), QStringLiteral("目前系統中無任何學籍資料，請先將學籍資料匯入！"));
    EXPECT_EQ(imported, int(QDialog::Accepted)) << prompts.messages().join('|').toStdString();
    EXPECT_FALSE(prompts.messages().contains(QStringLiteral("資料庫中尚有欄位未對應，請確認後再試一次！")));

    db::Recordset rs = core::DBConn().query(QStringLiteral("SELECT * FROM 學籍資料"));
    EXPECT_EQ(rs.rowCount(), 10);
    for (; !rs.eof(); rs.moveNext()) {
        admin::RosterEntry e;
        e.idNo = rs.text(QStringLiteral("身分證"));
        e.name = rs.text(QStringLiteral("姓名"));
        e.birthday = rs.text(QStringLiteral("出生日期"));
        // The table holds the sex as a code, with 1 for 男, while the entry takes the word; a value
        // other than 1 becomes 女.
        e.sex = rs.text(QStringLiteral("性別")) == QLatin1String("1") ? QStringLiteral("男") : QStringLiteral("女");
        e.department = rs.text(QStringLiteral("部別"));
        e.subject = rs.text(QStringLiteral("科"));
        e.grade = rs.text(QStringLiteral("年"));
        e.cls = rs.text(QStringLiteral("班"));
        e.studentNo = rs.text(QStringLiteral("學號"));
        e.homeZip = rs.text(QStringLiteral("戶籍郵遞區號"));
        e.homeAddress = rs.text(QStringLiteral("戶籍地址"));
        // Each student passes the checks of the roster record dialog, the ID number's included.
        EXPECT_EQ(admin::RosterRecord::checkEntry(e), std::nullopt) << e.idNo.toStdString();
        EXPECT_TRUE(core::CheckIDNo(e.idNo)) << e.idNo.toStdString();
    }
    // The runner refers to locals of this test and must not outlive them.
    ui::setModalRunner(nullptr);
}

}  // namespace
