// The payment group from the main window: a post office file imported, the paid bills and
// head counts shown, a payment typed by hand, and the reconciliation report.

#include "app/Panels.h"
#include "core/mainwindow/frmAccountMain.h"
#include "payments/PayPanels.h"
#include "payments/PayTestData.h"
#include "support/Fixture.h"

#include "platform/ui/Program.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace paytest;
using testing_support::click;
using testing_support::pressKey;
using testing_support::typeText;

namespace {

// Runs the payment panels inside the real account window, so that switching panels, the data file
// and the widgets are tested together. SetUp stores two students with a bill for each before the
// window loads, and the test reaches the plugged-in panels through panel().
class PayMainWindowTest : public testing_support::DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        ui::setEndProgramHook([](int) {});
        addStudent(QStringLiteral("A123456789"), QStringLiteral("王小明"), QStringLiteral("日校"),
                   QStringLiteral("電機科"), QStringLiteral("三年級"), QStringLiteral("甲班"), QStringLiteral("S0001"));
        addStudent(QStringLiteral("B223456789"), QStringLiteral("李小華"), QStringLiteral("日校"),
                   QStringLiteral("電機科"), QStringLiteral("三年級"), QStringLiteral("甲班"), QStringLiteral("S0002"));
        // The third argument is the ID number of a student added above. It ties the bill to a
        // name: the paid list later shows 李小華 for bill 10002.
        addBill(QStringLiteral("10001"), 1550, QStringLiteral("A123456789"));
        addBill(QStringLiteral("10002"), 1220, QStringLiteral("B223456789"));
        window = std::make_unique<core::frmAccountMain>();
        app::plugPanels(*window);
        window->load();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        prompts.clear();
    }
    void TearDown() override {
        // The window goes before the base class tears down, so it does not outlive what
        // DataFileTest::SetUp put in place.
        window.reset();
        DataFileTest::TearDown();
    }
    // Looks the panel up by name, picPay(1) for i = 1. The dynamic_cast gives null when the panel
    // is of another type than T, so the caller has to check the pointer before using it.
    template <class T>
    T* panel(int i) {
        return dynamic_cast<T*>(window->panel(QStringLiteral("picPay(%1)").arg(i)));
    }
    std::unique_ptr<core::frmAccountMain> window;
};

}  // namespace

TEST_F(PayMainWindowTest, ImportSeeAndTypePayments) {
    auto* entry = panel<payments::PayEntryPanel>(0);
    auto* file = panel<payments::PayFilePanel>(1);
    auto* report = panel<payments::PayReportPanel>(2);
    ASSERT_TRUE(entry && file && report);

    // The group opens on the manual entry panel with the head counts.
    click(window->cmdSelect[2]);
    EXPECT_EQ(window->frontPanel(), QStringLiteral("picPay(0)"));
    EXPECT_EQ(entry->lblPaySum->text(), QStringLiteral("登記報名人數為：2 人 ,已銷帳人數為：0 人"));

    // Import a post office file.
    const QString post = path(QStringLiteral("post.txt"));
    {
        // f has a block of its own: its destructor closes the file, so the bytes are on disk
        // before the panel reads them.
        QFile f(post);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((fLine(QStringLiteral("1151224"), 1550, cancelCodeOf(QStringLiteral("10001"))) + QStringLiteral("\r\n"))
                    .toUtf8());
    }
    click(window->imageButton(QStringLiteral("imgPay(1)")));
    EXPECT_EQ(window->frontPanel(), QStringLiteral("picPay(1)"));
    prompts.answerFile(post);
    click(file->cmdPayFile);
    typeText(file->txtPostDate, QStringLiteral("1151226"));
    click(file->cmdPayInput);
    // 1550 is not above 20000, so the fee is 6 and 1550 - 6 = 1544 comes in.
    EXPECT_EQ(prompts.messages().value(0),
              QStringLiteral("共完成 1 筆銷帳，失敗 0 筆銷帳\n\n共需支付郵局轉帳手續費：6 元，實收金額為 1,544 元"));
    EXPECT_EQ(cellText(file->lvPayList, 0, 4), QStringLiteral("成功"));

    // The paid list shows it; a second payment typed by hand follows it.
    click(window->imageButton(QStringLiteral("imgPay(0)")));
    EXPECT_EQ(window->frontPanel(), QStringLiteral("picPay(0)"));
    ASSERT_EQ(rowCount(entry->lvPayReport), 1);
    // This is the payment date from the file line, not the transaction date 1151226 typed into the
    // panel.
    EXPECT_EQ(cellText(entry->lvPayReport, 0, 5), QStringLiteral("1151224"));
    EXPECT_EQ(entry->lblPaySum->text(), QStringLiteral("登記報名人數為：2 人 ,已銷帳人數為：1 人"));
    typeText(entry->txtCancelCode, postNumber(QStringLiteral("10002")));
    pressKey(entry->txtCancelCode, Qt::Key_Return);
    ASSERT_EQ(rowCount(entry->lvPayReport), 2);
    EXPECT_EQ(cellText(entry->lvPayReport, 1, 4), QStringLiteral("李小華"));
    EXPECT_EQ(entry->lblPaySum->text(), QStringLiteral("登記報名人數為：2 人 ,已銷帳人數為：2 人"));
    // A payment typed here leaves the mark 1000, where a post office run writes 999.
    EXPECT_EQ(billOf(QStringLiteral("10002"))["SchoolCancelMoney"].toInt(), 1000);

    // The report lists the post office's transaction date.
    click(window->imageButton(QStringLiteral("imgPay(2)")));
    EXPECT_EQ(window->frontPanel(), QStringLiteral("picPay(2)"));
    // Two bills are paid by now, but the one typed by hand has no post office transaction and gets
    // no row.
    ASSERT_EQ(report->lvCancelReport->topLevelItemCount(), 1);
    EXPECT_EQ(report->lvCancelReport->topLevelItem(0)->text(0), QStringLiteral("1151226"));
    // Within the report panel index 1 is the net amount and index 0 the fees.
    EXPECT_EQ(report->lblPayMoney[1]->text(), QStringLiteral("1,544"));
    EXPECT_EQ(report->lblPayMoney[0]->text(), QStringLiteral("6"));

    // Back on the import panel the run's rows are gone.
    click(window->imageButton(QStringLiteral("imgPay(1)")));
    EXPECT_EQ(rowCount(file->lvPayList), 0);
}
