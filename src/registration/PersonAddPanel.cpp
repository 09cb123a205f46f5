/*
 * Builds the entry panel for one student's bill and drives it from ID number to saved row. A
 * ten-character ID is looked up in the roster and among the existing bills; when it may register,
 * the name and trade boxes open and the shared FeeEntry takes over the trade, exemption, subsidies
 * and fees. The add button gathers the boxes into one PersonEntry, has it checked and stored,
 * offers printing and resets the panel. The panel and FeeEntry work on the same widgets, so a
 * state set by one is seen by the other.
 */
#include "registration/PersonAddPanel.h"

#include "core/mainwindow/LoadSteps.h"
#include "core/mainwindow/PanelHost.h"
#include "core/modComm.h"
#include "core/modcomm/Shared.h"
#include "core/modcomm/SharedWidgets.h"
#include "platform/db/Db.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Widgets.h"
#include "printing/PanelPrint.h"
#include "registration/PersonBill.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace registration {

namespace {

// The system's scroll-bar colour, which the panel gives its disabled entry boxes.
const QColor kScrollBarColour(0xC8, 0xC8, 0xC8);

}  // namespace

// The reference members bind to pointers inside the FeeEntry, so fee has to be initialised first;
// its place before them in the class declaration guarantees that. Moving it below them would bind
// the references through a null pointer.
PersonAddPanel::PersonAddPanel(QWidget* parent)
    : QWidget(parent),
      fee(new FeeEntry(this, FeeEntry::Kind::AddPanel,
                       {QStringLiteral("txtAddPRF"), QStringLiteral("lblPersonPRFName"), QStringLiteral("cmbDstng")})),
      txtAddPRF(fee->txtPRF),
      lblPersonPRFName(fee->lblPRFName),
      cmbDstng(fee->cmbDstng),
      optDstngYear(fee->optDstngYear),
      chk00400(fee->chk00400),
      chkSpecial(fee->chkSpecial),
      cmbSpecial(fee->cmbSpecial),
      chkPersonHelp(fee->chkPersonHelp),
      lblPersonMoney(fee->lblPersonMoney) {
    setObjectName(core::panels::PersonAdd);

    txtAddData[0] = new QLineEdit(this);
    txtAddData[0]->setObjectName(QStringLiteral("txtAddData(0)"));
    txtAddData[0]->setMaxLength(10);
    txtAddName = new QLineEdit(this);
    txtAddName->setObjectName(QStringLiteral("txtAddName"));
    lblSetPRF = ui::label(this, QStringLiteral("lblSetPRF"), {});
    cmdAddPerson = ui::button(this, QStringLiteral("cmdAddPerson"), QStringLiteral("確定報檢"));
    // The button, summary label and painter are handed over before addBlock and closeChoices run,
    // because addBlock places the summary line only if the window has already set one.
    fee->okButton = cmdAddPerson;
    fee->lblSetPRF = lblSetPRF;
    fee->paint = &PersonAddPanel::paintBox;

    // Layout: the student, the trade and its exemption, the welding sub-items, the special
    // identity, then the fees and the add button.
    auto* title = ui::heading(this, QStringLiteral("lblTitle"), QStringLiteral("新增個別報名資料"), 1.4);

    auto* entryGrid = new QGridLayout;
    entryGrid->addWidget(ui::buddyLabel(this, QStringLiteral("身分證字號："), txtAddData[0]), 0, 0);
    entryGrid->addWidget(txtAddData[0], 0, 1);
    entryGrid->addWidget(ui::buddyLabel(this, QStringLiteral("報檢人姓名："), txtAddName), 1, 0);
    entryGrid->addWidget(txtAddName, 1, 1);
    fee->addTradeRows(entryGrid, 2);

    auto* root = new QVBoxLayout(this);
    root->addWidget(title);
    root->addLayout(entryGrid);
    fee->addBlock(root, {Qt::Horizontal, true});
    root->addWidget(cmdAddPerson, 0, Qt::AlignRight);
    root->addStretch();

    // textChanged also fires when code changes the text, so clear() and setText() on this box run
    // the handler too unless signals are blocked.
    connect(txtAddData[0], &QLineEdit::textChanged, this,
            [this] { ui::guarded([this] { txtAddData_Change(); }, ui::ErrorTitle); });
    connect(cmdAddPerson, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdAddPerson_Click(); }, ui::ErrorTitle); });

    // Tab in reading order: the student, then the shared trade and fee block (created first),
    // then the add button.
    ui::setTabOrder(QList<QWidget*>{txtAddData[0], txtAddName} + fee->tabOrder() + QList<QWidget*>{cmdAddPerson});

    // The designed state: only the ID box open.
    txtAddName->setEnabled(false);
    txtAddPRF->setEnabled(false);
    paintBox(txtAddName, false);
    paintBox(txtAddPRF, false);
    fee->closeChoices();
    cmdAddPerson->setEnabled(false);
}

// Sets the same Base colour for the active, inactive and disabled groups, so the box keeps the
// chosen colour whichever group Qt draws it with.
void PersonAddPanel::paintBox(QWidget* w, bool enabled) {
    QPalette p = w->palette();
    const QColor c = enabled ? QApplication::palette().color(QPalette::Base) : kScrollBarColour;
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(g, QPalette::Base, c);
    w->setPalette(p);
}

