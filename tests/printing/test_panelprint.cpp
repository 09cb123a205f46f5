// The dispatcher as the panels call it: the ticked rows read from a list view, and the banner
// set for the main window shown while the report prints.

#include "printing/PanelPrint.h"
#include "printing/RecordingBanner.h"
#include "support/DataFileTest.h"

#include <QTreeWidget>

using printing::CheckList;
using printing::PrintOutcome;
using testing_support::RecordingBanner;

namespace {

// Checks the two things the panels rely on when they print: a list view turned into plain rows
// with their ticks, and a banner set once for the main window that print calls use when none is
// handed in.
TEST(PanelPrint, ReadsTheTickedRowsOfAListView) {
    QTreeWidget list;
    list.setColumnCount(4);
    for (const char* code : {"1000101226", "1000201226"}) {
        auto* item = new QTreeWidgetItem(&list, {QStringLiteral("S01"), QStringLiteral("王小明"),
                                                 QString::fromUtf8(code), QStringLiteral("1360")});
        // The check box needs both this flag and a check state; the row is read by its state in
        // column 0.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    list.topLevelItem(1)->setCheckState(0, Qt::Checked);
    const CheckList rows = printing::checkListFrom(&list);
    // Unticked rows are kept in the result with checked false, so leaving them out is up to
    // whoever uses the list.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_FALSE(rows[0].checked);
    EXPECT_TRUE(rows[1].checked);
    EXPECT_EQ(rows[1].column(2), QStringLiteral("1000201226"));
}

class PanelPrintTest : public testing_support::DataFileTest {};

TEST_F(PanelPrintTest, ThePanelsPrintOnTheMainBanner) {
    EXPECT_EQ(printing::mainBanner(), nullptr);  // no main window, none set
    // The row has only a code and a total, which is enough for the slip to print and be marked.
    insert(QStringLiteral("報檢資料"),
           {{QStringLiteral("cancelcode"), QStringLiteral("1000101226")}, {QStringLiteral("SUMMONEY"), 1360}});
    RecordingBanner banner;
    // Only the address is handed over, so the banner must outlive the print call.
    printing::setMainBanner(&banner);
    prompts.answerPrinter(path(QStringLiteral("slip.pdf")));
    const PrintOutcome outcome =
        printing::PrintReport(core::DBConn(), CheckList{}, QStringLiteral("PS"), QStringLiteral("1000101226"));
    // Cleared before the local banner goes out of scope; otherwise later prints would reach a
    // destroyed object.
    printing::setMainBanner(nullptr);
    EXPECT_EQ(outcome, PrintOutcome::Printed) << prompts.messages().join('\n').toStdString();
    EXPECT_EQ(banner.shown, QStringList{QStringLiteral("繳費單列印中，請稍候．．．．")});
    EXPECT_FALSE(banner.visible);
    EXPECT_EQ(
        core::DBConn().scalar(QStringLiteral("SELECT print FROM 報檢資料 WHERE cancelcode='1000101226'")).toString(),
        QStringLiteral("1"));
}

}  // namespace
