#pragma once
// The list view of a check list (CheckListModel), carrying the control's name.

#include "printing/CheckListModel.h"

#include <QTreeView>

namespace printing {

// The view of a check list: whole rows, rows of one height (so that long lists lay out and
// repaint in time proportional to what shows), columns sharing the width, no user sort (the
// rows stand in the order the rule gave). Space ticks or clears the focused row through the
// program's keyboard habits (ui::installKeyboardHabits), as on every check list.
class CheckListView : public QTreeView {
    Q_OBJECT
public:
    CheckListView(const QString& name, CheckListModel* model, QWidget* parent = nullptr);
    CheckListModel* checkModel() const { return model_; }

private:
    CheckListModel* model_;
};

}  // namespace printing
