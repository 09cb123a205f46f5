#pragma once
// The widget side of the shared procedures: the exemption combo, the restricted-trade picture,
// window centring, the subsidy boxes and the welding boxes.

#include "platform/db/Db.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QWidget;

namespace core {

// Replaces the combo's items with the trade's exemption types (dstngItems) and leaves it without a selection.
void FillDstngCombo(QComboBox* combo, const QString& tradeCode, db::Connection& conn);

// Shows the restricted trades' names (restrictedTradeNames) one per line in picPRFOK: a QLabel gets the lines as its
// text, a QListWidget one item per name, a QPlainTextEdit/QTextEdit the lines as plain text.
void ShowPRFOK(QWidget* picPRFOK, db::Connection& conn);

// Moves the window to the middle of its screen's usable area (never above or left of it).
void CenterForm(QWidget* window);

// Unticks the three subsidy boxes and enables them by the combo's exemption text.
void SetHelpEnable(QComboBox* combo, QCheckBox* box0, QCheckBox* box1, QCheckBox* box2);

// Reads the boxes: a ticked box counts its "Tag" property (1, 2, 4 by position when unset);
// unticked and greyed boxes count 0.
QString GetSkillList(QCheckBox* boxA, QCheckBox* boxB, QCheckBox* boxC);

}  // namespace core
