/*
 * Builds the dialog in the constructor, then lets load() offer the years and select the stored
 * deadline. flags().PayDateKind picks which deadline is shown and is read again when storing, so
 * it has to be set before the dialog is made and stay the same while it is open. Confirming joins
 * the three combos into one yyymmdd text, checks it and stores it. The dialog closes as accepted
 * only after the store has succeeded.
 */
#include "core/mainwindow/frmSetdate.h"

#include "core/mainwindow/WindowData.h"
#include "core/modComm.h"
#include "core/modcomm/Shared.h"
#include "core/modcomm/SharedWidgets.h"
#include "platform/db/Db.h"
#include "platform/text/Text.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Widgets.h"

#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace core {

frmSetdate::frmSetdate(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSetdate"));
    setWindowTitle(QStringLiteral("Form1"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(ui::heading(this, QStringLiteral("lblTitle"), QStringLiteral("修改繳費期限"), 1.3, Qt::AlignCenter));

    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("繳費期限："), this);
    row->addWidget(caption);
    const std::array<const char*, 3> units = {"年", "月", "日"};
    for (int i = 0; i < 3; ++i) {
        auto* c = ui::combo(this, QStringLiteral("cmbPayEnd(%1)").arg(i), 0);
        // Without free typing, a combo's text is one of its items, or empty when nothing is
        // selected.
        c->setEditable(false);
        c->setMinimumContentsLength(i == 0 ? 3 : 2);
        auto* unit = new QLabel(QString::fromUtf8(units[i]), this);
        unit->setBuddy(c);
        row->addWidget(c);
        row->addWidget(unit);
        cmbPayEnd[i] = c;
    }
    caption->setBuddy(cmbPayEnd[0]);
    row->addStretch(1);
    v->addLayout(row);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const std::array<const char*, 2> captions = {"確定修改", "不修改"};
    for (int i = 0; i < 2; ++i) {
        auto* b = ui::button(this, QStringLiteral("cmdSure(%1)").arg(i), QString::fromUtf8(captions[i]));
        // Push buttons in a dialog are auto-default, so the one with the focus would take Enter
        // for itself. Switching that off leaves Enter to the default button set below.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdSure_Click(i); });
        buttons->addWidget(b);
        cmdSure[i] = b;
    }
    v->addLayout(buttons);
    // Enter on a combo confirms the deadline shown.
    cmdSure[0]->setDefault(true);

    // Months and days are two digits wide, like their places in yyymmdd. They must be filled
    // before load(), which looks the stored parts up among the items.
    for (int m = 1; m <= 12; ++m)
        cmbPayEnd[1]->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    for (int d = 1; d <= 31; ++d)
        cmbPayEnd[2]->addItem(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
    load();
}

// Offers the test year and the year before it: TestYear "113" gives "113" and "112". When TestYear
// reads as 1 or less, the year combo stays empty and cmdSure_Click refuses to store.
void frmSetdate::load() {
    const Settings& s = settings();
    const QString d = flags().PayDateKind != 0 ? s.GroupPayEnd : s.PersonPayEnd;
    const qint64 year = text::leadingNumber(s.TestYear);
    if (year - 1 > 0) {
        cmbPayEnd[0]->addItem(s.TestYear.trimmed());
        cmbPayEnd[0]->addItem(QString::number(year - 1));
    }
    // A part of the stored deadline that is not among the items leaves its combo without a
    // selection.
    cmbPayEnd[0]->setCurrentIndex(cmbPayEnd[0]->findText(d.left(3)));
    // A stored "1130315" is cut into "113", "03" and "15".
    cmbPayEnd[1]->setCurrentIndex(cmbPayEnd[1]->findText(d.mid(3, 2)));
    cmbPayEnd[2]->setCurrentIndex(cmbPayEnd[2]->findText(d.right(2)));
    adjustSize();
    CenterForm(this);
}

void frmSetdate::cmdSure_Click(int index) {
    if (index != 0) {
        // 不修改: nothing is stored.
        reject();
        return;
    }
    const QString joined = cmbPayEnd[0]->currentText() + cmbPayEnd[1]->currentText() + cmbPayEnd[2]->currentText();
    // An empty part, or parts that name no day (31 February), are refused before anything is stored.
    const bool complete =
        std::all_of(cmbPayEnd.begin(), cmbPayEnd.end(), [](QComboBox* c) { return c->currentIndex() >= 0; });
    // The day list runs to 31 for every month, so only this check catches a day that the chosen
    // month lacks.
    if (!complete || !text::isRocDate(joined)) {
        ui::prompter().message(QStringLiteral("您所設定的繳費期限格式不對(或忘了設定)，請確認後再試一次！"));
        // The first part without a choice; the day when the parts name no day.
        const auto empty =
            std::find_if(cmbPayEnd.begin(), cmbPayEnd.end(), [](QComboBox* c) { return c->currentIndex() < 0; });
        ui::focusField(empty != cmbPayEnd.end() ? *empty : cmbPayEnd[2]);
        return;
    }
    // When storing fails, the dialog stays open with the choices intact for another try.
    if (!ui::guarded([&] { storePayDeadline(DBConn(), flags().PayDateKind, joined); }))
        return;
    accept();
}

}  // namespace core
