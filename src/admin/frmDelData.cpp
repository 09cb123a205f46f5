#include "admin/frmDelData.h"

#include "core/modcomm/Shared.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Prompter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace admin {

frmDelData::frmDelData(QWidget* parent, UniformRandom random) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDelData"));
    setWindowTitle(QStringLiteral("報檢資料刪除確認．．．"));
    setModal(true);

    auto* main = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("報檢資料刪除"), this);
    heading->setObjectName(QStringLiteral("lblTitle"));
    QFont f = heading->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    heading->setFont(f);
    heading->setAlignment(Qt::AlignCenter);
    main->addWidget(heading);

    QFont fixed(QStringLiteral("Courier New"), 12);
    fixed.setStyleHint(QFont::Monospace);
    lblChk = new QLabel(this);
    lblChk->setObjectName(QStringLiteral("lblChk"));
    lblChk->setFont(fixed);
    lblChk->setAutoFillBackground(true);
    QPalette yellow = lblChk->palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 0));
    yellow.setColor(QPalette::WindowText, Qt::black);
    lblChk->setPalette(yellow);
    lblChk->setMargin(3);
    lblChk->setTextInteractionFlags(Qt::NoTextInteraction);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setFont(fixed);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("驗證碼："), this), 0, 0);
    grid->addWidget(lblChk, 0, 1);
    auto* typedLabel = new QLabel(QStringLiteral("輸入驗證碼："), this);
    typedLabel->setBuddy(txtPassword);
    grid->addWidget(typedLabel, 1, 0);
    grid->addWidget(txtPassword, 1, 1);
    grid->setColumnStretch(1, 1);
    main->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOK = new QPushButton(QStringLiteral("確定刪除"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    main->addLayout(buttons);

    // Esc is the cancel button's: QDialog's reject closes without deleting, as 取消 does.
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // The load: a new code for each opening.
    core::CenterForm(this);
    lblChk->clear();
    lblChk->setText(drawConfirmationCode(random ? random : clockSeededRandom()));
    txtPassword->setFocus();
}

QString frmDelData::confirmationCode() const { return lblChk->text(); }

void frmDelData::cmdOK_Click() {
    if (!confirmationMatches(txtPassword->text(), lblChk->text())) {
        ui::prompter().message(QStringLiteral("驗證碼錯誤，請重新輸入"), {}, ui::Icon::Warning);
        return;
    }
    if (ui::prompter().ask(QStringLiteral("資料一經刪除即無法回復！\r\n確定要刪除資料？"), {}, ui::Icon::Question)) {
        try {
            deleteAllRegistrations();
            ui::prompter().message(QStringLiteral("刪除完畢！"));
        } catch (const db::DbError& e) {
            ui::prompter().message(e.message());
        }
    }
    accept();
}

void frmDelData::cmdCancel_Click() { reject(); }

void showDelData(QWidget* parent) {
    frmDelData dialog(parent);
    ui::runModal(dialog);
}

}  // namespace admin
