/*
 * Builds the pieces that the administration dialogs have in common: the modal set-up, a heading, a
 * read-only row list and rows of buttons. The widgets are created under the parent passed in,
 * which then owns them by Qt's rules. The button rows come back as layouts without a parent, so
 * the caller has to add them to a layout of its own.
 */
#include "admin/DialogWidgets.h"

#include "printing/PanelWidgets.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace admin {

void setUpDialog(QDialog* dialog, const QString& name, const QString& title) {
    dialog->setObjectName(name);
    dialog->setWindowTitle(title);
    dialog->setModal(true);
}

QLabel* addHeading(QVBoxLayout* main, const QString& text, QWidget* parent) {
    auto* heading = named(new QLabel(text, parent), QStringLiteral("lblTitle"));
    QFont f = heading->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    heading->setFont(f);
    heading->setAlignment(Qt::AlignCenter);
    main->addWidget(heading);
    return heading;
}

QTreeWidget* makeRowList(const QString& name, const QStringList& headers, QWidget* parent) {
    auto* list = named(new QTreeWidget(parent), name);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHeaderLabels(headers);
    return list;
}

QPushButton* plainButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = named(new QPushButton(caption, parent), name);
    // A push button in a QDialog is auto-default from the start, so Enter could press it; this
    // turns that off.
    b->setAutoDefault(false);
    return b;
}

QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    // The stretch takes the spare width and so pushes the buttons to the right edge.
    row->addStretch(1);
    for (QPushButton* b : buttons)
        row->addWidget(b);
    return row;
}

QHBoxLayout* commandRow(std::span<QPushButton*> buttons, const QString& name, const QStringList& captions,
                        QWidget* dialog, const std::function<void(int)>& click) {
    // Comes first because the loop below uses the button pointers in the span.
    printing::makeButtons(buttons, name, captions, dialog, click);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* b : buttons) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    return row;
}

}  // namespace admin
