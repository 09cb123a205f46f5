#pragma once
// Registrations and payments per class of one department: how many students of each class have
// registered and how many have paid, and whether the ticked classes have anyone to list.

#include "printing/PrintReport.h"

#include <QString>
#include <QVector>

namespace db {
class Connection;
}

namespace printing {

// One class of the department with its counts.
struct ClassPayment {
    QString subject, grade, cls;  // cls empty for a grade without classes
    qint64 registered = 0, paid = 0;
};

// The classes of a department with registrations, by subject and grade, classes descending.
// Raises db::DbError.
QVector<ClassPayment> classPayments(db::Connection& c, const QString& dept);

// Whether any of the classes has a registered student (the class lists print nothing else).
bool anyRegistered(const QVector<ClassPayment>& classes);

// The remark of a class: "全班皆已繳款" when as many have paid as have registered, else empty.
QString classPaymentRemark(const ClassPayment& k);

// The ticked classes as the class lists ("VCP", "VCPP") read them: subject, grade, class.
CheckList classPrintRows(const QVector<ClassPayment>& ticked);

}  // namespace printing
