/*
 * Turns rows of keys, a heading and a value into a cross table with one row per distinct key and
 * one column per distinct heading. The headings are collected and sorted first, because each
 * group's cells are laid out by heading position; then the source rows are folded into the cells.
 * The finished table goes back through the connection as a VALUES statement, since Connection is
 * what fills a Recordset. Source columns are taken by position, and those after the value are
 * ignored.
 */
#include "platform/db/Pivot.h"

#include <sqlite3.h>

#include <QHash>
#include <algorithm>

namespace db {

namespace {

const QString kNullHeading = QStringLiteral("<>");

QString headingOf(const QVariant& v) { return v.isNull() ? kNullHeading : v.toString(); }

// Column headings sort as the values do: numbers by value, text by text, the Null heading first.
bool headingLess(const QVariant& a, const QVariant& b) {
    if (a.isNull() != b.isNull())
        return a.isNull();
    // Two Nulls are equal; answering true would break the strict ordering the sort relies on.
    if (a.isNull())
        return false;
    const bool an = a.typeId() == QMetaType::LongLong || a.typeId() == QMetaType::Double;
    const bool bn = b.typeId() == QMetaType::LongLong || b.typeId() == QMetaType::Double;
    if (an && bn)
        return a.toDouble() < b.toDouble();
    if (an != bn)
        return an;  // numbers before text, as the engine orders mixed values
    return a.toString() < b.toString();
}

// A group key that tells values of different types apart (1 and '1' are different keys).
QString keyOf(const QVariantList& row, int keyColumns) {
    // The closing separator keeps the keys ("a", "bc") and ("ab", "c") apart. Letter case counts
    // here, unlike in the headings.
    QString k;
    for (int i = 0; i < keyColumns; ++i) {
        const QVariant& v = row.at(i);
        k += v.isNull() ? QStringLiteral("N") : QString::number(v.typeId()) + QLatin1Char(':') + v.toString();
        k += QChar(0x1f);
    }
    return k;
}

// Three rows, one of them Null, give rows 3 and count 2. best stays null until the first value
// arrives.
struct Cell {
    qint64 rows = 0;   // rows that fell into the cell
    qint64 count = 0;  // of them, those with a value
    QVariant best;     // Sum / Max / Min so far
};

// Nulls do not reach this, as accumulate returns before comparing them. A number ranks below text,
// so over mixed values Max picks a text and Min a number.
int compareValues(const QVariant& a, const QVariant& b) {
    const bool an = a.typeId() == QMetaType::LongLong || a.typeId() == QMetaType::Double;
    const bool bn = b.typeId() == QMetaType::LongLong || b.typeId() == QMetaType::Double;
    if (an && bn)
        return a.toDouble() < b.toDouble() ? -1 : a.toDouble() > b.toDouble() ? 1 : 0;
    if (an != bn)
        return an ? -1 : 1;
    return a.toString().compare(b.toString());
}

void accumulate(Cell& cell, const QVariant& v, PivotAggregate agg) {
    ++cell.rows;
    if (v.isNull())
        return;
    ++cell.count;
    switch (agg) {
    case PivotAggregate::Count: break;
    case PivotAggregate::Sum:
        // The sum stays an integer until a real arrives: 2 and 3 give 5, a further 0.5 gives 5.5.
        if (cell.best.isNull())
            cell.best = v.typeId() == QMetaType::Double ? QVariant(v.toDouble()) : QVariant(v.toLongLong());
        else if (cell.best.typeId() == QMetaType::Double || v.typeId() == QMetaType::Double)
            cell.best = cell.best.toDouble() + v.toDouble();
        else
            cell.best = cell.best.toLongLong() + v.toLongLong();
        break;
    case PivotAggregate::Max:
        if (cell.best.isNull() || compareValues(v, cell.best) > 0)
            cell.best = v;
        break;
    case PivotAggregate::Min:
        if (cell.best.isNull() || compareValues(v, cell.best) < 0)
            cell.best = v;
        break;
    }
}

}  // namespace

Recordset pivot(Connection& c, const PivotSpec& pivotDef) {
    const Recordset source = c.query(pivotDef.sql, pivotDef.params);
    const int keys = pivotDef.keyColumns;
    if (keys < 1 || source.fieldCount() < keys + 2)
        throw DbError(
            QStringLiteral("pivot: the statement must give %1 key column(s), the pivot column and the value column")
                .arg(keys));
    const int pivotAt = keys;
    const int valueAt = keys + 1;

    // The column headings.
    QVector<QVariant> headingValues;
    QHash<QString, int> headingIndex;  // heading (folded) -> column
    auto addHeading = [&](const QVariant& v) {
        // Headings that differ only in case share one column under the first spelling met, since
        // Recordset finds columns without regard to case. -1 holds the place until sorting settles
        // the position.
        const QString h = headingOf(v).toCaseFolded();
        if (!headingIndex.contains(h)) {
            headingIndex.insert(h, -1);
            headingValues << v;
        }
    };
    // Given headings keep their column even when no source row has that value. They are sorted
    // below too, so the order of columnsSql is not kept.
    if (pivotDef.columnsSql) {
        Recordset cols = c.query(*pivotDef.columnsSql, pivotDef.columnsParams);
        for (; !cols.eof(); cols.moveNext())
            addHeading(cols.value(0));
    } else {
        for (const QVariantList& row : source.rows())
            addHeading(row.at(pivotAt));
    }
    std::stable_sort(headingValues.begin(), headingValues.end(), headingLess);
    for (int i = 0; i < headingValues.size(); ++i)
        headingIndex[headingOf(headingValues.at(i)).toCaseFolded()] = i;

    // The groups, in order of first appearance.
    QVector<QVariantList> groupKeys;
    QVector<QVector<Cell>> cells;
    QHash<QString, int> groupIndex;
    for (const QVariantList& row : source.rows()) {
        const QString k = keyOf(row, keys);
        auto it = groupIndex.find(k);
        int g;
        if (it == groupIndex.end()) {
            g = int(groupKeys.size());
            groupIndex.insert(k, g);
            groupKeys << row.mid(0, keys);
            cells << QVector<Cell>(headingValues.size());
        } else {
            g = *it;
        }
        // The group is already registered here, so a key whose rows all miss the headings still
        // yields a row of Null cells.
        const auto h = headingIndex.constFind(headingOf(row.at(pivotAt)).toCaseFolded());
        if (h == headingIndex.constEnd())
            continue;  // a value outside the given headings
        accumulate(cells[g][*h], row.at(valueAt), pivotDef.aggregate);
    }

    // The result as a plain Recordset: a VALUES statement with every cell bound.
    QStringList names;
    for (int i = 0; i < keys; ++i)
        names << source.fieldName(i);
    for (const QVariant& v : headingValues)
        names << headingOf(v);
    const int width = int(names.size());
    QStringList select;
    for (int i = 0; i < width; ++i)
        select << QStringLiteral("column%1 AS %2").arg(i + 1).arg(quoteName(names.at(i)));
    // VALUES needs at least one tuple, so an empty result comes from a SELECT that names the
    // columns and returns no row.
    if (groupKeys.isEmpty()) {
        QStringList empty;
        for (const QString& n : names)
            empty << QStringLiteral("NULL AS %1").arg(quoteName(n));
        return c.query(QStringLiteral("SELECT %1 WHERE 0").arg(empty.join(QLatin1Char(','))));
    }
    // -1 only reads the limit. At a limit of 32766, 12 columns allow 2730 groups (32760 values),
    // and 2731 raise.
    const qint64 limit = sqlite3_limit(c.handle(), SQLITE_LIMIT_VARIABLE_NUMBER, -1);
    if (qint64(groupKeys.size()) * width > limit)
        throw DbError(QStringLiteral("pivot: %1 rows of %2 columns exceed the engine's limit of %3 values")
                          .arg(groupKeys.size())
                          .arg(width)
                          .arg(limit));
    const QString marks =
        QLatin1Char('(') + QStringList(width, QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    QStringList tuples;
    Params values;
    for (int g = 0; g < groupKeys.size(); ++g) {
        tuples << marks;
        // Appends the key values one by one, ahead of the cells, to match the order of names.
        values << groupKeys.at(g);
        for (const Cell& cell : cells.at(g)) {
            // Two rows with only Null values give Count 0, but a Null Sum, Max or Min. A cell no
            // row reached is Null under Count too.
            if (pivotDef.aggregate == PivotAggregate::Count)
                values << (cell.rows == 0 ? QVariant() : QVariant(cell.count));
            else if (cell.count == 0)
                values << QVariant();
            else
                values << cell.best;
        }
    }
    return c.query(
        QStringLiteral("SELECT %1 FROM (VALUES %2)").arg(select.join(QLatin1Char(',')), tuples.join(QLatin1Char(','))),
        values);
}

}  // namespace db
