/*
 * Asks for two confirmations before all registration data is deleted: the operator types back a
 * code drawn when the dialog is built, then answers a question. A wrong code keeps the dialog open
 * with the same code for another try. Once the code matches, the dialog closes whatever follows,
 * and cancelling or Esc closes it with nothing deleted.
 */
#include "admin/frmDelData.h"

#include "core/modcomm/Shared.h"
#include "core/modcomm/SharedWidgets.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace admin {

frmDelData::frmDelData(QWidget* parent, UniformRandom random) : QDialog(parent) {
    ui::setUpDialog(this, QStringLiteral("frmDelData"), QStringLiteral("報檢資料刪除確認．．．"));

    auto* main = new QVBoxLayout(this);
    main->addWidget(ui::heading(this, QStringLiteral("lblTitle"), QStringLiteral("報檢資料刪除"), 1.6,
                                Qt::AlignCenter));

    QFont fixed(QStringLiteral("Courier New"), 12);
    fixed.setStyleHint(QFont::Monospace);
    lblChk = ui::label(this, QStringLiteral("lblChk"), {});
    lblChk->setFont(fixed);
    lblChk->setAutoFillBackground(true);
    QPalette yellow = lblChk->palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 0));
    yellow.setColor(QPalette::WindowText, Qt::black);
    lblChk->setPalette(yellow);
    lblChk->setMargin(3);
    // The code cannot be selected with the mouse or keyboard, so it cannot be copied from the
    // label and has to be typed.
    lblChk->setTextInteractionFlags(Qt::NoTextInteraction);
    txtPassword = ui::named(new QLineEdit(this), QStringLiteral("txtPassword"));
    txtPassword->setFont(fixed);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("驗證碼："), this), 0, 0);
    grid->addWidget(lblChk, 0, 1);
    grid->addWidget(ui::buddyLabel(this, QStringLiteral("輸入驗證碼："), txtPassword), 1, 0);
    grid->addWidget(txtPassword, 1, 1);
    grid->setColumnStretch(1, 1);
    main->addLayout(grid);

    cmdOK = ui::button(this, QStringLiteral("cmdOK"), QStringLiteral("確定刪除"));
    cmdOK->setDefault(true);
    cmdCancel = ui::plainButton(this, QStringLiteral("cmdCancel"), QStringLiteral("取消"));
    main->addLayout(ui::buttonRow({cmdOK, cmdCancel}));

    // Esc is the cancel button's: QDialog's reject closes without deleting, as 取消 does.
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // The load: a new code for each opening.
    core::CenterForm(this);
    lblChk->clear();
    // An empty random falls back to the clock-seeded source; passing one in makes the code
    // predictable, as a test needs. The label is the only place the code is kept.
    lblChk->setText(drawConfirmationCode(random ? random : clockSeededRandom()));
    txtPassword->setFocus();
}

QString frmDelData::confirmationCode() const { return lblChk->text(); }

void frmDelData::cmdOK_Click() {
    // Compared with the label's text, so what is checked is what the operator sees. A mismatch
    // returns before the question is asked.
    if (!confirmationMatches(txtPassword->text(), lblChk->text())) {
        ui::prompter().message(QStringLiteral("驗證碼錯誤，請重新輸入"), {}, ui::Icon::Warning);
        ui::focusField(txtPassword);
        return;
    }
    if (ui::prompter().askDestructive(QStringLiteral("資料一經刪除即無法回復！\r\n確定要刪除資料？"), {},
                                      ui::Icon::Question)) {
        // Both tables are emptied in one transaction: a failure leaves every row in place.
        ui::guardedSaying(
            QStringLiteral("報檢資料未能刪除，所有資料均保持原狀！"),
            [&] {
                // The success message sits inside the guarded block, after the delete, so a delete
                // that throws skips it and shows the failure text instead.
                deleteAllRegistrations(core::DBConn());
                ui::prompter().message(QStringLiteral("刪除完畢！"));
            },
            {}, ui::Icon::None);
    }
    // Also reached after a no to the question or a failed delete, so an accepted result does not
    // mean that the data was deleted.
    accept();
}

void frmDelData::cmdCancel_Click() { reject(); }

void showDelData(QWidget* parent) {
    frmDelData dialog(parent);
    ui::runModal(dialog);
}

}  // namespace admin
