/*
 * Reads and writes short texts by fixed rules that accept only the ASCII digits, and converts days
 * to and from seven-digit ROC dates. The functions share no state, and input that does not fit
 * yields 0, false or an invalid date.
 */
#include "platform/text/Text.h"

namespace text {

QString trimBlanks(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

qint64 leadingNumber(const QString& s) {
    constexpr qint64 largest = 999'999'999'999'999'999;
    const qsizetype n = s.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && s.at(i).isSpace())
            ++i;
    };
    skipBlanks();
    bool negative = false;
    if (i < n && (s.at(i) == QLatin1Char('-') || s.at(i) == QLatin1Char('+'))) {
        negative = s.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    for (skipBlanks(); i < n; skipBlanks()) {
        const char16_t c = s.at(i).unicode();
        if (c < u'0' || c > u'9')
            break;
        const int digit = c - u'0';
        // The limit is tested by division before multiplying, so the value cannot overflow. Once
        // it is reached, further digits leave it there: a nineteenth digit after 18 nines changes
        // nothing.
        value = value > (largest - digit) / 10 ? largest : value * 10 + digit;
        ++i;
    }
    return negative ? -value : value;
}

bool onlyDigits(const QString& s) {
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

int digitAt(const QString& s, qsizetype i) {
    if (i < 0 || i >= s.size())
        return 0;
    const QChar c = s.at(i);
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0;
}

int rocYear(const QDate& day) { return day.year() - 1911; }

QString rocDate(const QDate& day) {
    return QStringLiteral("%1%2%3")
        .arg(rocYear(day), 3, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

QDate dateOfRoc(const QString& roc) {
    const QString t = roc.trimmed();
    // The slices below rely on exactly 7 characters, and the digit test keeps out signs, which
    // toInt would accept. A month or day that does not exist is left to QDate, which then becomes
    // invalid.
    if (t.size() != 7 || !onlyDigits(t))
        return {};
    return QDate(t.left(3).toInt() + 1911, t.mid(3, 2).toInt(), t.right(2).toInt());
}

bool isRocDate(const QString& roc) { return dateOfRoc(roc).isValid(); }

}  // namespace text
