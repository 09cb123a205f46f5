/*
 * Lets the operator find unpaid bills and print the ticked ones. A click on find empties the list
 * and passes the trimmed texts to SearchData, which asks findSlips, appends the rows and writes
 * the count; a click on print hands the list's rows and the panel's print kind to PrintReport. The
 * two concrete panels differ in their names, captions and kinds, and in how open starts them. An
 * empty result is announced or not according to a flag shared with the main window.
 */
#include "printing/SlipSearch.h"

#include "core/mainwindow/PanelHost.h"
#include "core/modComm.h"
#include "platform/db/Db.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Widgets.h"
#include "printing/PanelPrint.h"
#include "printing/PanelWidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace printing {

QString slipCountText(int n) {
    return QStringLiteral("共找到") + QString::number(n) + QStringLiteral("筆可列印之繳費單資料");
}

void SearchData(const QString& kind, const QString& pattern, SlipRows* list, QLabel* countLabel,
                const QString& billKind, int showNoDataMsg) {
    QVector<SlipRow> rows;
    try {
        rows = findSlips(core::DBConn(), kind, pattern, billKind);
    } catch (const db::DbError&) {
        // After a failing or empty search the label is blank and the list stays as the caller left
        // it, which is why findClick clears the rows beforehand.
        countLabel->clear();
        ui::prompter().message(QStringLiteral("您所輸入的條件式有問題，請檢查後再查詢一次!!"),
                               QStringLiteral("注意............."), ui::Icon::Warning);
        return;
    }
    if (rows.isEmpty()) {
        countLabel->clear();
        if (showNoDataMsg == 1)
            ui::prompter().message(
                QStringLiteral(
                    "找不到您所查的資料，可能該筆帳單已銷帳，或請確定您所輸入的查詢資料是正確性後再試一次!!"),
                QStringLiteral("注意........"), ui::Icon::Warning);
        return;
    }
    list->appendRows(rows);
    countLabel->setText(slipCountText(int(rows.size())));
}

void cmdSelectKind_Click(int index, QTreeWidget* list) {
    if (!list)
        return;
    // Only the parity counts: 0, 2, 4 and 6 tick, while 1, 3, 5 and 7 clear. The loop visits the
    // top-level items, not their children.
    const Qt::CheckState state = index % 2 == 0 ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        list->topLevelItem(i)->setCheckState(0, state);
}

void cmdSelectKind_Click(int index, CheckListModel* list) {
    if (list)
        list->setAllChecked(index % 2 == 0);
}

namespace {

QPushButton* selectKindButton(int index, QWidget* parent) {
    return ui::button(parent, QStringLiteral("cmdSelectKind(%1)").arg(index),
                      index % 2 == 0 ? QStringLiteral("全選") : QStringLiteral("取消選擇"));
}

}  // namespace

QPushButton* makeSelectKindButton(int index, QTreeWidget* list, QWidget* parent) {
    QPushButton* b = selectKindButton(index, parent);
    // The button is the connection's context, so the connection ends with it. The list is held as
    // a bare pointer and has to outlive the button, or a click would reach a deleted object.
    QObject::connect(b, &QPushButton::clicked, b, [index, list] { cmdSelectKind_Click(index, list); });
    return b;
}

QPushButton* makeSelectKindButton(int index, CheckListModel* list, QWidget* parent) {
    QPushButton* b = selectKindButton(index, parent);
    QObject::connect(b, &QPushButton::clicked, b, [index, list] { cmdSelectKind_Click(index, list); });
    return b;
}

