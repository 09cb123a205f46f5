#pragma once
// The post office's reconciliation detail file (郵政劃撥銷帳明細檔): a text file from the
// bank's system, one payment per item, fields at fixed character positions.
//
// Reading is split into small steps a test can call one by one: decoding the bytes, cutting
// the text into items, and cutting one item into a PostOfficeLine.

#include "platform/Error.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>
#include <stdexcept>

namespace payments {

// One payment read from the file, and after a run its result.
struct PostOfficeLine {
    QString key;              // 銷帳編號流水碼: the cancel code ("F") or the bill ID ("P")
    QString payDate;          // 繳款日期, ROC yyymmdd as the file gives it
    QString amountText;       // 繳款金額 as decimal text without separators
    qint64 amount = 0;        // the amount's whole dollars
    bool wholeAmount = true;  // false when the amount carries a fraction: no bill can match it
    QString place;            // 繳款地點, PayPlace "F" or "P"
    QString result;           // 銷帳結果: empty, "成功" or "銷帳失敗"
};

// The amount field read as a number: blanks anywhere are ignored, an optional sign, digits,
// an optional decimal point with digits; reading stops at the first other character; no
// digits give 0.
struct AmountValue {
    qint64 whole = 0;
    bool exact = true;  // no fraction other than zeros
    QString text;       // the value as decimal text, e.g. "1550" or "1550.5"
};
AmountValue readAmount(const QString& field);

// The text of the file: UTF-8 when the bytes are valid UTF-8 (a byte order mark dropped),
// otherwise Big5 as Windows code page 950. Nothing when the bytes are neither.
std::optional<QString> decodePostOfficeBytes(const QByteArray& bytes);

// The items of the text, read as comma-separated list input: an item ends at a comma or a
// line end, blanks at its start are dropped; an item that opens with a double quote runs to
// the closing quote (commas inside it kept) and the rest up to the next comma or line end is
// skipped. Empty items (blank lines, nothing between two commas) are left out: they carry no
// payment.
QStringList postOfficeItems(const QString& text);

// Cuts one item into its fields by character position, counted from 1 at the item's first
// character:
//   9-15 payment date, 22-25 transaction code ("C509" pays at "F", others at "P"),
//   34-44 amount, 45-54 cancel code (the key of "F"), 50-54 bill ID (the key of "P").
// A field past the item's end holds what the item has of it, possibly nothing.
PostOfficeLine cutPostOfficeItem(const QString& item);

// The characters [pos, pos + width) of text, pos counted from 1, by characters (not UTF-16
// units).
QString charField(const QString& text, int pos, int width);

// Raised when the file cannot be opened or its bytes are not text; carries the box's text.
class PostOfficeFileError : public platform::Error {
public:
    explicit PostOfficeFileError(const QString& message);
};

// Reads the whole file into lines, in file order.
QVector<PostOfficeLine> readPostOfficeFile(const QString& path);
// The same from text already decoded.
QVector<PostOfficeLine> readPostOfficeText(const QString& text);

}  // namespace payments
