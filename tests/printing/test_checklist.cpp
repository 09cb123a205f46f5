// The check-box lists of the print panels: the rows and marks of the model, ticking and
// clearing all in one change, Space on the focused row, the select buttons, and every print
// panel's list as such a view (rows of one height, the control's name).

#include "printing/BlankFormsPanel.h"
#include "printing/CheckListModel.h"
#include "printing/CheckListView.h"
#include "printing/ClassPrint.h"
#include "printing/ClassStatsPanel.h"
#include "printing/OverduePanel.h"
#include "printing/SlipSearch.h"
#include "support/Fixture.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <memory>

using namespace testing_support;

namespace {

struct Item {
    QString code, name;
};

std::unique_ptr<printing::CheckRows<Item>> makeRows() {
    return std::make_unique<printing::CheckRows<Item>>(QStringList{"代碼", "名稱"}, [](const Item& r, int column) {
        return column == 0 ? r.code : r.name;
    });
}

QVector<Item> items(int n, const QString& prefix = "R") {
    QVector<Item> out;
    for (int i = 0; i < n; ++i)
        out.push_back({prefix + QString::number(i), "名" + QString::number(i)});
    return out;
}

QList<bool> marks(const printing::CheckListModel& m) {
    QList<bool> out;
    for (int i = 0; i < m.rowCount(); ++i)
        out << m.isChecked(i);
    return out;
}

TEST(CheckRows, RowsMarksAndTheDispatchersViewOfThem) {
    auto rows = makeRows();
    rows->setRows(items(3));
    EXPECT_EQ(rows->rowCount(), 3);
    EXPECT_EQ(rows->columnCount(), 2);
    EXPECT_EQ(rows->headerData(1, Qt::Horizontal).toString(), "名稱");
    EXPECT_EQ(rows->index(2, 1).data().toString(), "名2");
    EXPECT_TRUE(rows->flags(rows->index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(rows->flags(rows->index(0, 1)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(rows->anyChecked());

    // A click on the box reaches the model as CheckStateRole data.
    EXPECT_TRUE(rows->setData(rows->index(1, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(rows->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(marks(*rows), (QList<bool>{false, true, false}));

    // Added rows come unticked after the ticked one, which keeps its mark.
    rows->appendRows(items(2, "S"));
    EXPECT_EQ(marks(*rows), (QList<bool>{false, true, false, false, false}));
    EXPECT_EQ(rows->row(4).code, "S1");

    const printing::CheckList list = rows->checkList();
    ASSERT_EQ(list.size(), 5);
    EXPECT_TRUE(list[1].checked);
    EXPECT_EQ(list[1].columns, (QStringList{"R1", "名1"}));
    EXPECT_EQ(rows->checkedRows().size(), 1);
    EXPECT_EQ(rows->checkedRows().first().code, "R1");

    // Removing rows takes their marks with them; a new fill starts unticked.
    EXPECT_TRUE(rows->removeRows(0, 2));
    EXPECT_EQ(rows->rowCount(), 3);
    EXPECT_FALSE(rows->anyChecked());
    rows->setChecked(0, true);
    rows->setRows(items(2));
    EXPECT_EQ(marks(*rows), (QList<bool>{false, false}));
    rows->setChecked(1, true);
    rows->clear();
    EXPECT_EQ(rows->rowCount(), 0);
    EXPECT_FALSE(rows->anyChecked());
}

TEST(CheckRows, TickingOrClearingAllIsOneChangeOverTheWholeList) {
    auto rows = makeRows();
    rows->setRows(items(20000));
    rows->setChecked(7, true);
    QSignalSpy changed(rows.get(), &QAbstractItemModel::dataChanged);
    for (bool all : {true, true, false}) {
        changed.clear();
        rows->setAllChecked(all);
        ASSERT_EQ(changed.size(), 1);
        EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 0);
        EXPECT_EQ(changed[0][1].value<QModelIndex>().row(), 19999);
        EXPECT_EQ(rows->checkedCount(), all ? 20000 : 0);
        EXPECT_EQ(rows->isChecked(7), all);
        EXPECT_EQ(rows->isChecked(19999), all);
    }
    // An empty list: nothing to change, nothing said.
    rows->clear();
    changed.clear();
    rows->setAllChecked(true);
    EXPECT_TRUE(changed.isEmpty());
}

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
    view.setCurrentIndex(rows->index(2, 1));  // the name column of the third row
    QTest::keyClick(&view, Qt::Key_Space);
    EXPECT_EQ(marks(*rows), (QList<bool>{false, false, true, false}));
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Space);
    EXPECT_EQ(marks(*rows), (QList<bool>{false, false, true, true}));
    QTest::keyClick(&view, Qt::Key_Up);
    QTest::keyClick(&view, Qt::Key_Space);
    EXPECT_EQ(marks(*rows), (QList<bool>{false, false, false, true}));
}

TEST(CheckListView, SelectButtonsTickOrClearEveryRowOfTheirList) {
    QWidget host;
    auto rows = makeRows();
    rows->setRows(items(3));
    rows->setChecked(1, true);
    for (int index = 0; index < 8; ++index) {
        QPushButton* b = printing::makeSelectKindButton(index, rows.get(), &host);
        EXPECT_EQ(b->objectName(), QStringLiteral("cmdSelectKind(%1)").arg(index));
        EXPECT_EQ(b->text(), index % 2 == 0 ? "全選" : "取消選擇");
        click(b);
        const bool on = index % 2 == 0;
        EXPECT_EQ(marks(*rows), (QList<bool>{on, on, on})) << "index " << index;
    }
    auto empty = makeRows();
    printing::cmdSelectKind_Click(0, empty.get());
    printing::cmdSelectKind_Click(1, empty.get());
    EXPECT_EQ(empty->rowCount(), 0);
}

class PrintListsTest : public DataFileTest {};

TEST_F(PrintListsTest, EveryPrintPanelsListIsACheckListWithRowsOfOneHeight) {
    qint16 flag = 0;
    auto flagOf = [&flag]() -> qint16& { return flag; };
    printing::PersonPrintPanel person(flagOf);
    printing::GroupPrintPanel group(flagOf);
    printing::ClassPrintPanel classes(flagOf);
    printing::BlankFormsPanel blank;
    printing::OverduePanel overdue;
    printing::ClassStatsPanel stats;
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
        EXPECT_NE(qobject_cast<printing::CheckListModel*>(view->model()), nullptr);
        EXPECT_EQ(view->model()->columnCount(), c.columns);
    }
}

TEST_F(PrintListsTest, SpaceOnTheFocusedRowOfASlipListPrintsThatBill) {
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
    panel.list->setCurrentIndex(panel.rows->index(1, 2));
    QTest::keyClick(panel.list, Qt::Key_Space);
    ASSERT_EQ(panel.rows->checkedRows().size(), 1);
    const QString ticked = panel.rows->checkedRows().first().cancelcode;
    EXPECT_EQ(ticked, "1000101226");  // newest first: the second row is the older bill

    prompts.answerPrinter(path("space.pdf"));
    click(panel.print);
    auto mark = [](const QString& cc) {
        return core::DBConn().scalar("SELECT print FROM 報檢資料 WHERE cancelcode = ?", {cc}).toString();
    };
    EXPECT_EQ(mark("1000101226"), "1");
    EXPECT_EQ(mark("1000201226"), "0");
}

}  // namespace
