/*
 * Lets the operator change one stored bill in a modal dialog and writes it back on request. The
 * trade, exemption and fee widgets belong to a shared FeeEntry block; the dialog's members of the
 * same kind are references to them, so both sides work on the same widgets. showPersonFix() builds
 * the dialog, runs load() and only then shows it. On OK, entry() collects the input, the checks
 * stop at the first fault, and only a saved rewrite sets leaving_ and closes the dialog.
 */
#include "registration/frmPersonFix.h"

#include "core/mainwindow/LoadSteps.h"
#include "core/modComm.h"
#include "core/modcomm/Shared.h"
#include "core/modcomm/SharedWidgets.h"
#include "platform/db/Db.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Widgets.h"
#include "registration/PersonBill.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace registration {

// fee has to be built before the references bind to its members. Initialisation follows the order
// of declaration in the class, so fee must stay declared ahead of them.
frmPersonFix::frmPersonFix(PersonFixBill bill, QWidget* parent)
    : QDialog(parent),
      fee(new FeeEntry(this, FeeEntry::Kind::FixDialog,
                       {QStringLiteral("txtFixPRF"), QStringLiteral("lblFixPRFName"), QStringLiteral("cmbFixDstng")})),
      txtFixPRF(fee->txtPRF),
      lblFixPRFName(fee->lblPRFName),
      cmbFixDstng(fee->cmbDstng),
      optDstngYear(fee->optDstngYear),
      chk00400(fee->chk00400),
      chkSpecial(fee->chkSpecial),
      cmbSpecial(fee->cmbSpecial),
      chkPersonHelp(fee->chkPersonHelp),
      lblPersonMoney(fee->lblPersonMoney),
      bill_(std::move(bill)) {
    setObjectName(QStringLiteral("frmPersonFix"));
    setWindowTitle(QStringLiteral("個人報檢資料修改"));
    // No close box: the two buttons are the only ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    for (int i = 0; i < 2; ++i) {
        txtFixData[i] = new QLineEdit(this);
        txtFixData[i]->setObjectName(QStringLiteral("txtFixData(%1)").arg(i));
    }
    // The cancel code is the key for the rewrite, so it is shown but cannot be edited.
    txtFixData[0]->setEnabled(false);
    txtFixName = new QLineEdit(this);
    txtFixName->setObjectName(QStringLiteral("txtFixName"));
    cmdFixOK = ui::button(this, QStringLiteral("cmdFixOK"), QStringLiteral("修改完畢，返回主程式"));
    // Push buttons in a QDialog are auto-default, and Enter in a text box could otherwise press
    // one of them.
    cmdFixOK->setAutoDefault(false);
    cmdAbandon = ui::button(this, QStringLiteral("cmdAbandon"), QStringLiteral("不修改，返回主程式"));
    cmdAbandon->setAutoDefault(false);
    fee->okButton = cmdFixOK;

    auto* heading = ui::heading(this, QStringLiteral("lblHeading"), QStringLiteral("修改個人帳單資料"), 1.3);

    auto* grid = new QGridLayout;
    grid->addWidget(ui::buddyLabel(this, QStringLiteral("銷帳編號："), txtFixData[0]), 0, 0);
    grid->addWidget(txtFixData[0], 0, 1);
    grid->addWidget(ui::buddyLabel(this, QStringLiteral("身分證字號："), txtFixData[1]), 1, 0);
    grid->addWidget(txtFixData[1], 1, 1);
    grid->addWidget(ui::buddyLabel(this, QStringLiteral("報檢人姓名："), txtFixName), 2, 0);
    grid->addWidget(txtFixName, 2, 1);
    // Rows 0 to 2 hold the bill's own boxes, so the shared rows start at 3.
    fee->addTradeRows(grid, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdFixOK);
    buttons->addWidget(cmdAbandon);

    auto* root = new QVBoxLayout(this);
    root->addWidget(heading);
    root->addLayout(grid);
    fee->addBlock(root, {Qt::Vertical, false});
    root->addLayout(buttons);

    // Tab in reading order: the bill's boxes, the shared trade and fee block (created first),
    // the two buttons.
    ui::setTabOrder(QList<QWidget*>{txtFixData[0], txtFixData[1], txtFixName} + fee->tabOrder() +
                    QList<QWidget*>{cmdFixOK, cmdAbandon});

    // The designed state before the load: choices closed until a known trade is shown.
    fee->closeChoices();

    connect(cmdFixOK, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdFixOK_Click(); }, ui::ErrorTitle); });
    connect(cmdAbandon, &QPushButton::clicked, this, [this] { cmdAbandon_Click(); });
}

// Nothing is selected if the ID has no item or the item is not in the combo, as findText() gives
// -1 as well.
void frmPersonFix::selectIdentity(const QString& weakId) {
    const QString item = identityItemOf(core::DBConn(), weakId);
    cmbSpecial->setCurrentIndex(item.isEmpty() ? -1 : cmbSpecial->findText(item));
}

