#pragma once
// The pieces of the main window's load that fill controls of other panels, as plain functions
// so that the panel owning the controls and its tests call the one implementation.

#include "core/mainwindow/PanelHost.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

class QComboBox;
class QAbstractButton;

namespace db {
class Connection;
}

namespace core {

// The dynamic property that carries a control's Tag ("Tag").
inline constexpr const char* kTagProperty = "Tag";

// The top-up deadline's year list: this ROC year (Gregorian minus 1911) and the next, as text.
QStringList topUpDeadlineYears(const QDate& today);
// ResetPayEnd: the first year of cmbPayEnd(0), today's month in cmbPayEnd(1) and today's day
// in cmbPayEnd(2) (two digits, "01".."12" / "01".."31", chosen by text). No Click runs.
void ResetPayEnd(const std::array<QComboBox*, 3>& cmbPayEnd);
// Empties cmbPayEnd(0), fills it with the years and runs ResetPayEnd.
void fillTopUpDeadline(const std::array<QComboBox*, 3>& cmbPayEnd, const QStringList& years);

// The four exemption years for TestYear (TestYear - 3 .. TestYear); the Tag has one leading
// "0" below 100. A TestYear that is not a number counts as 0.
ExemptionYears exemptionYears(const QString& testYear);
// Caption and Tag (property "Tag") of the four options.
void applyExemptionYears(const std::array<QAbstractButton*, 4>& options, const ExemptionYears& years);

// cmbSpecial: emptied, then one item per row of 特定對象身份別 in the table's order, the text
// being WEAKID directly followed by 特定對象 (specialIdentities). Raises db::DbError.
void fillSpecialCombo(QComboBox* cmbSpecial, db::Connection& conn);

// The deadline label text: "105 年 03 月 15 日 " for 1050315.
QString deadlineLabelText(const QString& payEnd);

}  // namespace core
