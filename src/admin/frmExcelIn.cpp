/*
 * Brings a roster into the database from an Excel sheet in two panels, mapping first and preview
 * second. The operator picks a file and a sheet, ties each database field to a sheet column, reads
 * the rows into a preview and then replaces the stored roster with them. The rules object holds
 * the field map and does the reading and the import, while the lists show the same state, so a
 * mapping must be changed in both. Fields and columns are numbered from 1 there and from 0 in the
 * lists, with 0 meaning not mapped.
 */
#include "admin/frmExcelIn.h"

#include "core/modcomm/Shared.h"
#include "core/modcomm/SharedWidgets.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Widgets.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace admin {

// Builds both panels and the status bar, connects the handlers, and leaves the loading of the
// field names to Form_Load at the end, when the list they go into exists.
frmExcelIn::frmExcelIn(QWidget* parent) : QDialog(parent), rules_(core::DBConn()) {
    setObjectName(QStringLiteral("frmExcelIn"));
    setWindowTitle(QStringLiteral("學籍資料匯入....."));
    setModal(true);

    auto* main = new QVBoxLayout(this);
    lblTitle = ui::heading(this, QStringLiteral("lblTitle"), QStringLiteral("學籍資料匯入作業"), 1.6, Qt::AlignCenter);
    main->addWidget(lblTitle);

    // The stacked layout shows one panel at a time; showView switches between them.
    views_ = new QStackedLayout;
    main->addLayout(views_, 1);

    // The mapping panel.
    picView[0] = new QWidget(this);
    picView[0]->setObjectName(QStringLiteral("picView(0)"));
    auto* g = new QGridLayout(picView[0]);
    Text1 = new QLineEdit(picView[0]);
    Text1->setObjectName(QStringLiteral("Text1"));
    cmdOpen = ui::plainButton(picView[0], QStringLiteral("cmdOpen"), QStringLiteral("瀏覽"));
    cmbWorkSheet = ui::combo(picView[0], QStringLiteral("cmbWorkSheet"), 16);
    lvDataBase = ui::list(picView[0], QStringLiteral("lvDataBase"),
                          {QStringLiteral("資料庫欄位"), QStringLiteral("對應Excel欄位")});
    lvExcel = ui::list(picView[0], QStringLiteral("lvExcel"), {QStringLiteral("Excel欄位名稱")});
    cmdMap = ui::plainButton(picView[0], QStringLiteral("cmdMap"), QStringLiteral("自動對應"));
    cmdInput = ui::plainButton(picView[0], QStringLiteral("cmdInput"), QStringLiteral("載入預覽"));
    g->addWidget(ui::buddyLabel(picView[0], QStringLiteral("Excel檔案："), Text1), 0, 0);
    g->addWidget(Text1, 0, 1, 1, 2);
    g->addWidget(cmdOpen, 0, 3);
    g->addWidget(ui::buddyLabel(picView[0], QStringLiteral("工作表："), cmbWorkSheet), 1, 0);
    g->addWidget(cmbWorkSheet, 1, 1, 1, 3, Qt::AlignLeft);
    g->addWidget(ui::buddyLabel(picView[0], QStringLiteral("學籍資料欄位："), lvDataBase), 2, 0, 1, 2);
    g->addWidget(ui::buddyLabel(picView[0], QStringLiteral("Excel欄位："), lvExcel), 2, 2, 1, 2);
    g->addWidget(lvDataBase, 3, 0, 1, 2);
    g->addWidget(lvExcel, 3, 2, 1, 2);
    auto* mapButtons = new QHBoxLayout;
    mapButtons->addStretch(1);
    mapButtons->addWidget(cmdMap);
    mapButtons->addWidget(cmdInput);
    g->addLayout(mapButtons, 4, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);
    g->setRowStretch(3, 1);
    lvDataBase->header()->resizeSection(0, 130);
    views_->addWidget(picView[0]);

    // The preview panel.
    picView[1] = new QWidget(this);
    picView[1]->setObjectName(QStringLiteral("picView(1)"));
    auto* v = new QVBoxLayout(picView[1]);
    lvShowData = ui::list(picView[1], QStringLiteral("lvShowData"), {});
    cmdIn = ui::plainButton(picView[1], QStringLiteral("cmdIn"), QStringLiteral("確定匯入"));
    cmdCancel = ui::plainButton(picView[1], QStringLiteral("cmdCancel"), QStringLiteral("取消重來"));
    v->addWidget(ui::buddyLabel(picView[1], QStringLiteral("預覽資料："), lvShowData));
    v->addWidget(lvShowData, 1);
    auto* previewButtons = new QHBoxLayout;
    previewButtons->addStretch(1);
    previewButtons->addWidget(cmdIn);
    previewButtons->addWidget(cmdCancel);
    v->addLayout(previewButtons);
    views_->addWidget(picView[1]);

    sbState = new QStatusBar(this);
    sbState->setObjectName(QStringLiteral("sbState"));
    sbState->setSizeGripEnabled(false);
    sbPanel1 = ui::label(sbState, QStringLiteral("sbState.Panels(1)"), {});
    sbState->addWidget(sbPanel1, 1);
    main->addWidget(sbState);

    // Usable once a header row has been read.
    lvDataBase->setEnabled(false);
    // cmbWorkSheet_Click turns these three on, so no field can be mapped and nothing can be read
    // before a sheet has given its headers.
    lvExcel->setEnabled(false);
    cmdInput->setEnabled(false);

    connect(cmdOpen, &QPushButton::clicked, this, [this] { cmdOpen_Click(); });
    // activated fires only for a choice made by the user, so the index changes in cmdOpen_Click do
    // not start reading a sheet.
    connect(cmbWorkSheet, &QComboBox::activated, this, [this](int) { cmbWorkSheet_Click(); });
    connect(lvDataBase, &QTreeWidget::itemClicked, this, [this] { lvDataBase_Click(); });
    connect(lvDataBase, &QTreeWidget::itemDoubleClicked, this, [this] { lvDataBase_DblClick(); });
    connect(cmdMap, &QPushButton::clicked, this, [this] { cmdMap_Click(); });
    connect(cmdInput, &QPushButton::clicked, this, [this] { cmdInput_Click(); });
    connect(cmdIn, &QPushButton::clicked, this, [this] { cmdIn_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    resize(760, 540);
    Form_Load();
}

QString frmExcelIn::readingText(int rowsRead) {
    return QStringLiteral("資料讀入中，請耐心等候.........") + QString::number(rowsRead);
}

QString frmExcelIn::countText(int rows) {
    return QStringLiteral("共讀入 ") + QString::number(rows) + QStringLiteral(" 筆資料．") + QStringLiteral("\r\n") +
           QStringLiteral("請檢視資料欄位是否正確，若正確無誤請按匯入鈕以便將資料匯入資料庫！");
}

QString frmExcelIn::importedText(int rows) {
    return QStringLiteral("匯入成功，共匯入 ") + QString::number(rows) + QStringLiteral(" 筆資料！");
}

void frmExcelIn::Form_Load() {
    core::CenterForm(this);
    lvDataBase->clear();
    // When the fields cannot be loaded the failure is shown and the field list stays empty.
    if (!ui::guarded([&] { rules_.loadFields(); }, {}, ui::Icon::None))
        return;
    // The rows keep the order of fieldNames, so row 0 is field 1, row 1 is field 2 and so on. The
    // mapping handlers rely on this when they turn a row into a field number.
    for (const QString& name : rules_.fieldNames())
        new QTreeWidgetItem(lvDataBase, {name, QString()});
    showView(0);
}

int frmExcelIn::currentView() const { return views_->currentIndex(); }

// index must be 0 for the mapping or 1 for the preview; it is used on the array unchecked.
void frmExcelIn::showView(int index) { views_->setCurrentWidget(picView[size_t(index)]); }

void frmExcelIn::cmdOpen_Click() {
    // A cancelled dialog leaves everything as it was.
    const std::optional<QString> chosen = ui::prompter().openFile(QString(), QStringLiteral("Excel檔|*.xls"));
    if (!chosen)
        return;
    Text1->setText(*chosen);
    if (Text1->text().isEmpty())
        return;
    cmbWorkSheet->clear();
    // Only a workbook error is swallowed here; the steps below still run and clear what the
    // earlier file left behind.
    try {
        cmbWorkSheet->addItems(RosterImport::sheetNames(Text1->text()));
    } catch (const workbook::WorkbookError&) {
        // A file that is no workbook is passed over: the sheet list stays empty.
    }
    // Filling the list makes its first sheet current, so the choice is undone: the user has to
    // pick a sheet, and that pick is what reads the headers.
    cmbWorkSheet->setCurrentIndex(-1);
    cmbWorkSheet->setFocus();
    // The map holds column numbers of the former file, which mean nothing in the new one. It is
    // cleared together with the second column of the field list, which cmdInput_Click checks.
    rules_.clearMap();
    for (int i = 0; i < lvDataBase->topLevelItemCount(); ++i)
        lvDataBase->topLevelItem(i)->setText(1, QString());
    lvExcel->clear();
}

void frmExcelIn::cmbWorkSheet_Click() {
    QStringList headers;
    const bool read =
        ui::guarded([&] { headers = RosterImport::readHeaderCells(Text1->text(), cmbWorkSheet->currentText()); }, {},
                    ui::Icon::None);
    // A sheet that cannot be read leaves the former headers and the controls as they were.
    if (!read)
        return;
    // The sheet is open: its header list replaces the one shown, even when it is empty, so
    // that no header of another sheet stays offered for mapping.
    lvExcel->clear();
    for (const QString& h : headers)
        new QTreeWidgetItem(lvExcel, {h});
    if (headers.isEmpty()) {
        ui::prompter().message(RosterImport::noHeadersError(cmbWorkSheet->currentText()).message());
        return;
    }
    lvDataBase->setEnabled(true);
    lvExcel->setEnabled(true);
    cmdInput->setEnabled(true);
    ui::prompter().message(QStringLiteral("請選擇欄位對應以便資料匯入！"));
    // Selects the first header at once, so a click on a field already has something to map to.
    lvExcel->setCurrentItem(lvExcel->topLevelItem(0));
    lvExcel->setFocus();
}

// Maps the clicked field to the header selected in the other list, so the header is chosen first.
// The header stays selected afterwards, and a click on another field gives that one the same
// column.
void frmExcelIn::lvDataBase_Click() {
    QTreeWidgetItem* field = lvDataBase->currentItem();
    const QList<QTreeWidgetItem*> headers = lvExcel->selectedItems();
    if (!field || !field->isSelected() || headers.isEmpty())
        return;
    QTreeWidgetItem* header = headers.first();
    field->setText(1, header->text(0));
    // Both row numbers gain 1: the first field tied to the third header is stored as field 1,
    // column 3.
    rules_.setFieldMap(lvDataBase->indexOfTopLevelItem(field) + 1, lvExcel->indexOfTopLevelItem(header) + 1);
}

// The first click of a double click runs lvDataBase_Click and may map the field; this then removes
// the mapping, writing column 0 for "none" and blanking the text.
void frmExcelIn::lvDataBase_DblClick() {
    QTreeWidgetItem* field = lvDataBase->currentItem();
    if (!field)
        return;
    field->setText(1, QString());
    rules_.setFieldMap(lvDataBase->indexOfTopLevelItem(field) + 1, 0);
}

// Looks for a header for each field by the field's name. A field with no match is passed over and
// keeps the mapping it had, so choices made by hand are not lost.
void frmExcelIn::cmdMap_Click() {
    QStringList headers;
    for (int i = 0; i < lvExcel->topLevelItemCount(); ++i)
        headers << lvExcel->topLevelItem(i)->text(0);
    for (int f = 1; f <= lvDataBase->topLevelItemCount(); ++f) {
        QTreeWidgetItem* field = lvDataBase->topLevelItem(f - 1);
        // The result counts from 1, with 0 for not found. A result of 3 points to row 2 of the
        // header list, while the map is given the 3 itself.
        const int found = RosterImport::findHeader(headers, field->text(0));
        if (found == 0)
            continue;
        QTreeWidgetItem* header = lvExcel->topLevelItem(found - 1);
        lvExcel->setCurrentItem(header);
        field->setText(1, header->text(0));
        rules_.setFieldMap(f, found);
    }
}

void frmExcelIn::cmdInput_Click() {
    // Reading needs all fields mapped. The first one without a header text is selected and
    // focused, and the loop stops there, so several gaps are reported one at a time.
    for (int f = 1; f <= lvDataBase->topLevelItemCount(); ++f) {
        if (lvDataBase->topLevelItem(f - 1)->text(1).isEmpty()) {
            ui::prompter().message(QStringLiteral("資料庫中尚有欄位未對應，請確認後再試一次！"));
            lvDataBase->setCurrentItem(lvDataBase->topLevelItem(f - 1));
            ui::focusField(lvDataBase);
            return;
        }
    }
    // Every read starts from an empty preview: the import adds exactly the rows of this read.
    lvShowData->clear();
    lvShowData->setHeaderLabels(rules_.fieldNames());
    const int columns = rules_.FieldCount();

    // The callback below lets Qt process events in the middle of the read. Disabling the dialog
    // keeps a second click from starting another read, and reading_ makes closeEvent and reject
    // refuse to close it meanwhile.
    reading_ = true;
    setEnabled(false);
    int rows = 0;
    try {
        // The callback runs for each row as it is read, adding it to the preview and showing the
        // running count; the returned total is used for the final message.
        rows = rules_.readRows(Text1->text(), cmbWorkSheet->currentText(),
                               [&](const QVector<workbook::Cell>& row, int rowsRead) {
                                   QStringList texts;
                                   texts.reserve(columns);
                                   for (const workbook::Cell& c : row)
                                       texts << c.toText();
                                   new QTreeWidgetItem(lvShowData, texts);
                                   sbPanel1->setText(readingText(rowsRead));
                                   // Keeps the window painted while the dialog takes no input.
                                   QCoreApplication::processEvents();
                               });
    } catch (const workbook::WorkbookError& e) {
        // The rows shown before the failure are dropped and the mapping panel stays in front, so a
        // partial read never reaches the import button. The dialog is enabled again before the
        // error box opens.
        lvShowData->clear();
        sbPanel1->clear();
        reading_ = false;
        setEnabled(true);
        ui::showError(e, {}, ui::Icon::None);
        return;
    }
    showView(1);
    sbPanel1->clear();
    // The flag and the enabled state are restored here as in the error branch; if either were
    // missed, the dialog could no longer be used or closed.
    reading_ = false;
    setEnabled(true);
    ui::prompter().message(countText(rows));
}

// Imports the rows that rules_ kept from the last read, not the texts in the preview list.
// Refusing the question or failing leaves the dialog open on the preview, since accept is the last
// step of the guarded block.
void frmExcelIn::cmdIn_Click() {
    ui::guarded(
        [&] {
            // The question about deleting the old roster appears only when there is one; an empty
            // roster is filled without asking.
            if (rules_.rosterHasRows() &&
                !ui::prompter().askDestructive(QStringLiteral("資料庫中已有 學籍資料，是否要刪除舊資料並匯入新資料？")))
                return;
            const int added = rules_.replaceRoster();
            ui::prompter().message(importedText(added));
            accept();
        },
        {}, ui::Icon::None);
}

// Returns to the mapping panel with the file, sheet and field map untouched, so one mapping can be
// corrected and the sheet read again.
void frmExcelIn::cmdCancel_Click() {
    lvShowData->clear();
    showView(0);
}

void frmExcelIn::closeEvent(QCloseEvent* e) {
    // While the sheet is read the dialog takes no input, its close box included.
    if (reading_) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// Esc arrives here without a close event, so the reading_ test in closeEvent alone would not stop
// it.
void frmExcelIn::reject() {
    if (reading_)
        return;
    QDialog::reject();
}

// Each opening builds a new dialog, so no file, mapping or preview is carried over from the last
// one.
void showExcelIn(QWidget* parent) {
    frmExcelIn dialog(parent);
    ui::runModal(dialog);
}

}  // namespace admin
