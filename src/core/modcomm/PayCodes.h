#pragma once
// Bill numbering and payment codes: the steps every bill creator shares (GetNewID,
// MakeCancelCode, SetBillHeader, SetPayCodes) and the code computations behind them.
//
// All computations are pure given the settings they are handed (the public settings by
// default). A bad setting, an amount too long for its code or a full serial range raises
// BillCodeError before the creator writes anything; it is a refusal, which the window's event
// handler shows through ui::guarded as it shows a failing statement.
//
// Order of a creation:
//     const QString id = core::GetNewID(conn);                  // may throw
//     const QString cc = core::MakeCancelCode(id);
//     const core::PayCodes codes = core::SetPayCodes(cc, amount, deadline, "V");  // may throw
//     QVariantMap row = core::SetBillHeader("V");
//     codes.writeInto(row);
//     row["id"] = id; row["cancelcode"] = cc; ... the creator's own columns ...
//     core::addBillRow(conn, row);

#include "core/modComm.h"
#include "platform/Error.h"
#include "platform/db/Db.h"

#include <QString>
#include <QVariantMap>

namespace core {

// A creation that cannot produce valid codes. Its message names the setting or limit at fault.
class BillCodeError : public platform::Refusal {
public:
    using platform::Refusal::Refusal;
};

// Checks of the settings and amount a creation will need, for callers that want to refuse
// up front (a class batch, say). Each returns the empty text when all is well, otherwise the
// message that says which setting or limit is at fault.
QString checkBillSettings(const Settings& s = settings());
QString checkBillAmount(const QString& amount);
// A deadline (yyymmdd) must name a real calendar day.
QString checkBillDeadline(const QString& deadline);
// Both of the above; throws BillCodeError with the first message.
void requireBillSettings(const Settings& s = settings());

// The next bill ID: SchoolNo followed by the 4-digit serial one above the highest serial of
// all bills and archived bills (read through the saved query 報檢流水號最大值, an index seek),
// "0001" when there is none: a deleted bill's ID, and with it its slip's codes, is never
// issued again.
// Throws BillCodeError when the serial would pass 9999 or SchoolNo is empty.
QString GetNewID(db::Connection& conn, const QString& schoolNo = settings().SchoolNo);
// The same step on the query's value (Null/empty = no bill yet).
QString nextBillID(const QVariant& highestID, const QString& schoolNo);

// id + "0" + month and day of rocDate (default: GetRocDate()).
QString MakeCancelCode(const QString& id, const QString& rocDate = {});

// The columns every new bill copies from the settings: yr, stp, examkind, POsTACCOUNT,
// vunroperson, Cashier, Accountant, President, ADDDATE (today) and EnterKind.
QVariantMap SetBillHeader(const QString& enterKind, const Settings& s = settings());

// All payment codes of one bill.
struct PayCodes {
    QString POSTCHK;  // also familycode2
    QString ATMCHK;
    QString familycode1;
    QString familycode2;
    QString familycode3;
    QString chinamoney;
    QString PAYENDDATE;
    // Adds the seven columns to a bill row (names as the table spells them).
    void writeInto(QVariantMap& row) const;
};

// Codes for cancel code C, amount due M (text) and deadline D (yyymmdd). enterKind "G" gives
// PAYENDDATE = GroupPayEnd while the codes still use D; every other kind gets PAYENDDATE = D.
// Throws BillCodeError for a bad PostUnitCode/SchoolNo, an amount too long or a deadline (for
// kind "G" also GroupPayEnd) that is no calendar day.
PayCodes SetPayCodes(const QString& cancelCode, const QString& amount, const QString& deadline,
                     const QString& enterKind = QStringLiteral("V"), const Settings& s = settings());

// Adds one row to 報檢資料; the map's keys are column names. Returns nothing; raises DbError.
void addBillRow(db::Connection& conn, const QVariantMap& row);

// kind + PostUnitCode + code, then the mod-11 check digit. Throws BillCodeError when the first
// 15 characters are not all digits.
QString MakePostCode(int kind, const QString& code, const QString& postUnitCode = settings().PostUnitCode);
// kind + PostUnitCode + code (untrimmed), then the digital-root check digit over the weights
// and the amount. Throws BillCodeError for an amount longer than 8 characters.
QString MakeAtmCode(int kind, const QString& code, const QString& amount,
                    const QString& postUnitCode = settings().PostUnitCode);
// Barcode value sums of the characters at odd (1, 3, 5 ...) / even positions.
int SumOddCode(const QString& text);
int SumEvenCode(const QString& text);
// "0000", two check characters, amount padded to 9. Throws BillCodeError for an amount
// longer than 9 characters.
QString MakeBarCode3(const QString& code1, const QString& code2, const QString& amount);
// The amount in Chinese capital numerals, "" for 0.
QString GetChinaMoney(const QString& amount);
QString GetChinaMoney(qint64 amount);

}  // namespace core
