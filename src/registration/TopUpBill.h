#pragma once
// Top-up bills (BillKind "S"): a free amount an applicant still owes, with a reason and a
// deadline. Each carries a serial "S" + 9 digits in its idno besides its own bill ID, cancel
// code and payment codes. The rules here are plain statements on the connection they are given, no widgets.

#include "platform/Error.h"

#include <QString>
#include <QVariantMap>
#include <QVector>
#include <optional>

namespace db {
class Connection;
}

namespace registration::topup {

// One top-up bill as the panel's list shows it.
struct TopUpRow {
    QString cancelcode;
    QString idno;  // the serial
    QString name;
    QString summoney;
    QString note;
};

// What the operator typed for a bill.
struct TopUpEntry {
    QString serial;
    QString name;
    QString amount;  // the text of the amount box
    QString note;
    QString deadline;  // yyymmdd, the three deadline parts joined
};

// Every top-up bill, paid ones included, newest first (cancel code descending).
QVector<TopUpRow> allBills(db::Connection& conn);
// The top-up bills the post office file has not marked paid, highest serial first.
QVector<TopUpRow> unpaidBills(db::Connection& conn);

// The number of a serial: the value of its characters after the first.
qint64 serialNumber(const QString& serial);
// "S" + the number with zeros in front to 9 digits. Refuses (platform::Refusal) a number that
// needs a tenth digit.
QString makeSerial(qint64 number);
// The serial after the first row's ("S000000001" with no row).
QString nextSerial(const QVector<TopUpRow>& rows);

// True when the serial, the name, the amount or the reason, trimmed, is empty, or when the
// three deadline parts name no day (a 31 February): nothing may carry such a deadline.
bool incomplete(const TopUpEntry& e);

// True when a top-up bill already carries this serial.
bool serialTaken(db::Connection& conn, const QString& serial);

// The row of a new bill: bill ID, cancel code, payment codes and the entry's columns. Writes
// nothing; refuses with core::BillCodeError when the codes cannot be made.
QVariantMap newBillRow(db::Connection& conn, const TopUpEntry& e);
// Appends the row made by newBillRow; returns its cancel code.
QString addBill(db::Connection& conn, const QVariantMap& row);

// The loaded bill as the data file holds it now; nothing when it is gone.
struct StoredBill {
    QString payEndDate;
    bool printed = false;  // print is "1"
};
std::optional<StoredBill> readBill(db::Connection& conn, const QString& cancelcode, const QString& serial);
// What the operator is told when the loaded bill is gone.
QString missingBillText(const QString& serial);
// The loaded (or double-clicked) bill is gone; its message is missingBillText.
class MissingBillError : public platform::Refusal {
public:
    explicit MissingBillError(const QString& serial) : platform::Refusal(missingBillText(serial)) {}
};

// True when the deadline (yyymmdd) names a real day: the panel refuses any other as incomplete.
bool deadlineIsDay(const QString& deadline);

// Rewrites name, amounts, deadline, payment codes (from the bill's own cancel code), school
// and reason of the loaded bill; the bill ID, cancel code, creation day and printed mark stay.
// Refuses (MissingBillError, a platform::Refusal) when the bill is gone (nothing is
// written); raises db::DbError when a statement fails.
void saveBill(db::Connection& conn, const QString& cancelcode, const TopUpEntry& e);

// Copies the loaded bill to the archive and deletes it, as one transaction. Refuses
// (MissingBillError) when the bill is gone, raises db::DbError when a statement fails;
// nothing is then changed.
void deleteBill(db::Connection& conn, const QString& cancelcode, const QString& serial);

}  // namespace registration::topup
