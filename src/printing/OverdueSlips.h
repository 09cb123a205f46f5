#pragma once
// The reissue of unpaid class bills' slips with a new deadline a few days from today: the
// deadline and the grace days it is built from, the checks before a reprint, the students of one
// class with an unpaid bill and the departments, subjects, grades and classes that have one.

#include "printing/CascadeQuery.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace db {
class Connection;
}

namespace printing {

// The new deadline as a 7-character ROC date yyymmdd: today plus the grace days.
QString overdueDeadline(const QDate& today, int graceDays);
// The label under the grace days: "【新繳費期限：105年1月2日】" (no leading zeros).
QString overdueDeadlineLabel(const QDate& today, int graceDays);
// The numeric value of the grace-days text: 0 when it is empty or not a number.
int graceDaysOf(const QString& text);
// A character the grace-days box takes: a digit 0 to 4 (ASCII).
bool isGraceDigit(QChar c);
// The box of a character the grace-days box refuses.
QString graceDigitRefusedText();  // "您所輸入的資料為非數字或已超過4，請重新輸入"

// Why the reprint cannot start, asked in this order: no grace days typed, more than four, no
// student ticked; nothing when it can.
std::optional<QString> overdueRefusal(const QString& graceText, bool anyTicked);

// One row of the reprint list: one student of the class with an unpaid bill.
struct OverdueRow {
    QString studentNo, name, cancelcode;
    QString amount;  // summoney as it stands
};

// The students of one class with an unpaid bill, by student number; a student with several
// unpaid bills gives the first of them only; rows without a student number are left out.
// cls is the class, or nullopt for a grade without classes. Raises db::DbError.
QVector<OverdueRow> overdueRows(db::Connection& c, const QString& dept, const QString& subject, const QString& grade,
                                const std::optional<QString>& cls);

// The cascade below the departments with an unpaid class bill (classBillDepartments in
// ClassBills.h), every level over the unpaid class bills: the department's subjects, the
// subject's grades, the grade's classes.
CascadeQuery overdueSubjects(const QString& dept);
CascadeQuery overdueGrades(const QString& dept, const QString& subject);
CascadeQuery overdueClasses(const QString& dept, const QString& subject, const QString& grade);

}  // namespace printing
