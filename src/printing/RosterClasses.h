#pragma once
// The roster's departments and classes as the class print panels pick them (0A部, 0A科, 0A年,
// 0A班 and their narrowings), and the work table 空白報名總表列印用 of the blank registration
// forms, filled with every roster student of the ticked classes.

#include "printing/CascadeQuery.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace db {
class Connection;
}

namespace printing {

// One ticked class: department, subject, grade and class (empty for a grade without classes).
struct RosterClass {
    QString dept, subject, grade, cls;
};

// Rebuilds the work table from the roster students of the classes (a class row with an empty
// class brings the whole grade of that subject), in one transaction: on a failure the work
// table stays as it was. Returns the number of students copied. Raises db::DbError.
qint64 fillBlankFormTable(db::Connection& c, const QVector<RosterClass>& classes);

// The roster's classes of the department (0A班), narrowed to a subject and a grade unless they
// are "全部", and to a class when cls is given and not "全部" (cls: the class combo is shown).
// Ordered by subject and grade, then class descending while the class combo shows; by subject,
// then grade descending (and class ascending) while it is hidden. A Null 班 reads as "".
// Raises db::DbError.
QVector<RosterClass> rosterClasses(db::Connection& c, const QString& dept, const QString& subject, const QString& grade,
                                   const std::optional<QString>& cls);

// The roster's departments (0A部). Raises db::DbError.
QStringList rosterDepartments(db::Connection& c);
// The cascade below them: the department's subjects; the grades of its subject, or of every
// subject for "全部"; the classes of its grade, of every grade for "全部" (whatever the subject)
// and of every subject for "全部". Grades and classes stand in descending order.
CascadeQuery rosterSubjects(const QString& dept);
CascadeQuery rosterGrades(const QString& dept, const QString& subject);
CascadeQuery rosterClassChoices(const QString& dept, const QString& subject, const QString& grade);

}  // namespace printing
