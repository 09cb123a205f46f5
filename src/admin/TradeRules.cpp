/*
 * Lists, checks and writes the rows of 在校生報檢職類. Both add and saveEdit turn the dialog's entry into
 * column values with rowValues, then look up the code to refuse a duplicate or a missing row
 * before they write. The fee takes its own path: Val reads the leading number of the text and
 * feeValue limits and rounds it. The writing methods do not call checkEntry, so the caller runs it
 * before them.
 */
#include "admin/TradeRules.h"

#include "platform/Error.h"
#include "platform/text/Text.h"

#include <cfenv>
#include <cmath>

namespace admin {

namespace {

bool skipped(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'); }

// Signed as the radix literals read: 16-bit when the digits fit, else 32-bit.
double radixValue(quint64 v) {
    // "&HFFFF" therefore gives -1, while "&H10000" no longer fits 16 bits and gives 65536.
    if (v <= 0xFFFF)
        return double(qint16(quint16(v)));
    if (v <= 0xFFFFFFFFull)
        return double(qint32(quint32(v)));
    return double(v);
}

// The largest signed 32-bit number. feeValue compares the absolute value with it, so the limit is
// the same on both sides of zero.
constexpr double MaxFee = 2147483647.0;

}  // namespace

TradeRules::TradeRules(db::Connection& conn) : conn_(conn) {}

QList<TradeListRow> TradeRules::list() {
    db::Recordset rs = conn_.query(QStringLiteral("select * from 在校生報檢職類 order by 職類代碼"));
    QList<TradeListRow> rows;
    for (; !rs.eof(); rs.moveNext()) {
        TradeListRow r;
        r.code = rs.text(QStringLiteral("職類代碼"));
        r.name = rs.text(QStringLiteral("職類名稱"));
        r.fee = rs.text(QStringLiteral("術科費用"));
        r.restriction = rs.text(QStringLiteral("檢定限制"));
        r.lastYear = rs.text(QStringLiteral("停辦年度"));
        r.separateFee = rs.text(QStringLiteral("術科費用另計"));
        rows << r;
    }
    return rows;
}

std::optional<QString> TradeRules::checkEntry(const TradeEntry& e) {
    // Counted after trimming, and exactly five are required: six characters are refused just as
    // four are.
    if (text::trimBlanks(e.code).size() != 5)
        return QStringLiteral("您所輸入的職類代碼小於5位數，請修改後再試一次");
    if (text::trimBlanks(e.name).isEmpty())
        return QStringLiteral("您忘了輸入的職類名稱哦，請修改後再試一次");
    // A separately charged fee may stay empty, because rowValues then stores Null and does not
    // read the fee text.
    if (text::trimBlanks(e.fee).isEmpty() && !e.separateFee)
        return QStringLiteral("您忘了輸入術科金額，請修改後再試一次");
    return std::nullopt;
}

double TradeRules::Val(const QString& text) {
    QString s;
    s.reserve(text.size());
    // Blanks are dropped wherever they stand, so "1 200" reads as 1200. A comma is kept and ends
    // the number, so "1,200" reads as 1.
    for (const QChar c : text)
        if (!skipped(c))
            s.append(c);
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (n >= 2 && s.at(0) == QLatin1Char('&')) {
        const QChar r = s.at(1).toUpper();
        const int base = r == QLatin1Char('H') ? 16 : (r == QLatin1Char('O') ? 8 : 0);
        if (base == 0)
            return 0;
        quint64 v = 0;
        for (i = 2; i < n; ++i) {
            const int d = s.at(i).isDigit() && s.at(i).unicode() < 128 ? s.at(i).unicode() - '0'
                          : (base == 16 && QStringLiteral("ABCDEF").contains(s.at(i).toUpper()))
                              ? 10 + (s.at(i).toUpper().unicode() - 'A')
                              : -1;
            // The size is tested before the multiplication, so v has at most 32 bits when it is
            // multiplied by 16 and cannot overflow its 64.
            if (d < 0 || d >= base || v > 0xFFFFFFFFull)
                break;
            v = v * base + quint64(d);
        }
        return radixValue(v);
    }
    QByteArray num;
    if (i < n && (s.at(i) == QLatin1Char('-') || s.at(i) == QLatin1Char('+')))
        num.append(char(s.at(i++).unicode()));
    auto digits = [&] {
        int count = 0;
        while (i < n && s.at(i).unicode() >= '0' && s.at(i).unicode() <= '9') {
            num.append(char(s.at(i++).unicode()));
            ++count;
        }
        return count;
    };
    int mantissa = digits();
    if (i < n && s.at(i) == QLatin1Char('.')) {
        num.append('.');
        ++i;
        mantissa += digits();
    }
    // A sign or a point without any digit, such as "-.", counts as 0.
    if (mantissa == 0)
        return 0;
    if (i < n && QStringLiteral("EeDd").contains(s.at(i))) {
        const qsizetype mark = i;
        // The length before the exponent mark, to go back to when no digit follows it: "12e" and
        // "12e+" both give 12. D is taken as a mark too and written as e.
        const qsizetype kept = num.size();
        num.append('e');
        ++i;
        if (i < n && (s.at(i) == QLatin1Char('-') || s.at(i) == QLatin1Char('+')))
            num.append(char(s.at(i++).unicode()));
        if (digits() == 0) {
            num.truncate(kept);
            i = mark;
        }
    }
    return num.toDouble();
}

qint64 TradeRules::feeValue(const QString& text) {
    const double v = Val(text);
    // Tested before the rounding, so 2147483647.4 is refused although it would round to the limit.
    // An infinite value must not reach the conversion to qint64, which is undefined for it.
    if (!std::isfinite(v) || std::fabs(v) > MaxFee)
        throw platform::Refusal(QStringLiteral("術科費用「%1」超出可存入的範圍").arg(text::trimBlanks(text)));
    // Half to even, as a number put into a whole-number column rounds.
    const int old = std::fegetround();
    // nearbyint follows the current rounding mode, so the mode is set for this call and then put
    // back: 2.5 gives 2 and 3.5 gives 4.
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    std::fesetround(old);
    return qint64(r);
}

QVariant TradeRules::restrictionValue(bool freeWritten, bool freePractical) {
    // Both together come first, since either single test below would also hold then and lose the
    // other exemption.
    if (freeWritten && freePractical)
        return QStringLiteral("免學免術");
    if (freeWritten)
        return QStringLiteral("免學");
    if (freePractical)
        return QStringLiteral("免術");
    return QVariant();
}

// The reverse of restrictionValue, so the three texts have to stay the same in both.
RestrictionBoxes TradeRules::restrictionBoxes(const QString& stored) {
    if (stored == QStringLiteral("免學免術"))
        return {true, true};
    if (stored == QStringLiteral("免學"))
        return {true, false};
    if (stored == QStringLiteral("免術"))
        return {false, true};
    return {};
}

db::Params TradeRules::rowValues(const TradeEntry& e) {
    const QString lastYear = text::trimBlanks(e.lastYear);
    // The values stand in the column order of both statements that use them. feeValue can refuse
    // the fee here, before a statement has run.
    return {text::trimBlanks(e.code), text::trimBlanks(e.name), e.separateFee ? QVariant() : QVariant(feeValue(e.fee)),
            restrictionValue(e.freeWritten, e.freePractical), lastYear.isEmpty() ? QVariant() : QVariant(lastYear),
            // Written both ways: a trade that no longer has its fee charged separately must
            // not keep the old "Y" (the next save would then wipe its fee).
            e.separateFee ? QStringLiteral("Y") : QStringLiteral("N")};
}

void TradeRules::add(const TradeEntry& e) {
    const db::Params values = rowValues(e);
    const QString code = values.first().toString();
    if (!conn_.query(QStringLiteral("select 職類代碼 from 在校生報檢職類 where 職類代碼 = ?"), {code}).eof())
        throw platform::Refusal(QStringLiteral("職類代碼「%1」已存在，無法新增").arg(code));
    conn_.execute(
        QStringLiteral("insert into 在校生報檢職類 (職類代碼, 職類名稱, 術科費用, 檢定限制, 停辦年度, 術科費用另計) "
                       "values (?, ?, ?, ?, ?, ?)"),
        values);
}

void TradeRules::saveEdit(const TradeEntry& e) {
    db::Params values = rowValues(e);
    const QString code = values.first().toString();
    // An update that matches no row would succeed without changing anything, so a missing trade is
    // refused beforehand.
    if (conn_.query(QStringLiteral("select 職類代碼 from 在校生報檢職類 where 職類代碼 = ?"), {code}).eof())
        throw platform::Refusal(QStringLiteral("找不到職類代碼「%1」的資料，可能已被刪除，未存入任何資料").arg(code));
    // Fills the where clause. The code is both new value and key, so an edit cannot give a trade
    // another code.
    values << code;
    conn_.execute(QStringLiteral(
                      "update 在校生報檢職類 set 職類代碼 = ?, 職類名稱 = ?, 術科費用 = ?, 檢定限制 = ?, 停辦年度 = ?, "
                      "術科費用另計 = ? where 職類代碼 = ?"),
                  values);
}

void TradeRules::remove(const QString& code) {
    // A code that no row has deletes nothing and raises no error, unlike the removal of a student.
    conn_.execute(QStringLiteral("delete from 在校生報檢職類 where 職類代碼 = ?"), {text::trimBlanks(code)});
}

}  // namespace admin
