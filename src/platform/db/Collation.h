#pragma once
// The collation "zh_TW": Chinese text in the order a Traditional Chinese desktop sorts it (by
// stroke count, as ICU's Taiwanese collation has it), for the ORDER BYs of the program's own
// statements: "ORDER BY 年 COLLATE zh_TW DESC".
//
// It is registered on every connection the program opens. The stored schema and views never
// name it, so that a plain sqlite3 without it still reads the data file and the export.

#include <QString>

struct sqlite3;

namespace db {

inline constexpr char kChineseCollation[] = "zh_TW";

// Registers the collation on one open connection; raises DbError when the engine refuses it.
void registerCollations(sqlite3* db);

// The collation's comparison (negative, 0, positive). Texts that the collator finds equal but
// that differ are ordered by their code points, so that only equal texts compare equal.
int compareChinese(const QString& a, const QString& b);

// "部別, 科 DESC" as "部別 COLLATE zh_TW, 科 COLLATE zh_TW DESC": every term of an ORDER BY list
// sorted through the collation (terms that name a collation of their own keep it, and a list
// holding an expression stays as written). Numbers still sort as numbers, since a collation
// orders text values only.
QString chineseOrderBy(const QString& orderBy);

}  // namespace db
