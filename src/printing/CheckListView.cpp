/*
 * Puts a check list model into a view that becomes its parent, so the model is deleted together
 * with the view.
 */
#include "printing/CheckListView.h"

#include "platform/ui/Widgets.h"

#include <QHeaderView>

namespace printing {

CheckListView::CheckListView(const QString& name, CheckListModel* model, QWidget* parent)
    : QTreeView(parent), model_(model) {
    model->setParent(this);
    ui::setUpListView(this, name, model);
    setSortingEnabled(false);
    header()->setSectionResizeMode(QHeaderView::Stretch);
}

}  // namespace printing
