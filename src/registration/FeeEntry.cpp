/*
 * Builds the controls for trade, exemption, year, subsidies and welding items and keeps them
 * consistent. Control runs down a cascade: a trade code resets everything and fills the exemption
 * list, an exemption opens the special identity, and the special identity opens the subsidies.
 * SetMoney recomputes the fee labels from the current choice. Handlers also run on changes made by
 * code, so one reset can set off others and the order of steps matters. The owner places the
 * widgets and may supply okButton, lblSetPRF and paint.
 */
#include "registration/FeeEntry.h"

#include "core/modComm.h"
#include "core/modcomm/Shared.h"
#include "core/modcomm/SharedWidgets.h"
#include "platform/db/Db.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Widgets.h"
#include "registration/PersonBill.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

namespace registration {

// The first four labels are read before any is written, because feeTexts takes the texts now shown
// as input along with the choice. The fifth label, the total, is output only.
void SetMoney(const FeeChoice& choice, const std::array<QLabel*, 5>& lblPersonMoney) {
    std::array<QString, 4> shown;
    for (int i = 0; i < 4; ++i)
        shown[i] = lblPersonMoney[i]->text();
    const std::array<QString, 5> texts = feeTexts(core::DBConn(), choice, shown);
    for (int i = 0; i < 5; ++i)
        lblPersonMoney[i]->setText(texts[i]);
}

void showNotice(const Notice& notice) { ui::prompter().message(notice.text, notice.title, notice.icon); }

// The widgets are children of the owner or of a frame inside it, so Qt deletes them with the
// owner. The signals are connected last, so that setting up the controls sets off no handler.
FeeEntry::FeeEntry(QWidget* owner, Kind kind, const Names& names) : QObject(owner), owner_(owner), kind_(kind) {
    lblTradeCaption = ui::label(owner, QStringLiteral("lblTradeCaption"), QStringLiteral("報檢職類代碼："));
    txtPRF = ui::named(new QLineEdit(owner), names.tradeBox);
    txtPRF->setMaxLength(5);
    lblTradeCaption->setBuddy(txtPRF);
    lblPRFName = ui::named(new QLabel(owner), names.tradeName);

    lblDstngCaption = ui::label(owner, QStringLiteral("lblDstngCaption"), QStringLiteral("免試別："));
    cmbDstng = ui::combo(owner, names.dstng, 0);
    lblDstngCaption->setBuddy(cmbDstng);

    fraDstngYear = ui::named(new QGroupBox(QStringLiteral("免試年度"), owner), QStringLiteral("fraDstngYear"));
    // The shared parent makes the four options exclude one another. They start without text and
    // Tag, and both have to be set before use: cmbDstng_Click reads the text as a year number and
    // chosenYearTag returns the Tag.
    for (int i = 0; i < 4; ++i)
        optDstngYear[i] = ui::named(new QRadioButton(fraDstngYear), ui::indexedName("optDstngYear", i));

    fraWelding =
        ui::named(new QGroupBox(QStringLiteral("一般手工電銲報檢細項選單"), owner), QStringLiteral("fraWelding"));
    const std::array<QString, 3> items{QStringLiteral("A1F2"), QStringLiteral("A1H2"), QStringLiteral("A1V2")};
    const std::array<int, 3> tags{1, 2, 4};
    for (int i = 0; i < 3; ++i) {
        chk00400[i] = ui::named(new QCheckBox(items[i], fraWelding), ui::indexedName("chk00400", i));
        chk00400[i]->setProperty("Tag", QString::number(tags[i]));
    }

    chkSpecial =
        ui::named(new QCheckBox(QStringLiteral("設定特定對象免繳費補助"), owner), QStringLiteral("chkSpecial"));
    lblSpecialCaption = ui::label(owner, QStringLiteral("lblSpecialCaption"), QStringLiteral("特定對象身份別："));
    cmbSpecial = ui::combo(owner, QStringLiteral("cmbSpecial"), 10);
    cmbSpecial->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lblSpecialCaption->setBuddy(cmbSpecial);
    lblHelpCaption = ui::label(owner, QStringLiteral("lblHelpCaption"), QStringLiteral("補助項目："));
    const std::array<QString, 3> helps{QStringLiteral("審查費"), QStringLiteral("學科測試費"),
                                       QStringLiteral("術科測試費")};
    for (int i = 0; i < 3; ++i)
        chkPersonHelp[i] = ui::named(new QCheckBox(helps[i], owner), ui::indexedName("chkPersonHelp", i));
    lblHelpCaption->setBuddy(chkPersonHelp[0]);
    lblSpecialNotice = ui::label(owner, QStringLiteral("lblSpecialNotice"),
                                 QStringLiteral("請先至勞中辦特定對象查詢系統確認是否可接受補助！"));
    lblSpecialNotice->setWordWrap(true);

    const std::array<QString, 5> moneyCaptions{QStringLiteral("簡　章　費："), QStringLiteral("審　查　費："),
                                               QStringLiteral("學科測試費："), QStringLiteral("術科測試費："),
                                               QStringLiteral("應繳總金額(含簡章費)：")};
    for (int i = 0; i < 5; ++i) {
        lblMoneyCaption[i] = ui::label(owner, ui::indexedName("lblMoneyCaption", i), moneyCaptions[i]);
        lblPersonMoney[i] = ui::named(new QLabel(owner), ui::indexedName("lblPersonMoney", i));
        lblPersonMoney[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblPersonMoney[i]->setMinimumWidth(60);
    }

    // Handlers run on changes made by code too, as the windows' steps rely on.
    connect(txtPRF, &QLineEdit::textChanged, this,
            [this] { ui::guarded([this] { txtPRF_Change(); }, ui::ErrorTitle); });
    // The combo's Click runs for every choice made in code and for every pick of the operator,
    // also a pick of the item already shown (which changes no index).
    connect(cmbDstng, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Clearing the combo reports index -1, which is not a choice.
        if (index < 0)
            return;
        // A pick of another item fires currentIndexChanged and then activated, and the mark keeps
        // the second signal from handling it again. A choice made in code brings no activated, so
        // the queued call drops the mark once the event loop runs; otherwise the operator's next
        // pick of the shown item would be swallowed.
        clickHandled_ = true;
        QMetaObject::invokeMethod(
            this, [this] { clickHandled_ = false; }, Qt::QueuedConnection);
        ui::guarded([this] { cmbDstng_Click(); }, ui::ErrorTitle);
    });
    connect(cmbDstng, &QComboBox::activated, this, [this](int index) {
        const bool handled = clickHandled_;
        clickHandled_ = false;
        if (index >= 0 && !handled)
            ui::guarded([this] { cmbDstng_Click(); }, ui::ErrorTitle);
    });
    connect(chkSpecial, &QCheckBox::toggled, this,
            [this] { ui::guarded([this] { chkSpecial_Click(); }, ui::ErrorTitle); });
    for (int i = 0; i < 3; ++i) {
        connect(chkPersonHelp[i], &QCheckBox::toggled, this,
                [this, i] { ui::guarded([this, i] { chkPersonHelp_Click(i); }, ui::ErrorTitle); });
        connect(chk00400[i], &QCheckBox::toggled, this,
                [this, i] { ui::guarded([this, i] { chk00400_Click(i); }, ui::ErrorTitle); });
    }
}

void FeeEntry::addTradeRows(QGridLayout* grid, int row) {
    grid->addWidget(lblTradeCaption, row, 0);
    grid->addWidget(txtPRF, row, 1);
    grid->addWidget(lblPRFName, row, 2);
    grid->addWidget(lblDstngCaption, row + 1, 0);
    grid->addWidget(cmbDstng, row + 1, 1);
    grid->setColumnStretch(2, 1);
}

// To be called once, since each frame takes a single layout.
void FeeEntry::addBlock(QBoxLayout* column, const BlockLayout& how) {
    auto* years = new QHBoxLayout(fraDstngYear);
    for (QRadioButton* o : optDstngYear)
        years->addWidget(o);
    auto* welding = new QHBoxLayout(fraWelding);
    for (QCheckBox* b : chk00400)
        welding->addWidget(b);
    // Stacked, the frames are rows of the column itself: a box of their own would share out a
    // short window's height differently.
    QBoxLayout* frames = column;
    if (how.frames == Qt::Horizontal) {
        frames = new QHBoxLayout;
        column->addLayout(frames);
    }
    frames->addWidget(fraDstngYear);
    frames->addWidget(fraWelding);

    auto* special = new QGridLayout;
    special->addWidget(chkSpecial, 0, 0, 1, 2);
    special->addWidget(lblSpecialNotice, 0, 2, 1, 2);
    special->addWidget(lblSpecialCaption, 1, 0);
    special->addWidget(cmbSpecial, 1, 1);
    special->addWidget(lblHelpCaption, 2, 0);
    auto* helps = new QHBoxLayout;
    for (QCheckBox* b : chkPersonHelp)
        helps->addWidget(b);
    helps->addStretch();
    special->addLayout(helps, 2, 1, 1, 3);
    if (how.noticeTakesSpareWidth)
        special->setColumnStretch(3, 1);
    column->addLayout(special);

    // The summary label is optional. It is placed only if it exists before this call, and then
    // stands between the subsidies and the fees.
    if (lblSetPRF)
        column->addWidget(lblSetPRF);

    auto* money = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        money->addWidget(lblMoneyCaption[i], i, 0, Qt::AlignRight);
        money->addWidget(lblPersonMoney[i], i, 1);
    }
    money->setColumnStretch(2, 1);
    column->addLayout(money);
}

