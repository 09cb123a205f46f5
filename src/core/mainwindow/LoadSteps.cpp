/*
 * Sets the deadline, exemption-year and special-identity controls from today's date, the test year
 * and the database. Controls come in as pointers and a null one is skipped. Filling the deadline
 * years ends in ResetPayEnd, and exemptionYears computes the texts that applyExemptionYears writes
 * to the buttons.
 */
#include "core/mainwindow/LoadSteps.h"

#include "core/mainwindow/WindowData.h"
#include "core/modComm.h"
#include "platform/db/Db.h"
#include "platform/text/Text.h"
#include "platform/ui/Clock.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSignalBlocker>

namespace core {

QStringList topUpDeadlineYears(const QDate& today) {
    const int roc = text::rocYear(today);
    return {QString::number(roc), QString::number(roc + 1)};
}

static QString twoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

void ResetPayEnd(const std::array<QComboBox*, 3>& cmbPayEnd) {
    const QDate today = ui::Clock::today();
    if (cmbPayEnd[0])
        cmbPayEnd[0]->setCurrentIndex(cmbPayEnd[0]->count() > 0 ? 0 : -1);
    // The month and day combos must already hold two-digit texts: March is looked up as "03".
    // Without a match findText gives -1, which clears the selection.
    if (cmbPayEnd[1])
        cmbPayEnd[1]->setCurrentIndex(cmbPayEnd[1]->findText(twoDigits(today.month())));
    if (cmbPayEnd[2])
        cmbPayEnd[2]->setCurrentIndex(cmbPayEnd[2]->findText(twoDigits(today.day())));
}

void fillTopUpDeadline(const std::array<QComboBox*, 3>& cmbPayEnd, const QStringList& years) {
    if (cmbPayEnd[0]) {
        cmbPayEnd[0]->clear();
        cmbPayEnd[0]->addItems(years);
    }
    ResetPayEnd(cmbPayEnd);
}

ExemptionYears exemptionYears(const QString& testYear) {
    const int base = int(text::leadingNumber(testYear));
    ExemptionYears out;
    for (int e = 0; e < 4; ++e) {
        // "101" gives 98, 99, 100 and 101, tagged "098", "099", "100" and "101".
        const int y = base - 3 + e;
        out[e].caption = QString::number(y);
        out[e].tag = (y >= 0 && y < 100) ? QStringLiteral("0") + QString::number(y) : QString::number(y);
    }
    return out;
}

void applyExemptionYears(const std::array<QAbstractButton*, 4>& options, const ExemptionYears& years) {
    for (int e = 0; e < 4; ++e) {
        if (!options[e])
            continue;
        options[e]->setText(years[e].caption);
        options[e]->setProperty(kTagProperty, years[e].tag);
    }
}

void fillSpecialCombo(QComboBox* cmbSpecial, db::Connection& conn) {
    if (!cmbSpecial)
        return;
    cmbSpecial->clear();
    QStringList items;
    for (const SpecialIdentity& identity : specialIdentities(conn))
        items << identity.item();
    // addItems on an empty combo selects its first item; the block keeps that and the reset to -1
    // silent. The clear above runs before the query, so a DbError leaves the combo empty.
    QSignalBlocker block(cmbSpecial);
    cmbSpecial->addItems(items);
    cmbSpecial->setCurrentIndex(-1);
}

QString deadlineLabelText(const QString& payEnd) {
    return payEnd.left(3) + QStringLiteral(" 年 ") + payEnd.mid(3, 2) + QStringLiteral(" 月 ") + payEnd.right(2) +
           QStringLiteral(" 日 ");
}

}  // namespace core
