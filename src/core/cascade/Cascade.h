#pragma once
// The roster cascade: department -> subject -> grade -> class. Choosing a value at one level
// fills the level below and empties every level further down with the panel's result list.
// The caller builds the query (its filters as bound parameters) and hands over the connection
// it runs on and its controls.
//
// Emptying and filling a combo emits no signal and leaves it without a selection: a panel
// runs its next level from QComboBox::activated (the operator's choice).
// A failing query raises db::DbError; the combos emptied before it stay empty.
// The result list is any list view; emptying it removes every row of its model.

#include "platform/db/Db.h"

#include <QString>

class QComboBox;
class QLabel;
class QAbstractItemView;

namespace core {

// Empties the subject, grade and class combos and the list, then fills the subject combo with
// the 科 values ("全部" first when addAll is exactly 1). countLabel may be nullptr.
void FillSubCombo(db::Connection& conn, QComboBox* subject, QComboBox* grade, QComboBox* cls, QAbstractItemView* list,
                  int addAll, const QString& query, const db::Params& params = {}, QLabel* countLabel = nullptr);

// Empties the grade and class combos and the list, then fills the grade combo with 年.
void FillGradeCombo(db::Connection& conn, QComboBox* grade, QComboBox* cls, QAbstractItemView* list, int addAll,
                    const QString& query, const db::Params& params = {}, QLabel* countLabel = nullptr);

// Empties the class combo and the list, then fills it with 班. A row with a Null 班 hides the
// class combo and its label, any other row shows them; the last row decides. Without rows the
// visibility stays as it was.
void FillClassCombo(db::Connection& conn, QComboBox* cls, QAbstractItemView* list, int addAll, const QString& query,
                    const db::Params& params, QLabel* countLabel, QLabel* classLabel);

}  // namespace core
