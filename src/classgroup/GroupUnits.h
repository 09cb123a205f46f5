#pragma once
// The group units of 團報單位清單: a code "G" and 9 digits with a name. Their code and name are
// copied into each group bill when it is made; nothing here ever touches a bill.

#include <QString>
#include <QVector>

namespace db {
class Connection;
}

namespace classgroup {

struct GroupUnit {
    QString unitcode;
    QString unitname;
};

// Every unit in code order, code and name trimmed.
QVector<GroupUnit> groupUnits(db::Connection& conn);

// The code after the given highest code: the number of its last 8 characters plus one, written
// as "G" and 9 digits ("G000000001" when there is no unit yet).
QString unitCodeAfter(const QString& highestCode);
// The code the next unit gets: the one after the highest code in the table.
QString nextUnitCode(db::Connection& conn);

// Adds a unit under the next code with the trimmed name; returns the code. Raises db::DbError;
// refuses (platform::Refusal) when that code is still in use (the count wraps after G100000000).
QString addGroupUnit(db::Connection& conn, const QString& name);
// Gives the unit the trimmed name; returns the number of rows changed (0 when the unit is gone).
// Raises db::DbError.
int renameGroupUnit(db::Connection& conn, const QString& unitcode, const QString& name);
// Removes the unit (its bills keep its code and name). Raises db::DbError.
void deleteGroupUnit(db::Connection& conn, const QString& unitcode);

}  // namespace classgroup
