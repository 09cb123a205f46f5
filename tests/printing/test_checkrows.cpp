// The check lists' model: its rows and marks as the dispatcher sees them, and ticking or clearing
// all in one change.

#include "printing/CheckRowsTest.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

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

}  // namespace
