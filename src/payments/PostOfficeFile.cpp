/*
 * Turns a post office file into PostOfficeLine records. The bytes are decoded as UTF-8 or else as
 * code page 950, the text is split into items at commas and line ends, and each item is cut at
 * fixed character positions. Items keep their file order, and failures to open, read or decode are
 * thrown as PostOfficeFileError.
 */
#include "payments/PostOfficeFile.h"

#include <QFile>
#include <QStringDecoder>
#include <cerrno>
#include <iconv.h>

namespace payments {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }

std::optional<QString> fromCp950(const QByteArray& bytes) {
    iconv_t cd = iconv_open("UTF-8", "CP950");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    QByteArray out;
    out.resize(bytes.size() * 2 + 16);  // every Big5 character grows to at most 3 bytes from 2
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char* dst = out.data();
    size_t outLeft = size_t(out.size());
    bool ok = true;
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) == size_t(-1)) {
            if (errno == E2BIG) {
                // Resizing may move the buffer, so the write position is kept as an offset and
                // rebuilt. iconv has already advanced the input pointer, and the loop resumes
                // where it stopped.
                const qsizetype used = dst - out.data();
                out.resize(out.size() * 2);
                dst = out.data() + used;
                outLeft = size_t(out.size() - used);
                continue;
            }
            ok = false;  // EILSEQ (not Big5) or EINVAL (cut in the middle of a character)
            break;
        }
    }
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    out.resize(dst - out.data());
    return QString::fromUtf8(out);
}

}  // namespace

// Takes an optional sign, digits and an optional fraction, and stops at the first character that
// does not fit. "-0012.50" gives whole -12, text "-12.5" and exact false; an empty field gives 0
// and exact true.
AmountValue readAmount(const QString& field) {
    // Blanks are ignored wherever they stand, as the bank pads its numbers with them.
    QString s;
    s.reserve(field.size());
    for (const QChar c : field)
        if (!isBlank(c) && !isLineEnd(c))
            s.append(c);

    AmountValue v;
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    // There is no range check: the 11-character field passed by cutPostOfficeItem stays far below
    // the limit of qint64.
    qint64 whole = 0;
    for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i)
        whole = whole * 10 + (s[i].unicode() - u'0');
    QString fraction;
    if (i < s.size() && s[i] == u'.') {
        for (++i; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i)
            fraction.append(s[i]);
    }
    // Trailing zeros go first, so "500.00" counts as a whole amount.
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    v.exact = fraction.isEmpty();
    v.whole = negative ? -whole : whole;
    v.text = QString::number(whole);
    if (!fraction.isEmpty())
        v.text += u'.' + fraction;
    // "-0" loses its sign, while "-0.5" keeps it in the text although whole is 0.
    if (negative && (whole != 0 || !fraction.isEmpty()))
        v.text.prepend(u'-');
    return v;
}

std::optional<QString> decodePostOfficeBytes(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);  // drops a leading byte order mark
    // Assigning to a QString performs the conversion, so hasError() is meaningful only after this
    // line. UTF-8 is tried first because its strict byte patterns seldom fit Big5 text.
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return fromCp950(bytes);
}

QStringList postOfficeItems(const QString& text) {
    QStringList items;
    qsizetype n = text.size();
    // A DOS end-of-file mark closes some files written by older systems.
    while (n > 0 && text[n - 1] == QChar(0x1A))
        --n;
    qsizetype pos = 0;
    while (pos < n) {
        // Blanks before an item are skipped, so an unquoted item's columns count from its first
        // non-blank character. Blanks inside quotes are kept and do count.
        while (pos < n && isBlank(text[pos]))
            ++pos;
        QString item;
        // A quoted item may contain commas: "a,b",c gives a,b and c. A missing closing quote ends
        // the item at the line end, and text between the closing quote and the next comma is
        // dropped.
        if (pos < n && text[pos] == u'"') {
            const qsizetype start = ++pos;
            while (pos < n && text[pos] != u'"' && !isLineEnd(text[pos]))
                ++pos;
            item = text.mid(start, pos - start);
            if (pos < n && text[pos] == u'"')
                ++pos;
            while (pos < n && text[pos] != u',' && !isLineEnd(text[pos]))
                ++pos;
        } else {
            const qsizetype start = pos;
            while (pos < n && text[pos] != u',' && !isLineEnd(text[pos]))
                ++pos;
            item = text.mid(start, pos - start);
        }
        if (pos < n) {
            if (text[pos] == u'\r' && pos + 1 < n && text[pos + 1] == u'\n')
                pos += 2;
            else
                ++pos;
        }
        // Blank lines and doubled commas therefore add no row.
        if (!item.isEmpty())
            items.append(item);
    }
    return items;
}

// pos counts from 1, so ("ABCDE", 2, 3) gives "BCD"; past the end the result is shorter or empty.
// Text with surrogate pairs goes through UCS-4, so that such a character takes one column and not
// two.
QString charField(const QString& text, int pos, int width) {
    bool surrogates = false;
    for (const QChar c : text)
        if (c.isSurrogate()) {
            surrogates = true;
            break;
        }
    if (!surrogates)
        return text.mid(pos - 1, width);
    const QList<uint> chars = text.toUcs4();
    const QList<uint> part = chars.mid(pos - 1, width);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(part.constData()), part.size());
}

// The date is columns 9 to 15, the place code 22 to 25 and the amount 34 to 44. The key is columns
// 45 to 54 for F, but only the last five of these, 50 to 54, for P. A short item is not rejected:
// its missing fields come out empty and its amount 0.
PostOfficeLine cutPostOfficeItem(const QString& item) {
    PostOfficeLine line;
    line.payDate = charField(item, 9, 7);
    line.place = charField(item, 22, 4) == QLatin1String("C509") ? QStringLiteral("F") : QStringLiteral("P");
    const AmountValue a = readAmount(charField(item, 34, 11));
    line.amount = a.whole;
    line.wholeAmount = a.exact;
    line.amountText = a.text;
    line.key = line.place == u'F' ? charField(item, 45, 10) : charField(item, 50, 5);
    return line;
}

PostOfficeFileError::PostOfficeFileError(const QString& message) : platform::Error(message) {}

QVector<PostOfficeLine> readPostOfficeText(const QString& text) {
    const QStringList items = postOfficeItems(text);
    QVector<PostOfficeLine> lines;
    lines.reserve(items.size());
    for (const QString& item : items)
        lines.append(cutPostOfficeItem(item));
    return lines;
}

QVector<PostOfficeLine> readPostOfficeFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw PostOfficeFileError(QStringLiteral("無法開啟郵局銷帳檔：%1\n%2").arg(path, f.errorString()));
    const QByteArray bytes = f.readAll();
    // readAll returns whatever it got before a failure, so only error() tells a partial read from
    // a complete one.
    if (f.error() != QFileDevice::NoError)
        throw PostOfficeFileError(QStringLiteral("無法讀取郵局銷帳檔：%1\n%2").arg(path, f.errorString()));
    f.close();
    const std::optional<QString> text = decodePostOfficeBytes(bytes);
    if (!text)
        throw PostOfficeFileError(QStringLiteral("郵局銷帳檔的內容不是Big5或UTF-8的文字，無法讀取：%1").arg(path));
    return readPostOfficeText(*text);
}

}  // namespace payments