// Disables the choices but keeps their values and leaves the trade box alone. This is no lasting
// lock: typing a known trade code runs txtPRF_Change, which enables the exemption list again.
void FeeEntry::closeChoices() {
    cmbDstng->setEnabled(false);
    paintBox(cmbDstng, false);
    chkSpecial->setEnabled(false);
    cmbSpecial->setEnabled(false);
    lblSpecialCaption->setEnabled(false);
    lblHelpCaption->setEnabled(false);
    for (QCheckBox* b : chkPersonHelp)
        b->setEnabled(false);
    for (QCheckBox* b : chk00400)
        b->setEnabled(false);
    for (QRadioButton* o : optDstngYear)
        o->setEnabled(false);
}

FeeChoice FeeEntry::choice() const {
    FeeChoice c;
    c.tradeCode = txtPRF->text();
    c.exemption = cmbDstng->currentText();
    for (int i = 0; i < 3; ++i) {
        c.subsidy[i] = chkPersonHelp[i]->isChecked();
        c.welding[i] = chk00400[i]->isChecked();
    }
    return c;
}

void FeeEntry::SetMoney() { registration::SetMoney(choice(), lblPersonMoney); }

std::optional<QString> FeeEntry::chosenYearTag() const {
    for (QRadioButton* o : optDstngYear)
        if (o->isChecked())
            return o->property("Tag").toString();
    return std::nullopt;
}

