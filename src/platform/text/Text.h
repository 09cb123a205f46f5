#pragma once
// The small text rules that every part of the program reads text by: trimming the boxes, the
// number a text begins with, and the ROC dates the data file stores.

#include <QDate>
#include <QString>

namespace text {

// Trims blanks (U+0020) at both ends, as the boxes were always trimmed: tabs, line ends and the
// ideographic space stay.
QString trimBlanks(const QString& s);

// The number a text begins with, as the boxes, the settings and the bill serials are read: white
// space is skipped wherever it stands ("1 000" is 1000), then an optional sign and the ASCII
// digits up to the first other character; 0 when there are none ("abc", "", "-"). Reading
// stops at a decimal point ("12.7" is 12). More than 18 digits read as 999999999999999999 (with
// the sign), so that a caller may still count on from the value; callers refuse what is too
// large for them.
qint64 leadingNumber(const QString& s);

// True when every character is an ASCII digit; an empty text is made of digits too, so a
// caller that needs at least one says so.
bool onlyDigits(const QString& s);
// The value of the digit at position i (counted from 0), as the check digits weigh a code: 0
// for any other character and for a position outside the text.
int digitAt(const QString& s, qsizetype i);

// The ROC year of a day: the Gregorian year minus 1911.
int rocYear(const QDate& day);
// A day as the data file stores it, yyymmdd: the ROC year left-padded with "0" to 3 digits, then
// the month and the day with 2 digits each (5 March 2014 is "1030305").
QString rocDate(const QDate& day);
// The day of a yyymmdd text (blanks around it ignored); an invalid QDate when the text is not
// 7 digits or names no calendar day (a 31 February, a month 13).
QDate dateOfRoc(const QString& roc);
bool isRocDate(const QString& roc);

}  // namespace text
