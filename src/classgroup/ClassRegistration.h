#pragma once
// The class registration rules, without widgets: the class listing read from 各班級報檢資料,
// the class fee rule, the bill that registering a student for one trade writes, and the
// clearing of a student's unpaid bill. The panel picVunro(0) wires them to its controls.

#include "platform/db/Db.h"
#include "printing/CascadeQuery.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

namespace classgroup {

// The class panel's roster cascade below the department (the departments are the roster's, as
// printing::rosterDepartments lists them): the department's subjects, the subject's grades, the
// grade's classes, each level in the roster's own tables (0A科, 0A年, 0A班) and without a "全部"
// choice. Subjects stand in ascending order, grades and classes in descending order.
printing::CascadeQuery classSubjects(const QString& department);
printing::CascadeQuery classGrades(const QString& department, const QString& subject);
printing::CascadeQuery classChoices(const QString& department, const QString& subject, const QString& grade);

// One row of 各班級報檢資料 as the class panel uses it: the student and the bill (bill columns
// are empty texts, and cancelMoney is empty, for a student without a bill).
struct ClassRow {
    QString department, subject, grade, cls;                         // 部別, 科, 年, 班
    QString studentNo;                                               // 學號
    QString name;                                                    // 姓名
    QString idCard;                                                  // 身分證 (the roster's)
    QString idno;                                                    // IDNO (the bill's)
    QString prf, exemptionName, dstngyear, subsidyItems, skillList;  // PRF, 免試名稱, dstngyear, 補助項目, SkillList
    QVariant summoney;                                               // summoney (Null without a bill)
    QVariant cancelMoney;                                            // SchoolCancelMoney (Null without a bill)
    QString print;                                                   // print
    QVariant cancelcode;                                             // cancelcode (Null without a bill)
    bool hasTrade = false;                                           // PRF is not Null

    bool hasBill() const { return !cancelcode.isNull(); }
    // The list's columns 2 to 7: PRF, 免試名稱, dstngyear, 補助項目, SkillList, summoney + "元".
    QStringList billColumns() const;
};

// The students of one class (cls given) or of a whole grade (cls nullopt), one entry per
// 各班級報檢資料 row in the order 學號, PRF (two students who share a 學號 kept apart by 身分證);
// unpaidOnly keeps unpaid bills and students without a bill. Rows without a student number
// are left out, as the list has no row for them.
QVector<ClassRow> readClass(db::Connection& conn, const QString& department, const QString& subject,
                            const QString& grade, const std::optional<QString>& cls, bool unpaidOnly);

// The student's rows of 各班級報檢資料, in PRF order (the first is the one the list shows). The
// student is found by 身分證, the roster's key: a 學號 is unique only within a department.
QVector<ClassRow> studentRows(db::Connection& conn, const QString& idCard);
// The same lookup prepared once, for a run that makes it once per ticked student.
class StudentRows {
public:
    explicit StudentRows(db::Connection& conn);
    ~StudentRows();
    StudentRows(const StudentRows&) = delete;
    StudentRows& operator=(const StudentRows&) = delete;
    QVector<ClassRow> operator()(const QString& idCard);

private:
    std::unique_ptr<db::Statement> statement_;
};

// Whether the student has a bill with a trade (one of the rows has a PRF that is not Null):
// the add action skips such a student.
bool hasTradeBill(const QVector<ClassRow>& rows);

// The class fee rule: MONEY and SUMMONEY of one bill.
struct ClassFee {
    qint64 money = 0;
    qint64 summoney = 0;
};
// The amounts must fit a 16-bit whole number: a fee beyond it is refused (platform::Refusal,
// before any bill is written).
// practicalFee: the trade's 術科費用 (Null counts as 0; a fraction goes to the nearest whole
// number, halves to the even one); weldingTicked counts the sub-items of trade "00400".
ClassFee classFee(const QString& tradeCode, const QString& exemption, const QVariant& practicalFee, int weldingTicked);
// The same, reading 術科費用 of the trade now.
ClassFee classFee(db::Connection& conn, const QString& tradeCode, const QString& exemption, int weldingTicked);

// What the operator chose for a class registration, as the checks before it see it.
struct ClassRequest {
    bool tradeFound = false;       // the trade code names a trade
    int listedRows = 0;            // rows in the class list
    bool exemptionChosen = false;  // an exemption is chosen and its text is not blank
    QString tradeCode;             // trimmed
    int weldingTicked = 0;         // sub-items of "00400" ticked
    QString exemption;             // trimmed
    QString yearTag;               // the chosen year's Tag, empty when none
};
// The control a refusal is about.
enum class ClassField { Trade, List, Exemption, Welding, Year };
struct ClassRefusal {
    QString text;  // the message box's text (the application's title, no icon)
    ClassField field;
};
// The checks before a class registration, in their order; the first that fails, or nothing
// when the registration may run.
std::optional<ClassRefusal> classRegistrationRefusal(const ClassRequest& request);

// What a class registration writes for each ticked student.
struct ClassTrade {
    QString tradeCode;  // trimmed
    QString tradeName;  // 職類名稱
    QString exemption;  // "全測", "免學", "免術"
    QString yearTag;    // the chosen year's Tag, empty when none
    QString skillList;  // GetSkillList over chk00400(3..5) for "00400", empty otherwise
    ClassFee fee;
};
// The stored ExemptionType of an exemption text: Null for "全測", "A" for "免學", "B" for "免術".
QVariant dstngValue(const QString& exemption);

// Adds one bill (BillKind "V") for the student with this ID number and name; returns its
// cancel code. Refuses with core::BillCodeError before anything is written when the codes
// cannot be made; raises db::DbError when a statement fails.
QString addClassBill(db::Connection& conn, const ClassTrade& trade, const QString& idno, const QString& name);

// Archives the bill's rows and deletes them, in one transaction; nothing is deleted when the
// archive fails or when the bill has been paid meanwhile. Returns whether it was deleted.
bool clearBill(db::Connection& conn, const QString& cancelCode);

// Runs the row loop of a class action with its writes grouped in one transaction, for speed,
// without changing what the loop leaves behind: each row's write is whole or absent, and the
// writes made before the loop ends stay, however it ends (an error that stops it included:
// they are committed before the error travels on to the box that reports it). The loop gets
// `flush`, which commits what is done so far; it calls it before any box it shows itself.
using FlushWrites = std::function<void()>;
void runInOneTransaction(db::Connection& conn, const std::function<void(const FlushWrites& flush)>& loop);

}  // namespace classgroup
