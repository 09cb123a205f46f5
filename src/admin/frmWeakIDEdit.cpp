#include "admin/frmWeakIDEdit.h"

#include "core/modcomm/Shared.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Prompter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace admin {

namespace {

const QString AddCaption = QStringLiteral("新增資料");
const QString SaveCaption = QStringLiteral("回存修改資料");
const QString AbandonCaption = QStringLiteral("放棄修改");
const QString DeleteCaption = QStringLiteral("刪除選取資料");
const QString ErrorTitle = QStringLiteral("錯誤....");
const QString ConfirmTitle = QStringLiteral("確認........");

}  // namespace

frmWeakIDEdit::frmWeakIDEdit(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmWeakIDEdit"));
    setWindowTitle(QStringLiteral("特定對象身份別代碼維護"));
    setModal(true);

    auto* main = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("特定對象身份別代碼維護"), this);
    heading->setObjectName(QStringLiteral("lblTitle"));
    QFont f = heading->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    heading->setFont(f);
    heading->setAlignment(Qt::AlignCenter);
    main->addWidget(heading);

    txtWeakID = new QLineEdit(this);
    txtWeakID->setObjectName(QStringLiteral("txtWeakID"));
    txtWeakID->setMaxLength(5);
    txtWeakName = new QLineEdit(this);
    txtWeakName->setObjectName(QStringLiteral("txtWeakName"));
    auto* entry = new QGridLayout;
    auto* codeLabel = new QLabel(QStringLiteral("特定對象身份代碼："), this);
    codeLabel->setBuddy(txtWeakID);
    auto* nameLabel = new QLabel(QStringLiteral("特定對象身份別名稱："), this);
    nameLabel->setBuddy(txtWeakName);
    entry->addWidget(codeLabel, 0, 0);
    entry->addWidget(txtWeakID, 0, 1);
    entry->addWidget(nameLabel, 1, 0);
    entry->addWidget(txtWeakName, 1, 1);
    entry->setColumnStretch(1, 1);
    main->addLayout(entry);

    lvListPRF = new QTreeWidget(this);
    lvListPRF->setObjectName(QStringLiteral("lvListPRF"));
    lvListPRF->setRootIsDecorated(false);
    lvListPRF->setUniformRowHeights(true);
    lvListPRF->setSelectionMode(QAbstractItemView::SingleSelection);
    lvListPRF->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvListPRF->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvListPRF->setHeaderLabels({QStringLiteral("特定對象身份代碼"), QStringLiteral("特定對象身份別名稱")});
    lvListPRF->header()->resizeSection(0, 150);
    main->addWidget(lvListPRF, 1);
    auto* note = new QLabel(QStringLiteral("欲修改資料請在該筆資料上雙按滑鼠"), this);
    note->setObjectName(QStringLiteral("lblNote"));
    main->addWidget(note);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const QString captions[3] = {AddCaption, AbandonCaption, DeleteCaption};
    for (int i = 0; i < 3; ++i) {
        cmdEdit[size_t(i)] = new QPushButton(captions[i], this);
        cmdEdit[size_t(i)]->setObjectName(QStringLiteral("cmdEdit(%1)").arg(i));
        cmdEdit[size_t(i)]->setAutoDefault(false);
        buttons->addWidget(cmdEdit[size_t(i)]);
        connect(cmdEdit[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdEdit_Click(i); });
    }
    cmdEdit[1]->setEnabled(false);
    cmdEdit[2]->setEnabled(false);
    main->addLayout(buttons);

    connect(lvListPRF, &QTreeWidget::itemDoubleClicked, this, [this] { lvListPRF_DblClick(); });

    resize(480, 420);

    // The load.
    core::CenterForm(this);
    try {
        ShowData();
    } catch (const db::DbError& e) {
        ui::prompter().message(e.message());
    }
}

void frmWeakIDEdit::ShowData() {
    lvListPRF->clear();
    for (const SpecialIdentityRow& r : rules_.list())
        new QTreeWidgetItem(lvListPRF, {r.code, r.name});
}

bool frmWeakIDEdit::inEditMode() const { return cmdEdit[0]->text() == SaveCaption; }

void frmWeakIDEdit::resetDialog() {
    txtWeakID->clear();
    txtWeakName->clear();
    ShowData();
    txtWeakID->setEnabled(true);
    cmdEdit[0]->setText(AddCaption);
    cmdEdit[1]->setEnabled(false);
    cmdEdit[2]->setEnabled(false);
    txtWeakID->setFocus();
}

void frmWeakIDEdit::lvListPRF_DblClick() {
    QTreeWidgetItem* row = lvListPRF->currentItem();
    if (!row)
        return;
    txtWeakID->setEnabled(false);
    txtWeakID->setText(row->text(0));
    txtWeakName->setText(row->text(1));
    cmdEdit[0]->setText(SaveCaption);
    cmdEdit[1]->setEnabled(true);
    cmdEdit[2]->setEnabled(true);
}

void frmWeakIDEdit::cmdEdit_Click(int index) {
    const QString caption = cmdEdit[size_t(index)]->text();
    try {
        if (caption == AddCaption || caption == SaveCaption) {
            if (const auto failed = SpecialIdentity::checkEntry(txtWeakID->text(), txtWeakName->text())) {
                ui::prompter().message(*failed, ErrorTitle, ui::Icon::Warning);
                return;
            }
            if (caption == AddCaption)
                rules_.add(txtWeakID->text(), txtWeakName->text());
            else
                rules_.rename(txtWeakID->text(), txtWeakName->text());
            resetDialog();
        } else if (caption == AbandonCaption) {
            resetDialog();
        } else if (caption == DeleteCaption) {
            if (ui::prompter().ask(QStringLiteral("您確定要刪除此筆選取之資料？"), ConfirmTitle, ui::Icon::Question) &&
                ui::prompter().ask(QStringLiteral("您真的要刪除此筆選取之資料（資料一經刪除即無法回復）？"), ConfirmTitle,
                                   ui::Icon::Question))
                rules_.remove(txtWeakID->text());
            resetDialog();
        }
    } catch (const db::DbError& e) {
        ui::prompter().message(e.message());
    }
}

void showWeakIDEdit(QWidget* parent) {
    frmWeakIDEdit dialog(parent);
    ui::runModal(dialog);
}

}  // namespace admin