SlipSearchPanel::SlipSearchPanel(const Names& n, ShowNoDataFlag flag, QWidget* parent)
    : QWidget(parent), flag_(std::move(flag)), printKind_(n.printKind), billKind_(n.billKind) {
    setObjectName(n.panel);

    auto* heading = new QLabel(n.heading, this);
    QFont f = heading->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    f.setBold(true);
    heading->setFont(f);

    searchKind = ui::combo(this, n.combo, 0);
    searchKind->setEditable(false);
    searchKind->addItems(slipSearchKinds());
    // Without a chosen item this non-editable combo gives an empty text, and findSlips then
    // ignores the pattern and lists the unpaid bills with an amount.
    searchKind->setCurrentIndex(-1);
    auto* kindLabel = new QLabel(QStringLiteral("查詢類別："), this);
    kindLabel->setBuddy(searchKind);

    pattern = new QLineEdit(this);
    pattern->setObjectName(n.patternBox);
    auto* patternLabel = new QLabel(QStringLiteral("條件："), this);
    patternLabel->setBuddy(pattern);

    find = ui::button(this, n.findButton, QStringLiteral("尋找"));

    auto* hint = new QLabel(QStringLiteral("( 條件式中可用萬用字元 % 符號；日期請用yyymmdd七碼格式)"), this);

    rows = new SlipRows({QStringLiteral("銷帳編號"), n.idColumn, QStringLiteral("姓名"), QStringLiteral("報名日期")},
                        [](const SlipRow& r, int column) {
                            // The cases follow the order of the header texts above; column 3, the
                            // creation day, goes through the default.
                            switch (column) {
                            case 0: return r.cancelcode;
                            case 1: return r.idno;
                            case 2: return r.name;
                            default: return r.adddate;
                            }
                        });
    list = new CheckListView(n.listView, rows, this);

    count = ui::label(this, n.countLabel, n.countCaption);

    print = ui::button(this, n.printButton, n.printCaption);

    auto* grid = new QGridLayout;
    grid->addWidget(kindLabel, 0, 0);
    grid->addWidget(searchKind, 0, 1);
    grid->addWidget(patternLabel, 0, 2);
    grid->addWidget(pattern, 0, 3);
    grid->addWidget(find, 0, 4);
    grid->addWidget(hint, 1, 0, 1, 5);
    grid->setColumnStretch(3, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(count);
    bottom->addStretch(1);
    if (n.unpaidNote)
        bottom->addWidget(new QLabel(QStringLiteral("僅列印未繳款資料"), this));
    bottom->addWidget(print);

    auto* v = new QVBoxLayout(this);
    v->addWidget(heading);
    v->addLayout(grid);
    v->addWidget(list, 1);
    v->addLayout(bottom);

    connect(find, &QPushButton::clicked, this, &SlipSearchPanel::findClick);
    connect(print, &QPushButton::clicked, this, &SlipSearchPanel::printClick);
    // Enter in the condition searches.
    ui::enterPresses(pattern, find);
}

void SlipSearchPanel::findClick() {
    rows->clear();
    // The accessor is called at each search, so a change of the flag counts at once. Without an
    // accessor 0 is passed and an empty result stays unannounced.
    SearchData(searchKind->currentText().trimmed(), pattern->text().trimmed(), rows, count, billKind_,
               flag_ ? flag_() : 0);
}

void SlipSearchPanel::printClick() {
    if (!rows->anyChecked())
        return;
    guardedPanel([&] { PrintReport(core::DBConn(), *rows, printKind_); });
}

// The strings fill Names by position, so two swapped ones would still compile. After the print
// caption come the print kind P, the bill kind V and the caption of the second list column.
PersonPrintPanel::PersonPrintPanel(ShowNoDataFlag flag, QWidget* parent)
    : SlipSearchPanel({core::panels::PersonPrint, QStringLiteral("列印個人繳費單"), QStringLiteral("cmbPersonPrint"),
                       QStringLiteral("txtPersonPrintSearch"), QStringLiteral("cmdFindPersonPrint"),
                       QStringLiteral("lvPersonPrint"), QStringLiteral("lblPrintPersonSearch"),
                       QStringLiteral("共找到 0 筆可列印之繳費單資料"), QStringLiteral("cmdPrintPerson"),
                       QStringLiteral("列印選取之繳費單"), QStringLiteral("P"), QStringLiteral("V"),
                       QStringLiteral("身分證號"), true},
                      std::move(flag), parent) {}

void PersonPrintPanel::open() {
    if (flag_)
        flag_() = 0;
    pattern->clear();
    searchKind->setCurrentIndex(-1);
    // click runs findClick before it returns, so the 0 holds for this one search and the 1 for
    // those the operator starts later. Pattern and kind have to be emptied first, since findClick
    // reads them from the controls.
    find->click();
    if (flag_)
        flag_() = 1;
    pattern->setFocus();
}

GroupPrintPanel::GroupPrintPanel(ShowNoDataFlag flag, QWidget* parent)
    : SlipSearchPanel({core::panels::GroupPrint, QStringLiteral("團體繳款單列印"), QStringLiteral("cmbGroupSearch"),
                       QStringLiteral("txtGroup"), QStringLiteral("cmdFindGroup"), QStringLiteral("lvPrintGroup"),
                       QStringLiteral("lblPrintGroupSearch"), QStringLiteral("共找到 0 筆可列印帳單資料"),
                       QStringLiteral("cmdPrintGroup"), QStringLiteral("列印選取之帳單"), QStringLiteral("G"),
                       QStringLiteral("G"), QStringLiteral("單位編號"), false},
                      std::move(flag), parent) {}

void GroupPrintPanel::open() {
    // The kind does not narrow this first search, because findSlips ignores it while the pattern
    // is empty. It stands ready for the operator's own search.
    searchKind->setCurrentIndex(0);
    pattern->clear();
    find->click();
}

void installGroupPrintPanel(core::PanelHost& host) {
    core::PanelHost* h = &host;
    // The explicit return type keeps the reference; without it the lambda would return a copy and
    // could not serve as a ShowNoDataFlag. The host is reached by pointer at each search, so it
    // must still exist then.
    auto* panel = new GroupPrintPanel([h]() -> qint16& { return h->ShowNoDataMsg(); });
    host.installPanel(core::panels::GroupPrint, panel, [panel] { panel->open(); });
}

}  // namespace printing