void frmPersonFix::load() {
    adjustSize();
    core::CenterForm(this);
    // Has to come before selectIdentity(), which searches this list.
    core::fillSpecialCombo(cmbSpecial, core::DBConn());
    txtFixData[0]->setText(bill_.cancelCode);
    txtFixData[1]->setText(bill_.idno);
    txtFixName->setText(bill_.name);

    if (const auto bill = loadBill(core::DBConn(), bill_.cancelCode)) {
        txtFixPRF->setText(bill->prf);  // runs the trade box's Change
        // "A" gives 免學 and "B" gives 免術. Any other value, and an absent one, which compares
        // unequal to both, ends at 全測.
        const QString type = bill->dstng == QStringLiteral("A")   ? QStringLiteral("免學")
                             : bill->dstng == QStringLiteral("B") ? QStringLiteral("免術")
                                                                  : QStringLiteral("全測");
        // A type that is not in the combo leaves the selection as the trade box's handler left it.
        const int at = cmbFixDstng->findText(type);
        if (at >= 0)
            cmbFixDstng->setCurrentIndex(at);  // runs the exemption combo's Click

        // An array of QRadioButton pointers does not convert to one of QAbstractButton pointers,
        // so the pointers are copied one by one.
        std::array<QAbstractButton*, 4> options;
        for (int i = 0; i < 4; ++i)
            options[i] = optDstngYear[i];
        core::applyExemptionYears(options, core::exemptionYears(core::settings().TestYear));
        if (cmbFixDstng->currentText() != QStringLiteral("全測")) {
            // Both levels are opened: a radio button can be used only if neither it nor the frame
            // around it is disabled.
            fee->fraDstngYear->setEnabled(true);
            for (QRadioButton* o : optDstngYear)
                o->setEnabled(true);
        }

        if (bill->weakId) {
            chkSpecial->setEnabled(true);
            // Ticked before the identity and the subsidies are put in, so that its handler has
            // finished by then and cannot act on them.
            chkSpecial->setChecked(true);  // runs its Click
            selectIdentity(*bill->weakId);
            for (int i = 0; i < 3; ++i)
                chkPersonHelp[i]->setChecked(bill->subsidy[i]);
        }
        if (bill->dstng) {
            // The year is matched with the tag each button carries, not with its position. If no
            // button carries the stored year, this loop checks none.
            for (QRadioButton* o : optDstngYear)
                if (bill->dstngyear && o->property(core::kTagProperty).toString() == *bill->dstngyear) {
                    o->setChecked(true);
                    break;
                }
        }
        // Each letter counts wherever it stands in the list: "FV" ticks the first and third boxes
        // and clears the second.
        chk00400[0]->setChecked(bill->skillList.contains(QLatin1Char('F')));
        chk00400[1]->setChecked(bill->skillList.contains(QLatin1Char('H')));
        chk00400[2]->setChecked(bill->skillList.contains(QLatin1Char('V')));
        // Comes last because the fee depends on the choices set above.
        SetMoney();
    }
    txtFixData[1]->setEnabled(false);
}

// The cancel code is not part of the entry; it goes to rewritePersonBill() separately, as the key
// of the bill to rewrite.
PersonEntry frmPersonFix::entry() const {
    PersonEntry e;
    e.idno = txtFixData[1]->text();
    e.name = txtFixName->text();
    fee->fillEntry(e);
    return e;
}

// Each failed check returns with the dialog open and the input kept. Nothing is written before
// rewritePersonBill().
void frmPersonFix::cmdFixOK_Click() {
    const PersonEntry e = entry();
    if (e.tradeCode.trimmed().isEmpty()) {
        ui::prompter().ask(QStringLiteral("帳單中已無任何報檢職類，若要刪除此帳單請離開後此功能回到前一個動做再刪除？"),
                           QStringLiteral("注意........"));
        return;
    }
    if (const auto notice = checkChoices(e)) {
        showNotice(*notice);
        // The notice names the field at fault, and the shared block finds the widget for it.
        fee->focusField(notice->field);
        return;
    }
    // A bill without a name or without an exemption type is not a bill the system can keep.
    if (e.name.trimmed().isEmpty()) {
        showNotice(emptyNameNotice());
        txtFixName->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (e.exemption.isEmpty()) {
        showNotice(noExemptionNotice());
        fee->focusField(EntryField::Exemption);
        return;
    }
    // A paid or missing bill returns from inside the switch and keeps the dialog open; only Saved
    // goes on to the closing steps.
    switch (rewritePersonBill(core::DBConn(), txtFixData[0]->text(), e)) {
    case RewriteResult::Paid: showNotice(paidBillNotice()); return;
    case RewriteResult::Missing: showNotice(missingBillNotice()); return;
    case RewriteResult::Saved: break;
    }
    ui::prompter().message(QStringLiteral("資料變更完成!!"), QStringLiteral("完成........."));
    // Set before accept(), so that a close event from here on is let through.
    leaving_ = true;
    accept();
}

void frmPersonFix::cmdAbandon_Click() {
    leaving_ = true;
    reject();
}

// QDialog answers Escape with reject(), which would close the dialog without asking leaving_, so
// the key stops here.
void frmPersonFix::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        e->ignore();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Close requests from elsewhere, such as the window system, are ignored until one of the buttons
// has set leaving_.
void frmPersonFix::closeEvent(QCloseEvent* e) {
    if (!leaving_)
        e->ignore();
    else
        QDialog::closeEvent(e);
}

// A failed load returns before the dialog has been shown.
int showPersonFix(const PersonFixBill& bill, QWidget* parent) {
    frmPersonFix dialog(bill, parent);
    if (!ui::guarded([&dialog] { dialog.load(); }, ui::ErrorTitle))
        return QDialog::Rejected;
    return ui::runModal(dialog);
}

}  // namespace registration
