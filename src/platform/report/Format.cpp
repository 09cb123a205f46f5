/*
 * Turns a field's value into display text according to a format string. formatValue tests the
 * exact names and prefixes first, then the looser comma pattern; the numeric formats share
 * toWhole, and an unknown format falls through to the plain text.
 */
#include "platform/report/Format.h"

#include <QLocale>

namespace report {

namespace {

// Doubles are rounded. Text is read as an integer first, which keeps large numbers exact, and only
// then as a double: "12.6" gives 13. False when the text is no number.
bool toWhole(const QVariant& v, qint64& out) {
    bool ok = false;
    if (v.typeId() == QMetaType::Double) {
        out = qRound64(v.toDouble());
        return true;
    }
    out = v.toString().trimmed().toLongLong(&ok);
    if (!ok) {
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok)
            out = qRound64(d);
    }
    return ok;
}

// The sign is taken off first so that only digits are counted: "-123" would otherwise become
// "-,123". For 1234567 the commas go in at 4, then at 1, giving "1,234,567"; working from the
// right keeps the remaining positions valid.
QString grouped(qint64 n) {
    const bool negative = n < 0;
    QString digits = QString::number(negative ? -n : n);
    for (int i = int(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return negative ? QLatin1Char('-') + digits : digits;
}

QString rocDate(const QString& s, bool spaced) {
    const QString t = s.trimmed();
    if (t.size() != 7)
        return t;
    for (const QChar c : t)
        if (!c.isDigit())
            return t;
    const QString sep = spaced ? QStringLiteral(" ") : QString();
    return t.left(3) + sep + QStringLiteral("年") + sep + t.mid(3, 2) + sep + QStringLiteral("月") + sep + t.mid(5, 2) +
           sep + QStringLiteral("日");
}

}  // namespace

QString formatValue(const QVariant& value, const QString& format) {
    if (value.isNull() || !value.isValid())
        return QString();
    if (format.isEmpty()) {
        if (value.typeId() == QMetaType::Double) {
            const double d = value.toDouble();
            // A whole double is written without decimals or exponent.
            if (d == double(qint64(d)))
                return QString::number(qint64(d));
        }
        return value.toString();
    }
    if (format == QLatin1String("roc"))
        return rocDate(value.toString(), false);
    if (format == QLatin1String("rocspaced"))
        return rocDate(value.toString(), true);
    if (format == QLatin1String("upper"))
        return value.toString().toUpper();
    if (format.startsWith(QLatin1String("digit:")) || format.startsWith(QLatin1String("capital:"))) {
        qint64 n = 0;
        if (!toWhole(value, n) || n < 0)
            return QString();
        // A missing or unreadable N becomes 0 and gives an empty box.
        const int pos = format.section(QLatin1Char(':'), 1).toInt();
        const QString digits = QString::number(n);
        if (pos < 1 || pos > digits.size())
            return QString();
        // Counted from the right: for 1234 and N = 2 the index is 4 - 2 = 2, the digit "3", or 參
        // as a capital.
        const QChar d = digits.at(digits.size() - pos);
        if (format.startsWith(QLatin1String("digit:")))
            return QString(d);
        static const QString capitals = QStringLiteral("零壹貳參肆伍陸柒捌玖");
        // The position of each numeral in the string is its digit value, so their order matters.
        return QString(capitals.at(d.digitValue()));
    }
    if (format.contains(QLatin1Char(','))) {
        qint64 n = 0;
        return toWhole(value, n) ? grouped(n) : value.toString();
    }
    if (format == QLatin1String("0")) {
        qint64 n = 0;
        return toWhole(value, n) ? QString::number(n) : value.toString();
    }
    return value.toString();
}

}  // namespace report
