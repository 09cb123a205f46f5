// The check-box lists of the print panels: Space on the focused row, the select buttons, and every
// print panel's list as a check-list view (rows of one height, the control's name).

#include "printing/BlankFormsPanel.h"
#include "printing/CheckListView.h"
#include "printing/CheckRowsTest.h"
#include "printing/ClassPrint.h"
#include "printing/ClassStatsPanel.h"
#include "printing/OverduePanel.h"
#include "printing/SlipSearch.h"
#include "support/Fixture.h"

#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <memory>

using namespace testing_support;

namespace {

// The view is shown and given focus before keys are sent, so the test goes through real key events
// and not through the model's setters.
TEST(CheckListView, SpaceTicksAndClearsTheFocusedRowWhateverItsColumn) {
    auto* rows = makeRows().release();
    printing::CheckListView view("lvTest", rows);
    rows->setRows(items(4));
    view.resize(300, 200);
    view.show();
    EXPECT_EQ(view.objectName(), "lvTest");
    EXPECT_TRUE(view.uniformRowHeights());
    EXPECT_FALSE(view.rootIsDecorated());
    EXPECT_FALSE(view.isSortingEnabled());

    view.setFocus();
    // Only column 0 carries the check box, so Space here has to act on the row and not on the
    // focused cell.
    view.setCurrentIndex(rows->index(2, 1));  // the name column of the third row
    QTest::keyClick(&view, Qt::Key_Space);
    EXPECT_EQ(marks(*rows), (QList<bool>{false, false, true, false}));
    // Down moves from row 2 to row 3 and keeps column 1. Row 2 keeps its mark, as moving the focus
    // ticks nothing.
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Space);
    EXPECT_EQ(marks(*rows), (QList<bool>{false, false, true, true}));
    // Back on row 2, which is already ticked, the same key clears it: Space toggles, and row 3
    // stays as it was.
    QTest::keyClick(&view, Qt::Key_Up);
    QTest::keyClick(&view, Qt::Key_Space);
    EXPECT_EQ(marks(*rows), (QList<bool>{false, false, false, true}));
}

TEST(CheckListView, SelectButtonsTickOrClearEveryRowOfTheirList) {
    QWidget host;
    auto rows = makeRows();
    rows->setRows(items(3));
    // One ticked row of three gives the first button a mixed list, so it must set rows 0 and 2
    // without flipping row 1.
    rows->setChecked(1, true);
    // Even indexes select and odd ones clear, so each click after the first has to reverse the
    // whole list left by the one before.
    for (int index = 0; index < 8; ++index) {
        QPushButton* b = printing::makeSelectKindButton(index, rows.get(), &host);
        EXPECT_EQ(b->objectName(), QStringLiteral("cmdSelectKind(%1)").arg(index));
        EXPECT_EQ(b->text(), index % 2 == 0 ? "全選" : "取消選擇");
        click(b);
        const bool on = index % 2 == 0;
        EXPECT_EQ(marks(*rows), (QList<bool>{on, on, on})) << "index " << index;
    }
    // With no rows both handlers must simply return and leave the list empty.
    auto empty = makeRows();
    printing::cmdSelectKind_Click(0, empty.get());
    printing::cmdSelectKind_Click(1, empty.get());
    EXPECT_EQ(empty->rowCount(), 0);
}

// The panels work on the database, so these tests need the data file that the fixture sets up; the
// view tests above do without it.
class PrintListsTest : public DataFileTest {};

TEST_F(PrintListsTest, EveryPrintPanelsListIsACheckListWithRowsOfOneHeight) {
    qint16 flag = 0;
    // The explicit return type matters: without it the lambda would return a copy, and the three
    // panels could not share the one flag.
    auto flagOf = [&flag]() -> qint16& { return flag; };
    printing::PersonPrintPanel person(flagOf);
    printing::GroupPrintPanel group(flagOf);
    printing::ClassPrintPanel classes(flagOf);
    printing::BlankFormsPanel blank;
    printing::OverduePanel overdue;
    printing::ClassStatsPanel stats;
    // The class print panel appears twice because it holds two lists, told apart by the number in
    // their object names.
    const struct {
        QWidget* panel;
        const char* list;
        int columns;
    } cases[] = {
        {&person, "lvPersonPrint", 4},    {&group, "lvPrintGroup", 4}, {&classes, "lvVunroPrint(0)", 4},
        {&classes, "lvVunroPrint(1)", 5}, {&blank, "lvPrintSpace", 4}, {&overdue, "lvPPList", 4},
        {&stats, "lvViewVunro", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        auto* view = child<QTreeView>(c.panel, QString::fromUtf8(c.list));
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->uniformRowHeights());
        EXPECT_FALSE(view->rootIsDecorated());
        // The cast gives null for a model of another type, so this also proves that the list is
        // backed by the check-list model.
        EXPECT_NE(qobject_cast<printing::CheckListModel*>(view->model()), nullptr);
        EXPECT_EQ(view->model()->columnCount(), c.columns);
    }
}

TEST_F(PrintListsTest, SpaceOnTheFocusedRowOfASlipListPrintsThatBill) {
    // The fifth digit of the code sets the bills apart: 1000101226 gives id 10001 and idno
    // A123456781, 1000201226 gives 10002 and A123456782.
    for (const QString code : {"1000101226", "1000201226"})
        insert("報檢資料", {{"id", code.left(5)},
                            {"cancelcode", code},
                            {"idno", "A12345678" + code.mid(4, 1)},
                            {"name", "王小明"},
                            {"EnterKind", "V"},
                            {"MONEY", 1600},
                            {"SUMMONEY", 1650},
                            {"ADDDATE", "1151226"},
                            {"PAYENDDATE", "1160110"}});
    qint16 flag = 0;
    printing::PersonPrintPanel panel([&flag]() -> qint16& { return flag; });
    panel.resize(600, 400);
    panel.show();
    panel.open();
    ASSERT_EQ(panel.rows->rowCount(), 2);
    panel.list->setFocus();
    // Column 2 is again not the check box column, now in a real panel's list.
    panel.list->setCurrentIndex(panel.rows->index(1, 2));
    QTest::keyClick(panel.list, Qt::Key_Space);
    ASSERT_EQ(panel.rows->checkedRows().size(), 1);
    const QString ticked = panel.rows->checkedRows().first().cancelcode;
    EXPECT_EQ(ticked, "1000101226");  // newest first: the second row is the older bill

    // The printer answer has to be in place before the click, as the marks are read from the
    // database straight after it.
    prompts.answerPrinter(path("space.pdf"));
    click(panel.print);
    auto mark = [](const QString& cc) {
        return core::DBConn().scalar("SELECT print FROM 報檢資料 WHERE cancelcode = ?", {cc}).toString();
    };
    // Only the ticked bill is marked as printed; the other, though listed, keeps "0".
    EXPECT_EQ(mark("1000101226"), "1");
    EXPECT_EQ(mark("1000201226"), "0");
}

}  // namespace