void FeeEntry::clearYear(int i) {
    // An exclusive option can only be cleared with its exclusivity lifted for a moment.
    QRadioButton* o = optDstngYear[i];
    if (!o->isChecked())
        return;
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(true);
}

void FeeEntry::clearYears() {
    for (int i = 0; i < 4; ++i)
        clearYear(i);
}

void FeeEntry::setYearEnabled(int i, bool enabled) { optDstngYear[i]->setEnabled(enabled); }

// Copies the controls as they stand, without checking them. The total is the text of the fifth fee
// label, so the fees have to be up to date before the call.
void FeeEntry::fillEntry(PersonEntry& e) const {
    e.tradeCode = txtPRF->text();
    e.tradeName = lblPRFName->text();
    e.exemption = cmbDstng->currentText();
    e.yearTag = chosenYearTag();
    e.special = chkSpecial->isChecked();
    // Unticking the special identity leaves the combo's choice in place, so this text can be
    // filled while special is false; a reader of the entry has to look at special first.
    e.specialItem = cmbSpecial->currentIndex() >= 0 ? cmbSpecial->currentText() : QString();
    for (int i = 0; i < 3; ++i) {
        e.subsidy[i] = chkPersonHelp[i]->isChecked();
        e.welding[i] = chk00400[i]->isChecked();
    }
    e.skillList = core::GetSkillList(chk00400[0], chk00400[1], chk00400[2]);
    e.total = lblPersonMoney[4]->text();
}

