/*
 * Reads, numbers, creates, changes and deletes top-up bills in the table they share with other
 * kinds, which is why the statements filter on kind S. A new bill goes through newBillRow, which
 * builds the column map, and then addBill, which stores it. Changing or deleting starts from a
 * cancel code and serial together, and readBill confirms that this pair still names a bill.
 */
#include "registration/TopUpBill.h"

#include "core/modComm.h"
#include "core/modcomm/PayCodes.h"
#include "core/modcomm/Shared.h"
#include "platform/Error.h"
#include "platform/db/Db.h"
#include "platform/text/Text.h"

namespace registration::topup {

namespace {

constexpr qint64 kLargestSerial = 999999999;

// Columns are read by position, so each SELECT passed in must name them in the order of TopUpRow's
// fields.
QVector<TopUpRow> readRows(db::Connection& conn, const QString& sql) {
    db::Recordset rs = conn.query(sql);
    QVector<TopUpRow> out;
    out.reserve(rs.rowCount());
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4)});
    return out;
}

// The bill the panel loaded: its cancel code from the list row, its serial from the serial
// box. A serial used twice (kept after the duplicate question) thus never reaches the other bill.
const QString kLoadedBill = QStringLiteral(" WHERE cancelcode = ? AND trim(idno) = ? AND EnterKind = 'S'");

}  // namespace

QString missingBillText(const QString& serial) {
    return QStringLiteral("找不到序號【") + serial.trimmed() + QStringLiteral("】的補繳帳單資料，可能已被刪除！");
}

QVector<TopUpRow> allBills(db::Connection& conn) {
    return readRows(conn, QStringLiteral("SELECT cancelcode, idno, name, summoney, note FROM 報檢資料 "
                                         "WHERE enterkind = 'S' ORDER BY cancelcode DESC"));
}

// Sorting idno as text gives the highest serial first because makeSerial pads each number to nine
// digits.
QVector<TopUpRow> unpaidBills(db::Connection& conn) {
    return readRows(conn, QStringLiteral("SELECT cancelcode, idno, name, summoney, note FROM 報檢資料 "
                                         "WHERE enterkind = 'S' AND paymoney = '0' ORDER BY idno DESC"));
}

// Drops the first character unchecked, so "S000000041" gives 41. The text must arrive trimmed, or
// a leading space would be dropped in place of the S.
qint64 serialNumber(const QString& serial) { return text::leadingNumber(serial.mid(1)); }

QString makeSerial(qint64 number) {
    // Nine digits are the limit: 999999999 still fits, 1000000000 is refused. Negative numbers get
    // the same refusal.
    if (number > kLargestSerial || number < 0)
        throw platform::Refusal(QStringLiteral("補繳帳單序號已達上限 S999999999，無法再產生新的序號！"));
    return QStringLiteral("S%1").arg(number, 9, 10, QLatin1Char('0'));
}

// Looks at the first row only, so the result depends on the order of the rows. With "S000000041"
// first it gives "S000000042"; after "S999999999" makeSerial refuses.
QString nextSerial(const QVector<TopUpRow>& rows) {
    if (rows.isEmpty())
        return makeSerial(1);
    return makeSerial(serialNumber(rows.first().idno.trimmed()) + 1);
}

bool deadlineIsDay(const QString& deadline) { return text::isRocDate(deadline); }

bool incomplete(const TopUpEntry& e) {
    return e.serial.trimmed().isEmpty() || e.name.trimmed().isEmpty() || e.amount.trimmed().isEmpty() ||
           e.note.trimmed().isEmpty() || !deadlineIsDay(e.deadline);
}

bool serialTaken(db::Connection& conn, const QString& serial) {
    return conn.scalar(QStringLiteral("SELECT count(*) FROM 報檢資料 WHERE ENTERKIND = 'S' AND idno = ?"),
                       {serial.trimmed()})
               .toLongLong() > 0;
}

// The steps build on each other: the cancel code is made from the new ID, and the payment codes
// from that cancel code, the amount and the deadline. The codes take the amount as trimmed text,
// while MONEY and SUMMONEY store its leading number.
QVariantMap newBillRow(db::Connection& conn, const TopUpEntry& e) {
    const QString id = core::GetNewID(conn);
    const QString cancelCode = core::MakeCancelCode(id, core::GetRocDate());
    const core::PayCodes codes = core::SetPayCodes(cancelCode, e.amount.trimmed(), e.deadline, QStringLiteral("S"));
    QVariantMap row = core::SetBillHeader(QStringLiteral("S"));
    codes.writeInto(row);
    const qint64 amount = text::leadingNumber(e.amount);
    row[QStringLiteral("id")] = id;
    row[QStringLiteral("idno")] = e.serial.trimmed();
    row[QStringLiteral("name")] = e.name.trimmed();
    row[QStringLiteral("cancelcode")] = cancelCode;
    row[QStringLiteral("MONEY")] = amount;
    row[QStringLiteral("SUMMONEY")] = amount;
    row[QStringLiteral("note")] = e.note.trimmed();
    return row;
}

QString addBill(db::Connection& conn, const QVariantMap& row) {
    core::addBillRow(conn, row);
    return row.value(QStringLiteral("cancelcode")).toString();
}

// The serial is trimmed here and in the SQL, so padding on either side does not hide the bill. Any
// print value other than "1" counts as not printed.
std::optional<StoredBill> readBill(db::Connection& conn, const QString& cancelcode, const QString& serial) {
    db::Recordset rs = conn.query(QStringLiteral("SELECT PAYENDDATE, print FROM 報檢資料") + kLoadedBill,
                                  {cancelcode, serial.trimmed()});
    if (rs.eof())
        return std::nullopt;
    return StoredBill{rs.text(0), rs.text(1) == QStringLiteral("1")};
}

void saveBill(db::Connection& conn, const QString& cancelcode, const TopUpEntry& e) {
    // An UPDATE that matches no row is not an error in SQL, so a missing bill has to be detected
    // before it.
    if (!readBill(conn, cancelcode, e.serial))
        throw MissingBillError(e.serial);
    const core::PayCodes codes = core::SetPayCodes(cancelcode, e.amount.trimmed(), e.deadline, QStringLiteral("S"));
    const qint64 amount = text::leadingNumber(e.amount);
    // Values bind by position: twelve for the SET list in column order, then the cancel code and
    // serial for kLoadedBill. A new column needs its value at the same place.
    conn.execute(
        QStringLiteral("UPDATE 報檢資料 SET MONEY = ?, name = ?, SUMMONEY = ?, PAYENDDATE = ?, chinamoney = ?, "
                       "ATMCHK = ?, vunroperson = ?, POSTCHK = ?, familycode1 = ?, familycode2 = ?, "
                       "familycode3 = ?, note = ?") +
            kLoadedBill,
        {amount, e.name.trimmed(), amount, codes.PAYENDDATE, codes.chinamoney, codes.ATMCHK, core::settings().SchoolNo,
         codes.POSTCHK, codes.familycode1, codes.familycode2, codes.familycode3, e.note.trimmed(), cancelcode,
         e.serial.trimmed()});
}

void deleteBill(db::Connection& conn, const QString& cancelcode, const QString& serial) {
    // archiveAndDeleteBill receives only the cancel code, so the callback is where the serial is
    // checked too. It throws when the pair names no bill and otherwise returns true.
    core::archiveAndDeleteBill(cancelcode, conn, [&] {
        if (!readBill(conn, cancelcode, serial))
            throw MissingBillError(serial);
        return true;
    });
}

}  // namespace registration::topup