void PersonAddPanel::reset() {
    txtAddData[0]->setEnabled(false);
    // Clearing a filled box fires textChanged, so txtAddData_Change runs here: it empties the
    // trade box, repaints both boxes and disables the add button, then stops because the text is
    // not ten characters long.
    txtAddData[0]->clear();
    txtAddData[0]->setEnabled(true);
    txtAddName->clear();
    txtAddName->setEnabled(false);
    lblPersonPRFName->clear();
    cmbDstng->clear();
    cmbDstng->setEnabled(false);
    txtAddPRF->setEnabled(false);
    chkSpecial->setChecked(false);
    chkSpecial->setEnabled(false);
    for (int i = 0; i < 5; ++i) {
        if (i <= 2) {
            chkPersonHelp[i]->setChecked(false);
            chkPersonHelp[i]->setEnabled(false);
        }
        lblPersonMoney[i]->clear();
    }
    // The last steps are cosmetic and never stop the reset.
    lblSetPRF->clear();
    ui::guarded([this] { core::SetHelpEnable(cmbDstng, chkPersonHelp[0], chkPersonHelp[1], chkPersonHelp[2]); },
                ui::ErrorTitle);
    // Focus is taken only when the window is on screen, so a reset during loading does not request
    // it.
    if (window()->isVisible())
        txtAddData[0]->setFocus();
}

// Each change of the ID first closes everything that depended on the previous one, so a name or
// trade never stays beside a different ID. The boxes open again only after the length, roster and
// duplicate checks have passed.
void PersonAddPanel::txtAddData_Change() {
    txtAddName->clear();
    txtAddPRF->clear();
    txtAddName->setEnabled(false);
    txtAddPRF->setEnabled(false);
    paintBox(txtAddName, false);
    paintBox(txtAddPRF, false);
    cmdAddPerson->setEnabled(false);

    // The box holds at most ten characters, spaces included, so nine characters and a space trim
    // to nine and no lookup is made.
    const QString typed = txtAddData[0]->text().trimmed();
    if (typed.size() != 10)
        return;
    db::Connection& c = core::DBConn();
    const std::optional<QString> student = rosterName(c, typed.toUpper());
    if (!student) {
        ui::prompter().message(QStringLiteral("查無此學生資料，請確認身分證字號是否有誤或於學籍資料中此新增該生資料！"),
                               QStringLiteral("查無學生資料警告...."), ui::Icon::Warning);
        return;
    }
    if (const std::optional<ExistingBill> bill = billOfStudent(c, typed)) {
        ui::prompter().message(QStringLiteral("檢查出 ") + bill->idno + QLatin1Char(' ') + bill->name +
                                   QStringLiteral(" 已報檢(專案檢定不得重覆報檢)，請檢確認後再新增！") +
                                   QStringLiteral("\n\n") + QStringLiteral("已報職類如下：") + bill->prf,
                               QStringLiteral("重複報檢警告...."), ui::Icon::Warning);
        // This clear runs the handler again through textChanged; that inner run closes the boxes
        // and returns on the empty text.
        txtAddData[0]->clear();
        return;
    }
    txtAddName->setEnabled(true);
    txtAddPRF->setEnabled(true);
    paintBox(txtAddName, true);
    paintBox(txtAddPRF, true);
    {
        // Showing the normalised ID is no new entry.
        const QSignalBlocker block(txtAddData[0]);
        // Without the blocker, a lower-case ID would run the whole handler again from here, both
        // lookups included.
        txtAddData[0]->setText(typed.toUpper());
    }
    txtAddName->setText(*student);
    txtAddPRF->setFocus();
}

// Takes the ID and name exactly as shown; the bill rules do the trimming and upper-casing.
// FeeEntry fills in the rest.
PersonEntry PersonAddPanel::entry() const {
    PersonEntry e;
    e.idno = txtAddData[0]->text();
    e.name = txtAddName->text();
    fee->fillEntry(e);
    return e;
}

void PersonAddPanel::cmdAddPerson_Click() {
    // The entry is read once, so the values that were checked are the values that are stored.
    const PersonEntry e = entry();
    if (const auto notice = checkNewBill(core::DBConn(), e)) {
        showNotice(*notice);
        focusField(notice->field);
        return;
    }
    const QString cancelCode = addPersonBill(core::DBConn(), e);
    // The bill is already stored at this point; the answer decides only whether its slip is
    // printed now.
    if (ui::prompter().ask(QStringLiteral("新增成功，是否要直接列印繳費單?"), QStringLiteral("完成........."))) {
        printing::PrintReport(core::DBConn(), printing::CheckList{}, QStringLiteral("PS"), cancelCode);
    } else {
        ui::prompter().message(QStringLiteral("您巳取消直接列印，若要重新列印，請由列印繳費單功能處列印．"));
    }
    reset();
}

// Tries the panel's own two boxes first. Other fields, and a box that is disabled and could not
// take the focus, go on to FeeEntry.
void PersonAddPanel::focusField(EntryField field) {
    QLineEdit* box = field == EntryField::IdNo ? txtAddData[0] : field == EntryField::Name ? txtAddName : nullptr;
    if (box && box->isEnabled()) {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return;
    }
    fee->focusField(field);
}

PersonAddPanel* installAddPanel(core::PanelHost& host) {
    auto* panel = new PersonAddPanel;
    host.installPanel(core::panels::PersonAdd, panel, [panel] { panel->reset(); });
    host.onExemptionYears([panel](const core::ExemptionYears& years) {
        std::array<QAbstractButton*, 4> options;
        // An array of QRadioButton pointers does not convert to an array of QAbstractButton
        // pointers, so the elements are copied one by one.
        for (int i = 0; i < 4; ++i)
            options[i] = panel->optDstngYear[i];
        core::applyExemptionYears(options, years);
    });
    host.onSpecialIdentities([panel] { core::fillSpecialCombo(panel->cmbSpecial, core::DBConn()); });
    host.onRecomputeFees([panel] { panel->SetMoney(); });
    return panel;
}

}  // namespace registration