void FeeEntry::setOk(bool enabled) {
    if (okButton)
        okButton->setEnabled(enabled);
}

void FeeEntry::paintBox(QWidget* w, bool enabled) {
    if (paint)
        paint(w, enabled);
}

void FeeEntry::showSummary(bool markSpecial) {
    if (!lblSetPRF)
        return;
    QString s =
        QStringLiteral("報檢職類級別：") + lblPRFName->text() + QStringLiteral("丙級 ") + cmbDstng->currentText();
    if (markSpecial)
        s += QStringLiteral("【特定對象】");
    lblSetPRF->setText(s);
}

void FeeEntry::txtPRF_Change() {
    // Back to the state in which only the student is known.
    lblPRFName->clear();
    cmbDstng->clear();
    cmbDstng->setEnabled(false);
    paintBox(cmbDstng, false);
    // If the box was ticked, this runs chkSpecial_Click and through it cmbDstng_Click, which
    // recomputes the fees and enables OK although no exemption is chosen. Turning OK off and
    // clearing the fee labels therefore have to come later.
    chkSpecial->setChecked(false);
    chkSpecial->setEnabled(false);
    cmbSpecial->setEnabled(false);
    setOk(false);
    for (QCheckBox* b : chkPersonHelp) {
        b->setChecked(false);
        b->setEnabled(false);
    }
    const QString code = txtPRF->text().trimmed();
    for (QCheckBox* b : chk00400) {
        b->setChecked(false);
        b->setEnabled(code == kWeldingTrade);
    }
    // Cleared only after the boxes above, because each box that loses its tick calls SetMoney,
    // which writes these labels.
    for (QLabel* l : lblPersonMoney)
        l->clear();
    for (int i = 0; i < 4; ++i) {
        clearYear(i);
        setYearEnabled(i, false);
    }
    // The summary line describes a chosen trade and exemption; unticking the special identity
    // above wrote it afresh from the emptied controls. With no trade chosen it says nothing.
    if (lblSetPRF)
        lblSetPRF->clear();
    if (kind_ == Kind::FixDialog && cmbSpecial->count() > 0)
        cmbSpecial->setCurrentIndex(0);

    db::Connection& conn = core::DBConn();
    const std::optional<QString> name = core::tradeName(conn, code);
    if (!name)
        return;
    cmbDstng->setEnabled(true);
    paintBox(cmbDstng, true);
    core::SetHelpEnable(cmbDstng, chkPersonHelp[0], chkPersonHelp[1], chkPersonHelp[2]);
    lblPRFName->setText(*name);
    {
        // Filling the list chooses nothing: no exemption type until the operator picks one.
        const QSignalBlocker block(cmbDstng);
        // Qt makes the first item added to an empty combo the current one. Without the blocker
        // that would run cmbDstng_Click, which computes fees and enables OK for a type nobody
        // picked.
        core::FillDstngCombo(cmbDstng, code, conn);
        cmbDstng->setCurrentIndex(-1);
    }
}

