#pragma once
// Formats of report fields: amounts "#,###,##0", ROC dates as 年 月 日, and the digit boxes of
// payment slips (one digit of an amount per box, in figures or in capital numerals).

#include <QString>
#include <QVariant>

namespace report {

// Formats a value by a format text:
//   ""                  the value as text
//   "#,###,##0" (any pattern holding ",")  a whole number with thousands separators
//   "0"                 a whole number
//   "roc"               a 7-character ROC date yyymmdd as "116年01月10日" (other text unchanged)
//   "rocspaced"         the same as "116 年 01 月 10 日"
//   "digit:N"           the N-th digit (1 = ones) of a whole number; "" above its highest digit
//   "capital:N"         the same digit as a capital numeral (零壹貳參肆伍陸柒捌玖)
//   "upper"             the text in upper case
// A null value gives "" whatever the format.
QString formatValue(const QVariant& value, const QString& format);

}  // namespace report
