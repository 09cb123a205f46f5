// The widget kit: control arrays carry "name(i)" and answer a click with their own index, the
// command row keeps Enter away from its buttons, lists show their headers at their widths, and
// labels name the box they stand for.

#include "platform/ui/Widgets.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QTreeWidget>
#include <QWidget>
#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(Widgets, AButtonArrayIsNamedByIndexAndEachClickTellsItsOwnIndex) {
    // Both builders have to meet the same rules, so one body checks buttonArray on the first pass
    // and commandRow on the second.
    for (const bool commandRow : {false, true}) {
        QWidget host;
        // The slots begin as null and the builder fills them, so the ASSERT_NE below catches a
        // skipped slot before it is dereferenced.
        std::array<QPushButton*, 3> buttons{};
        std::vector<int> clicked;
        const QStringList captions{QStringLiteral("新增資料"), QStringLiteral("放棄修改"),
                                   QStringLiteral("刪除選取資料")};
        auto click = [&](int i) { clicked.push_back(i); };
        QHBoxLayout* row = nullptr;
        if (commandRow)
            row = ui::commandRow(&host, QStringLiteral("cmdEdit"), captions, buttons, click);
        else
            ui::buttonArray(&host, QStringLiteral("cmdEdit"), captions, buttons, click);
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(buttons[i], nullptr);
            EXPECT_EQ(buttons[i]->objectName(), QStringLiteral("cmdEdit(%1)").arg(i));
            EXPECT_EQ(buttons[i]->text(), captions[i]);
            EXPECT_EQ(buttons[i]->parent(), &host);
            // In a command row Enter never presses a command because it happens to have the focus.
            if (commandRow) {
                EXPECT_FALSE(buttons[i]->autoDefault());
            }
        }
        // Clicking 2 before 0 tells an index fixed per button from a running count: the record
        // must read 2, 0 and not 0, 1.
        buttons[2]->click();
        buttons[0]->click();
        EXPECT_EQ(clicked, (std::vector<int>{2, 0})) << commandRow;
        // row stays null on the buttonArray pass. Otherwise its four items are one stretch and
        // three buttons, which puts button i at item i + 1.
        if (row) {
            // Pushed to the right: the stretch first, then the buttons in their order.
            ASSERT_EQ(row->count(), 4);
            EXPECT_NE(row->itemAt(0)->spacerItem(), nullptr);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(row->itemAt(i + 1)->widget(), buttons[i]);
            // Deleting a layout leaves the widgets it arranged alive; the buttons belong to host,
            // which deletes them at the end of the pass.
            delete row;
        }
    }
}

TEST(Widgets, ListsShowTheirHeadersAtTheirWidthsAndPickOneWholeRow) {
    QWidget host;
    // Three headers come with two widths, so the column count follows the headers and the width
    // list may be shorter.
    QTreeWidget* list =
        ui::list(&host, QStringLiteral("lvListPRF"),
                 {QStringLiteral("職類代碼"), QStringLiteral("職類名稱"), QStringLiteral("術科測試費")}, {72, 140});
    EXPECT_EQ(list->objectName(), QStringLiteral("lvListPRF"));
    ASSERT_EQ(list->columnCount(), 3);
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("職類名稱"));
    EXPECT_EQ(list->header()->sectionSize(0), 72);
    EXPECT_EQ(list->header()->sectionSize(1), 140);
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(list->rootIsDecorated());

    // A view over a model behaves the same; its columns keep their width when the model resets.
    auto* model = new QStandardItemModel(2, 3, &host);
    QTreeView* view = ui::listView(&host, QStringLiteral("lvPayList"), model, 116);
    EXPECT_EQ(view->objectName(), QStringLiteral("lvPayList"));
    EXPECT_EQ(view->model(), model);
    // The view shows the model without taking it over: host stays its owner.
    EXPECT_EQ(model->parent(), &host);
    EXPECT_EQ(view->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(view->header()->sectionSize(0), 116);
    // clear() takes away the columns and with them the header's sections. The three added next are
    // new sections, so the width of 116 must also reach sections created after the view was built.
    model->clear();
    model->setColumnCount(3);
    model->setRowCount(5);
    EXPECT_EQ(view->header()->sectionSize(0), 116);
    EXPECT_EQ(view->header()->sectionSize(1), 116);
}

TEST(Widgets, LabelsNameTheirBoxAndHeadingsStandOut) {
    QWidget host;
    auto* box = new QLineEdit(&host);
    QLabel* caption = ui::buddyLabel(&host, QStringLiteral("序號："), box);
    EXPECT_EQ(caption->buddy(), box);
    EXPECT_EQ(caption->text(), QStringLiteral("序號："));
    QLabel* named = ui::label(&host, QStringLiteral("lblPPClass"), QStringLiteral("班級："), box);
    EXPECT_EQ(named->objectName(), QStringLiteral("lblPPClass"));
    EXPECT_EQ(named->buddy(), box);
    EXPECT_EQ(ui::label(&host, {}, QStringLiteral("格式為：yyymmdd"))->buddy(), nullptr);

    // Taken from a label under the same host, because a widget inherits its parent's font.
    // Headings are sized as a factor of it: 10 points at 1.6 would give 16.
    const QFont usual = QLabel(&host).font();
    QLabel* title =
        ui::heading(&host, QStringLiteral("lblTitle"), QStringLiteral("報檢資料刪除"), 1.6, Qt::AlignCenter);
    EXPECT_TRUE(title->font().bold());
    EXPECT_DOUBLE_EQ(title->font().pointSizeF(), usual.pointSizeF() * 1.6);
    EXPECT_EQ(title->alignment(), Qt::AlignCenter);
    // Factor 1.0 keeps the size yet still makes the text bold, and leaving out the alignment keeps
    // QLabel's default.
    QLabel* plain = ui::heading(&host, QStringLiteral("Label18"), QStringLiteral("參檢學校："), 1.0);
    EXPECT_TRUE(plain->font().bold());
    EXPECT_DOUBLE_EQ(plain->font().pointSizeF(), usual.pointSizeF());
    EXPECT_EQ(plain->alignment(), QLabel().alignment());

    EXPECT_EQ(ui::indexedName(QStringLiteral("optBillMode"), 1), QStringLiteral("optBillMode(1)"));
}

}  // namespace
