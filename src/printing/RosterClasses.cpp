/*
 * Finds the classes a choice in the cascade stands for and copies their students from the roster
 * into the work table 空白報名總表列印用. The cascade queries supply the choices of each level, where
 * core::AllChoice stands for no restriction. rosterClasses turns a choice into single classes, and
 * fillBlankFormTable takes such a list and replaces the work table's contents. An empty class name
 * links the two: it marks a grade entry without a class and adds no class condition.
 */
#include "printing/RosterClasses.h"

#include "core/cascade/AllChoice.h"
#include "platform/db/Db.h"
#include "platform/report/SqlText.h"

namespace printing {

namespace {

const QString kWorkTable = QStringLiteral("空白報名總表列印用");

}  // namespace

// Builds one bracketed condition for each class and joins them with OR; the parameters must be
// added in the order of the question marks. Emptying and refilling share one transaction that
// commits after the last insert. With no classes the roster is not queried, but the work table is
// still emptied.
qint64 fillBlankFormTable(db::Connection& c, const QVector<RosterClass>& classes) {
    QStringList conditions;
    db::Params params;
    for (const RosterClass& k : classes) {
        QString cond = QStringLiteral("(部別 = ? AND 科 = ? AND 年 = ?");
        params << k.dept << k.subject << k.grade;
        if (!k.cls.isEmpty()) {
            cond += QStringLiteral(" AND 班 = ?");
            params << k.cls;
        }
        conditions << cond + QStringLiteral(")");
    }
    db::Transaction t(c);
    db::Recordset roster;
    if (!conditions.isEmpty())
        roster = c.query(QStringLiteral("SELECT * FROM 學籍資料 WHERE ") +
                             report::balanceOrChains(conditions.join(QStringLiteral(" OR "))),
                         params);
    c.execute(QStringLiteral("delete from ") + db::quoteName(kWorkTable));
    // The work table repeats the roster's columns in the same order: column j takes column j.
    const int n = roster.fieldCount();
    // Keeps only as many work table columns as the roster has. With 20 roster columns and 22 here,
    // the last two are left out of the INSERT; with 18 the check below throws before anything is
    // committed.
    const QStringList target = c.columnsOf(kWorkTable).mid(0, n);
    if (target.size() < n)
        throw db::DbError(QStringLiteral("空白報名總表列印用的欄位少於學籍資料"));
    qint64 copied = 0;
    if (!roster.eof()) {
        QStringList names, marks;
        for (const QString& col : target) {
            names << db::quoteName(col);
            marks << QStringLiteral("?");
        }
        // Prepared once and run for each student, with values bound by position, so names, marks
        // and values must all keep the roster's column order.
        auto insert = c.prepare(QStringLiteral("INSERT INTO ") + db::quoteName(kWorkTable) + QStringLiteral(" (") +
                                names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                marks.join(QStringLiteral(", ")) + QStringLiteral(")"));
        for (; !roster.eof(); roster.moveNext()) {
            db::Params values;
            for (int j = 0; j < n; ++j)
                values << roster.value(j);
            insert->exec(values);
            ++copied;
        }
    }
    t.commit();
    return copied;
}

// Each level set to core::AllChoice adds no condition. With all subjects, grade 3 and no class
// combo the text asks for 部別 = ? AND 年 = ?, bound to the department and 3.
QVector<RosterClass> rosterClasses(db::Connection& c, const QString& dept, const QString& subject, const QString& grade,
                                   const std::optional<QString>& cls) {
    QString sql = QStringLiteral("SELECT 部別, 科, 年, 班 FROM \"0A班\" WHERE 部別 = ?");
    db::Params params{dept};
    if (subject != core::AllChoice) {
        sql += QStringLiteral(" AND 科 = ?");
        params << subject;
    }
    if (grade != core::AllChoice) {
        sql += QStringLiteral(" AND 年 = ?");
        params << grade;
    }
    // nullopt and core::AllChoice both leave the class unrestricted, but they differ in the sort
    // order chosen below.
    if (cls && *cls != core::AllChoice) {
        sql += QStringLiteral(" AND 班 = ?");
        params << *cls;
    }
    // With the class combo hidden the classes are no condition; those of one grade then stand
    // in the roster's own order of classes.
    sql +=
        cls ? QStringLiteral(" ORDER BY 部別 COLLATE zh_TW, 科 COLLATE zh_TW, 年 COLLATE zh_TW, 班 COLLATE zh_TW DESC")
            : QStringLiteral(" ORDER BY 部別 COLLATE zh_TW, 科 COLLATE zh_TW, 年 COLLATE zh_TW DESC, 班 COLLATE zh_TW");
    db::Recordset rs = c.query(sql, params);
    // A NULL class becomes an empty string, which is what fillBlankFormTable tests for.
    QVector<RosterClass> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back({dept, rs.text(QStringLiteral("科")), rs.text(QStringLiteral("年")),
                       rs.isNull(QStringLiteral("班")) ? QString() : rs.text(QStringLiteral("班"))});
    return out;
}

QStringList rosterDepartments(db::Connection& c) {
    QStringList out;
    for (const db::Row& r : c.query(QStringLiteral("SELECT 部別 FROM \"0A部\" ORDER BY 部別 COLLATE zh_TW")))
        out << r.text(0);
    return out;
}

CascadeQuery rosterSubjects(const QString& dept) {
    return {QStringLiteral("SELECT 科 FROM \"0A科\" WHERE 部別 = ?"), {dept}};
}

// With all subjects chosen the grades come from 0A年級1 by department alone, otherwise from 0A年 by
// department and subject.
CascadeQuery rosterGrades(const QString& dept, const QString& subject) {
    if (subject == core::AllChoice)
        return {QStringLiteral("SELECT 年 FROM \"0A年級1\" WHERE 部別 = ? ORDER BY 年 COLLATE zh_TW DESC"), {dept}};
    return {QStringLiteral("SELECT 年 FROM \"0A年\" WHERE 部別 = ? AND 科 = ? ORDER BY 年 COLLATE zh_TW DESC"),
            {dept, subject}};
}

// The grade is tested first, so with all grades the classes depend on the department alone,
// whatever the subject. One grade over all subjects reads 0A班別2, and only a definite subject and
// grade reach 0A班.
CascadeQuery rosterClassChoices(const QString& dept, const QString& subject, const QString& grade) {
    if (grade == core::AllChoice)
        return {QStringLiteral("SELECT 班 FROM \"0A班別1\" WHERE 部別 = ? ORDER BY 班 COLLATE zh_TW DESC"), {dept}};
    if (subject == core::AllChoice)
        return {QStringLiteral("SELECT 班 FROM \"0A班別2\" WHERE 部別 = ? AND 年 = ? ORDER BY 班 COLLATE zh_TW DESC"),
                {dept, grade}};
    return {
        QStringLiteral("SELECT 班 FROM \"0A班\" WHERE 部別 = ? AND 科 = ? AND 年 = ? ORDER BY 班 COLLATE zh_TW DESC"),
        {dept, subject, grade}};
}

}  // namespace printing
