/*
 * Reads roster students with their bills, checks and prices a class registration, and adds or
 * clears the bills. Both ways of reading, a one-off query and the prepared lookup, build rows
 * through the same column list and row builder, so they agree field by field. The fee must be
 * worked out before a bill is added, because addClassBill takes the finished amounts from
 * ClassTrade. runInOneTransaction can wrap the caller's loop over many students.
 */
#include "classgroup/ClassRegistration.h"

#include "core/modComm.h"
#include "core/modcomm/PayCodes.h"
#include "core/modcomm/Shared.h"
#include "platform/Error.h"

#include <cmath>
#include <limits>

namespace classgroup {

namespace {

// The order is a contract with rowFrom, which reads by index: 部別 is 0, PRF is 8, cancelcode is 16.
// A column put in the middle shifts all later indexes there; one added at the end does not.
const QString kColumns = QStringLiteral(
    "部別, 科, 年, 班, 學號, 姓名, 身分證, IDNO, PRF, 免試名稱, dstngyear, 補助項目, SkillList, summoney, "
    "SchoolCancelMoney, print, cancelcode");

// A row of kColumns, by position.
template <class Value>
ClassRow rowFrom(Value&& v) {
    // v is called with a column index and returns that column's value, which lets a recordset and
    // a stepped statement share this mapping.
    ClassRow r;
    r.department = v(0).toString();
    r.subject = v(1).toString();
    r.grade = v(2).toString();
    r.cls = v(3).toString();
    r.studentNo = v(4).toString();
    r.name = v(5).toString();
    r.idCard = v(6).toString();
    r.idno = v(7).toString();
    // Null has to be tested on the value itself: as text, Null and an empty PRF look the same.
    const QVariant prf = v(8);
    r.prf = prf.toString();
    r.hasTrade = !prf.isNull();
    r.exemptionName = v(9).toString();
    r.dstngyear = v(10).toString();
    r.subsidyItems = v(11).toString();
    r.skillList = v(12).toString();
    // The sums and the cancel code stay variants so that Null survives; hasBill and billColumns
    // depend on it.
    r.summoney = v(13);
    r.cancelMoney = v(14);
    r.print = v(15).toString();
    r.cancelcode = v(16);
    return r;
}

QVector<ClassRow> rowsOf(db::Recordset rs) {
    QVector<ClassRow> rows;
    for (; !rs.eof(); rs.moveNext())
        rows << rowFrom([&rs](int i) { return rs.value(i); });
    return rows;
}

// Must stay below kColumns: constants in one source file are initialised in the order they are
// defined, and this one copies that text.
const QString kStudentRows = QStringLiteral("SELECT ") + kColumns +
                             QStringLiteral(" FROM 各班級報檢資料 WHERE 身分證 = ? ORDER BY PRF, cancelcode");

// A 16-bit whole number, as the fee rule counts; a fee beyond it is refused, as nothing failed.
qint64 checked16(qint64 v) {
    // Both ends are allowed: 32767 passes, 32768 throws.
    if (v > std::numeric_limits<qint16>::max() || v < std::numeric_limits<qint16>::min())
        throw platform::Refusal(QStringLiteral("報檢費用超出可計算的範圍（溢位），無法建立報檢資料！"));
    return v;
}

// Only the number of ticked sub-items matters, not which ones. A count outside 1 to 3 gives 0.
qint64 weldingFee(int ticked) {
    switch (ticked) {
    case 1: return 730;
    case 2: return 1080;
    case 3: return 1430;
    default: return 0;
    }
}

}  // namespace

// In these three queries the values are bound in the order of the question marks, so a changed
// WHERE needs its list changed with it.
printing::CascadeQuery classSubjects(const QString& department) {
    return {QStringLiteral("SELECT 科 FROM \"0A科\" WHERE 部別 = ? ORDER BY 科 COLLATE zh_TW"), {department}};
}

printing::CascadeQuery classGrades(const QString& department, const QString& subject) {
    return {QStringLiteral("SELECT 年 FROM \"0A年\" WHERE 部別 = ? AND 科 = ? ORDER BY 年 COLLATE zh_TW DESC"),
            {department, subject}};
}

printing::CascadeQuery classChoices(const QString& department, const QString& subject, const QString& grade) {
    return {
        QStringLiteral("SELECT 班 FROM \"0A班\" WHERE 部別 = ? AND 科 = ? AND 年 = ? ORDER BY 班 COLLATE zh_TW DESC"),
        {department, subject, grade}};
}

// A student without a bill gets an empty last column instead of a lone "元"; a sum of 320 shows as
// "320元".
QStringList ClassRow::billColumns() const {
    return {prf,          exemptionName, dstngyear,
            subsidyItems, skillList,     summoney.isNull() ? QString() : summoney.toString() + QStringLiteral("元")};
}

QVector<ClassRow> readClass(db::Connection& conn, const QString& department, const QString& subject,
                            const QString& grade, const std::optional<QString>& cls, bool unpaidOnly) {
    QString sql = QStringLiteral("SELECT ") + kColumns +
                  QStringLiteral(" FROM 各班級報檢資料 WHERE 部別 = ? AND 科 = ? AND 年 = ?");
    db::Params params{department, subject, grade};
    // Text and parameter are added together, which keeps the class as the fourth value for the
    // fourth question mark.
    if (cls) {
        sql += QStringLiteral(" AND 班 = ?");
        params << *cls;
    }
    // The Null test is needed for students without a bill: comparing Null with 0 is not true in
    // SQL, so they would drop out.
    if (unpaidOnly)
        sql += QStringLiteral(" AND (SchoolCancelMoney = 0 OR SchoolCancelMoney IS NULL)");
    sql += QStringLiteral(" AND 學號 IS NOT NULL AND 學號 <> '' ORDER BY 學號, 身分證, PRF, cancelcode");
    return rowsOf(conn.query(sql, params));
}

QVector<ClassRow> studentRows(db::Connection& conn, const QString& idCard) {
    return rowsOf(conn.query(kStudentRows, {idCard}));
}

StudentRows::StudentRows(db::Connection& conn) : statement_(conn.prepare(kStudentRows)) {}

StudentRows::~StudentRows() = default;

// Each call binds a new ID number, steps through the matches and resets the statement, leaving it
// ready for the next student. An unknown ID number gives an empty list.
QVector<ClassRow> StudentRows::operator()(const QString& idCard) {
    db::Statement& st = *statement_;
    st.bind({idCard});
    QVector<ClassRow> rows;
    while (st.step())
        rows << rowFrom([&st](int i) { return st.column(i); });
    st.reset();
    return rows;
}

// A bill whose PRF is Null does not count, while one whose PRF is an empty text does.
bool hasTradeBill(const QVector<ClassRow>& rows) {
    for (const ClassRow& r : rows)
        if (r.hasTrade)
            return true;
    return false;
}

ClassFee classFee(const QString& tradeCode, const QString& exemption, const QVariant& practicalFee, int weldingTicked) {
    qint64 practical = 0;
    if (tradeCode.trimmed() == QLatin1String("00400")) {
        practical = weldingFee(weldingTicked);
    } else if (!practicalFee.isNull()) {
        // Round half to even, as the 16-bit conversion of the fee does.
        const double v = practicalFee.toDouble();
        // Converting a non-finite or huge double to an integer is undefined, so such a fee is
        // refused first. The call always throws, since the value handed to it is far above the
        // 16-bit limit.
        if (!std::isfinite(v) || std::fabs(v) > 1e15)
            checked16(std::numeric_limits<qint64>::max());
        // With the default rounding mode 730.5 becomes 730 and 731.5 becomes 732.
        practical = qint64(std::nearbyint(v));
    }
    ClassFee fee;
    // The inner check tests the practical fee alone, the outer one the total: 32600 passes the
    // first, but 32870 is refused. Any other exemption, 免術 included, costs a flat 270 whatever the
    // practical fee.
    if (exemption == QStringLiteral("全測"))
        fee.money = checked16(checked16(practical) + 270);
    else if (exemption == QStringLiteral("免學"))
        fee.money = checked16(checked16(practical) + 150);
    else
        fee.money = 270;
    // Trade "00400" with two sub-items ticked and 全測 gives 1080 + 270 = 1350 as money and 1400 as
    // summoney.
    fee.summoney = checked16(fee.money + 50);
    return fee;
}

ClassFee classFee(db::Connection& conn, const QString& tradeCode, const QString& exemption, int weldingTicked) {
    db::Recordset rs =
        conn.query(QStringLiteral("SELECT 術科費用 FROM 在校生報檢職類 WHERE 職類代碼 = ?"), {tradeCode.trimmed()});
    // A trade that is not in the table counts like a Null fee, so outside "00400" 全測 then gives
    // 270 and 320.
    return classFee(tradeCode, exemption, rs.eof() ? QVariant() : rs.value(0), weldingTicked);
}

QVariant dstngValue(const QString& exemption) {
    if (exemption == QStringLiteral("免學"))
        return QStringLiteral("A");
    if (exemption == QStringLiteral("免術"))
        return QStringLiteral("B");
    return QVariant();
}

// The steps build on each other: the ID gives the cancel code, and the cancel code with summoney
// gives the payment codes. The row is stored last, so a failure on the way leaves no bill.
QString addClassBill(db::Connection& conn, const ClassTrade& trade, const QString& idno, const QString& name) {
    const core::Settings& s = core::settings();
    const QString id = core::GetNewID(conn).trimmed();
    const QString today = core::GetRocDate();
    const QString cancelCode = core::MakeCancelCode(id, today);
    const QString deadline = s.PersonPayEnd.trimmed();
    const core::PayCodes codes =
        core::SetPayCodes(cancelCode, QString::number(trade.fee.summoney), s.PersonPayEnd, QStringLiteral("V"));

    // The header is the base and later assignments replace equal keys, so the deadline set below
    // wins over any PAYENDDATE already in the map.
    QVariantMap row = core::SetBillHeader(QStringLiteral("V"));
    codes.writeInto(row);
    row[QStringLiteral("id")] = id;
    row[QStringLiteral("idno")] = idno;
    row[QStringLiteral("name")] = name;
    row[QStringLiteral("cancelcode")] = cancelCode;
    row[QStringLiteral("prf")] = trade.tradeCode.trimmed();
    row[QStringLiteral("prfname")] = trade.tradeName;
    row[QStringLiteral("dstng")] = dstngValue(trade.exemption);
    row[QStringLiteral("dstngyear")] = trade.yearTag.isEmpty() ? QVariant() : QVariant(trade.yearTag);
    row[QStringLiteral("MONEY")] = trade.fee.money;
    row[QStringLiteral("SUMMONEY")] = trade.fee.summoney;
    row[QStringLiteral("PAYENDDATE")] = deadline;
    row[QStringLiteral("SkillList")] = trade.tradeCode.trimmed() == QLatin1String("00400") && !trade.skillList.isEmpty()
                                           ? QVariant(trade.skillList)
                                           : QVariant();
    core::addBillRow(conn, row);
    return cancelCode;
}

bool clearBill(db::Connection& conn, const QString& cancelCode) {
    // Paid since it was read: keep it.
    const auto unpaid = [&] {
        // No row found means unpaid. A Null SchoolCancelMoney also counts as unpaid, because Null
        // <> 0 is not true.
        return conn
            .query(QStringLiteral("SELECT 1 FROM 報檢資料 WHERE cancelcode = ? AND SchoolCancelMoney <> 0 LIMIT 1"),
                   {cancelCode})
            .eof();
    };
    return core::archiveAndDeleteBill(cancelCode, conn, unpaid).has_value();
}

// The order matters: a blank exemption also differs from 全測, so without the earlier exemption
// check the operator would be told about a missing year instead.
std::optional<ClassRefusal> classRegistrationRefusal(const ClassRequest& r) {
    if (!r.tradeFound)
        return ClassRefusal{QStringLiteral("職類代碼錯誤，請確認後再試一次！"), ClassField::Trade};
    if (r.listedRows == 0)
        return ClassRefusal{QStringLiteral("您沒有選擇班級等資料"), ClassField::List};
    if (!r.exemptionChosen)
        return ClassRefusal{QStringLiteral("您忘了選擇免試別哦!"), ClassField::Exemption};
    // Compared as it stands, unlike in classFee, so the caller must pass the code already trimmed.
    if (r.tradeCode == QLatin1String("00400") && r.weldingTicked == 0)
        return ClassRefusal{QStringLiteral("您所輸入的職類為一般手工電焊,但未選擇報檢細項!!"), ClassField::Welding};
    if (r.exemption != QStringLiteral("全測") && r.yearTag.isEmpty())
        return ClassRefusal{QStringLiteral("您所輸入的為免學或免術，但並未選取學科或術科及格年度，請確認後再試一次!") +
                                QLatin1Char('\n') +
                                QStringLiteral("註：若您所選擇的學生中免試年度皆不同者，可先選取一個年度後再另行修改"),
                            ClassField::Year};
    return std::nullopt;
}

// The transaction sits in an optional so that flush can end it and start another within the same
// loop. If the third student's step throws, the bills of the first two are still committed.
void runInOneTransaction(db::Connection& conn, const std::function<void(const FlushWrites& flush)>& loop) {
    std::optional<db::Transaction> t;
    t.emplace(conn);
    const FlushWrites flush = [&] {
        t->commit();
        // The finished transaction is destroyed before the next begins, so the two never overlap
        // on the connection.
        t.reset();
        t.emplace(conn);
    };
    try {
        loop(flush);
    } catch (...) {
        // Empty when flush committed but could not begin the next transaction; nothing is left to
        // commit then.
        if (t)
            t->commit();
        throw;
    }
    t->commit();
}

}  // namespace classgroup
