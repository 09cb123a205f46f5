#pragma once
// The unpaid in-school bills of the school's classes as the class print panel offers them: the
// departments, subjects, grades and classes that have one, the classes' counts, the bills of one
// class; and the work table 班級報名清單報表用 of the class sheets, which
// fillClassRegistrationTable rebuilds from the ticked classes just before they print.

#include "printing/CascadeQuery.h"
#include "printing/PrintReport.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace db {
class Connection;
}

namespace printing {

// The label of a student's trade in the work table, built from a 報檢職類 value v (5-character
// trade code, 2-character exemption text, optional subsidy text) and the trade's name:
// code + " " + name + exemption, then "【補助:" + subsidies + "】" when v has more.
QString confirmedTradeLabel(const QString& v, const QString& tradeName);

// Rebuilds 班級報名清單報表用 from the ticked class rows (row text 部別, sub-items 科, 年, 班;
// an empty 班 stands for the whole grade): emptied, then one row per crosstab row of each
// ticked class, its trade columns by position and 確定職類 the label of the student's trade.
// Refuses (platform::Refusal, a message for the operator) when a trade code is no longer among
// 在校生報檢職類 or a class has more trades than the work table holds; the rows written until
// then stay. Raises db::DbError when the work table lacks 確定職類 or a statement fails.
// Returns the number of rows written.
qint64 fillClassRegistrationTable(db::Connection& c, const CheckList& classes);

// One class of the per-class list: its unpaid bills.
struct ClassBillCount {
    QString dept, subject, grade;
    QString cls;    // empty for a grade without classes
    QString bills;  // 班級未繳款人數 as it stands
};
// The classes of the department with unpaid bills, of one subject or, for "全部", of every
// subject; classes descending, then by subject and grade. Raises db::DbError.
QVector<ClassBillCount> unpaidClassBills(db::Connection& c, const QString& dept, const QString& subject);

// One unpaid bill of the per-person list.
struct PersonBill {
    QString studentNo, name, cancelcode;
    QString amount;  // 總金額 as it stands
};
// The unpaid bills of one class (cls) or of a grade without classes (nullopt), by student
// number, a student's bills by cancel code. Raises db::DbError.
QVector<PersonBill> unpaidPersonBills(db::Connection& c, const QString& dept, const QString& subject,
                                      const QString& grade, const std::optional<QString>& cls);

// The departments with an unpaid class bill, in order: the first level of the class print
// panel and of the overdue reprint. Raises db::DbError.
QStringList classBillDepartments(db::Connection& c);
// The cascade below them, over every class bill group of the chosen department: its subjects;
// the grades of its subject, each once (a subject of the same name in another department
// neither repeats a grade nor offers its own); the classes of its grade only (a Null class,
// which sorts first, stands for a grade without classes).
CascadeQuery classBillSubjects(const QString& dept);
CascadeQuery classBillGrades(const QString& dept, const QString& subject);
CascadeQuery classBillClasses(const QString& dept, const QString& subject, const QString& grade);

}  // namespace printing
