/*
 * Fills the combos of a subject, grade and class cascade from queries the caller supplies. Each
 * fill function empties its own level, the levels below and the list before it queries, so no
 * stale values remain underneath a new choice, even if the query throws. Signals are blocked while
 * a combo is emptied or filled, so the change does not set off the combo's own handlers. Widgets
 * passed as null are skipped.
 */
#include "core/cascade/Cascade.h"

#include "core/cascade/AllChoice.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <optional>

namespace core {

namespace {

void empty(QComboBox* c) {
    if (!c)
        return;
    const QSignalBlocker block(c);
    c->clear();
    c->setCurrentIndex(-1);
}

void emptyList(QAbstractItemView* list) {
    if (!list)
        return;
    if (auto* tree = qobject_cast<QTreeWidget*>(list))
        tree->clear();
    else if (QAbstractItemModel* m = list->model(); m && m->rowCount() > 0)
        m->removeRows(0, m->rowCount());
}

void fill(QComboBox* c, const QStringList& items) {
    if (!c)
        return;
    const QSignalBlocker block(c);
    c->addItems(items);
    // Adding items to an empty QComboBox selects the first one, so the selection is removed again;
    // even a single item has to be chosen by the user.
    c->setCurrentIndex(-1);
}

void clearCount(QLabel* countLabel) {
    if (countLabel)
        countLabel->clear();
}

// The values of one column in the query's order, as they stand (a Null reads as "").
QStringList columnValues(db::Connection& conn, const QString& query, const db::Params& params, const QString& column,
                         int addAll) {
    db::Recordset rs = conn.query(query, params);
    QStringList items;
    // With addAll 1, grades 1 and 2 give the items 全部, 1, 2; with any other value just 1, 2.
    if (addAll == 1)
        items << AllChoice;
    for (; !rs.eof(); rs.moveNext())
        items << rs.text(column);
    return items;
}

}  // namespace

void FillSubCombo(db::Connection& conn, QComboBox* subject, QComboBox* grade, QComboBox* cls, QAbstractItemView* list,
                  int addAll, const QString& query, const db::Params& params, QLabel* countLabel) {
    empty(subject);
    empty(grade);
    empty(cls);
    emptyList(list);
    fill(subject, columnValues(conn, query, params, QStringLiteral("科"), addAll));
    clearCount(countLabel);
}

void FillGradeCombo(db::Connection& conn, QComboBox* grade, QComboBox* cls, QAbstractItemView* list, int addAll,
                    const QString& query, const db::Params& params, QLabel* countLabel) {
    empty(grade);
    empty(cls);
    emptyList(list);
    fill(grade, columnValues(conn, query, params, QStringLiteral("年"), addAll));
    clearCount(countLabel);
}

void FillClassCombo(db::Connection& conn, QComboBox* cls, QAbstractItemView* list, int addAll, const QString& query,
                    const db::Params& params, QLabel* countLabel, QLabel* classLabel) {
    empty(cls);
    emptyList(list);
    db::Recordset rs = conn.query(query, params);
    QStringList items;
    if (addAll == 1)
        items << AllChoice;
    // Stays unset when the query gives no rows, and the combo and its label then keep their
    // visibility. Otherwise the last row decides: a single Null 班 hides both and adds no item,
    // while classes A and B show them.
    std::optional<bool> shown;
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.isNull(QStringLiteral("班"))) {
            shown = false;
        } else {
            shown = true;
            items << rs.text(QStringLiteral("班"));
        }
    }
    fill(cls, items);
    if (shown) {
        if (cls)
            cls->setVisible(*shown);
        if (classLabel)
            classLabel->setVisible(*shown);
    }
    clearCount(countLabel);
}

}  // namespace core
