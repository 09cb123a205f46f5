#pragma once
// A crosstab step on top of SQLite, which has none: the rows of a SELECT that gives the row
// key columns, then the pivot column, then the value column are grouped by the keys and
// spread into one column per pivot value that occurs, each cell the aggregate of its values.

#include "platform/db/Db.h"

#include <optional>

namespace db {

enum class PivotAggregate { Count, Sum, Max, Min };

struct PivotSpec {
    // SELECT k1, ..., kn, pivot, value ... (its ORDER BY gives the order of the result rows:
    // first appearance of each key).
    QString sql;
    Params params;
    int keyColumns = 1;
    PivotAggregate aggregate = PivotAggregate::Count;
    // The pivot values that become columns. Unset: those that occur in the rows of sql. A
    // query with its own SELECT of one column (for instance over a wider set of rows than
    // sql) gives them otherwise.
    std::optional<QString> columnsSql;
    Params columnsParams;
};

// The result: the key columns under their names, then one column per pivot value, in
// ascending order of the values (a Null pivot value is named "<>"). A cell that no row falls
// into is Null; Count counts the non-Null values of its rows (0 when all are Null), the other
// aggregates are Null when all values are Null. At least one key column. The result is a
// plain Recordset.
Recordset pivot(Connection& c, const PivotSpec& pivotDef);

}  // namespace db