// Adapts years, fees, summary and OK to the exemption shown. chkSpecial_Click calls it too, during
// a reset even with an empty type; a type not named below leaves the years as they are.
void FeeEntry::cmbDstng_Click() {
    const QString type = cmbDstng->currentText();
    if (type == QStringLiteral("全測")) {
        fraDstngYear->setEnabled(false);
        for (int i = 0; i < 4; ++i) {
            setYearEnabled(i, false);
            clearYear(i);
        }
    } else if (type == QStringLiteral("免學") || type == QStringLiteral("免術")) {
        fraDstngYear->setEnabled(true);
        const bool limitYears = kind_ == Kind::FixDialog && type == QStringLiteral("免學");
        for (int i = 0; i < 4; ++i) {
            // The limit year itself is shut out too: if it were 100, the options 98 and 99 would
            // stay open, while 100 and 101 would be closed and cleared.
            if (limitYears && optDstngYear[i]->text().toInt() >= kLastWrittenExemptYear) {
                setYearEnabled(i, false);
                clearYear(i);
            } else {
                // A tick already set survives, so changing between 免學 and 免術 keeps the year where
                // it is still allowed.
                setYearEnabled(i, true);
            }
        }
    }
    SetMoney();
    if (!type.isEmpty())
        chkSpecial->setEnabled(true);
    showSummary(false);
    // isEnabledTo ignores whether the owner itself is disabled, so a choice made in code while the
    // whole panel is closed still counts. The combo is opened by ticking the special identity, and
    // without that the subsidies must stay closed.
    if (cmbSpecial->isEnabledTo(owner_))
        core::SetHelpEnable(cmbDstng, chkPersonHelp[0], chkPersonHelp[1], chkPersonHelp[2]);
    setOk(true);
}

void FeeEntry::chkSpecial_Click() {
    const bool on = chkSpecial->isChecked();
    lblSpecialCaption->setEnabled(on);
    lblHelpCaption->setEnabled(on);
    cmbSpecial->setEnabled(on);
    if (on) {
        core::SetHelpEnable(cmbDstng, chkPersonHelp[0], chkPersonHelp[1], chkPersonHelp[2]);
        return;
    }
    for (QCheckBox* b : chkPersonHelp) {
        b->setEnabled(false);
        b->setChecked(false);
    }
    // The special combo is already disabled here, so cmbDstng_Click skips SetHelpEnable and the
    // subsidies stay closed. It also rewrites the summary without the mark.
    cmbDstng_Click();
}

// The index is not needed, because the mark depends on all three boxes: removing one of two ticks
// keeps it, removing the last drops it. Outside the add panel only the fees change.
void FeeEntry::chkPersonHelp_Click(int) {
    SetMoney();
    if (kind_ != Kind::AddPanel)
        return;
    const bool any = chkPersonHelp[0]->isChecked() || chkPersonHelp[1]->isChecked() || chkPersonHelp[2]->isChecked();
    showSummary(any);
}

void FeeEntry::chk00400_Click(int) { SetMoney(); }

QList<QWidget*> FeeEntry::tabOrder() const {
    QList<QWidget*> out{txtPRF, cmbDstng};
    for (QRadioButton* o : optDstngYear)
        out << o;
    for (QCheckBox* b : chk00400)
        out << b;
    out << chkSpecial << cmbSpecial;
    for (QCheckBox* b : chkPersonHelp)
        out << b;
    return out;
}

// Returns false when the field has no control here or none of its candidates is enabled, so the
// caller can tell that the focus was not set.
bool FeeEntry::focusField(EntryField field) {
    // The first of the named controls that can take the focus.
    auto first = [](std::initializer_list<QWidget*> ws) {
        for (QWidget* w : ws)
            if (w->isEnabled()) {
                w->setFocus(Qt::OtherFocusReason);
                return true;
            }
        return false;
    };
    switch (field) {
    case EntryField::Trade: return first({txtPRF});
    case EntryField::Exemption: return first({cmbDstng, txtPRF});
    case EntryField::Special: {
        // An open list without a choice comes first, as that is the gap to fill. Otherwise the
        // first open subsidy box takes the focus, then the combo, and last the tick box.
        if (cmbSpecial->isEnabled() && cmbSpecial->currentIndex() < 0)
            return first({cmbSpecial});
        return first({chkPersonHelp[0], chkPersonHelp[1], chkPersonHelp[2], cmbSpecial, chkSpecial});
    }
    case EntryField::Welding: return first({chk00400[0], chk00400[1], chk00400[2]});
    // isEnabled also takes a disabled year frame into account, so after 全測 the options are passed
    // over and the exemption combo gets the focus if it is open.
    case EntryField::Year: return first({optDstngYear[0], optDstngYear[1], optDstngYear[2], optDstngYear[3], cmbDstng});
    default: return false;
    }
}

}  // namespace registration
