/*
 * Builds the numbers and payment codes of a bill as text. The cancel code extends the bill ID, the
 * post and transfer codes extend the cancel code with a check digit, and the third barcode needs
 * the finished post code, which fixes the order inside SetPayCodes. The check functions return a
 * message for callers that want to ask first, while the computing steps throw it as BillCodeError.
 * Only GetNewID and addBillRow use the connection, one to read and one to insert.
 */
#include "core/modcomm/PayCodes.h"

#include "core/modcomm/Shared.h"
#include "platform/text/Text.h"

#include <array>

namespace core {

namespace {

bool allDigits(const QString& s) { return !s.isEmpty() && text::onlyDigits(s); }

const QString kDigits[10] = {QStringLiteral("零"), QStringLiteral("壹"), QStringLiteral("貳"), QStringLiteral("參"),
                             QStringLiteral("肆"), QStringLiteral("伍"), QStringLiteral("陸"), QStringLiteral("柒"),
                             QStringLiteral("捌"), QStringLiteral("玖")};
// Indexed by decimal place, ones first. 萬 (place 4) and 億 (place 8) close a group of four digits,
// and 拾, 佰, 仟 repeat in between.
const QString kUnits[10] = {QString(),
                            QStringLiteral("拾"),
                            QStringLiteral("佰"),
                            QStringLiteral("仟"),
                            QStringLiteral("萬"),
                            QStringLiteral("拾"),
                            QStringLiteral("佰"),
                            QStringLiteral("仟"),
                            QStringLiteral("億"),
                            QStringLiteral("拾")};

// Letters count 1 to 9 from A and again from J, but S starts at 2, so Z is 9. Other characters
// count 0, which MakeBarCode3 relies on for its placeholders.
int barcodeValue(QChar ch) {
    const ushort u = ch.toUpper().unicode();
    if (u >= 'A' && u <= 'I')
        return u - 'A' + 1;
    if (u >= 'J' && u <= 'R')
        return u - 'J' + 1;
    if (u >= 'S' && u <= 'Z')
        return u - 'S' + 2;
    if (u >= '0' && u <= '9')
        return u - '0';
    return 0;
}

int sumFrom(const QString& text, int first) {
    int sum = 0;
    for (int i = first; i < text.size(); i += 2)
        sum += barcodeValue(text.at(i));
    return sum;
}

QString postUnitProblem(const QString& postUnitCode) {
    const QString p = postUnitCode.trimmed();
    // An empty code is reported here too, because allDigits refuses empty text.
    if (!allDigits(p))
        return QStringLiteral("系統參數的郵局代收單位代碼「%1」必須全為數字，請先至系統設定修正後再試一次！").arg(p);
    if (p.size() < 4)
        return QStringLiteral("系統參數的郵局代收單位代碼「%1」不足4碼，請先至系統設定修正後再試一次！").arg(p);
    return {};
}

}  // namespace

// The school number must be numeric because it begins the bill ID, and through the cancel code it
// ends up among the digits that MakePostCode weights.
QString checkBillSettings(const Settings& s) {
    const QString school = s.SchoolNo.trimmed();
    if (school.isEmpty())
        return QStringLiteral("尚未設定參檢學校，請先至系統設定選擇參檢學校後再試一次！");
    if (!allDigits(school))
        return QStringLiteral("參檢學校代碼「%1」不是數字，無法產生郵局銷帳編號，請先至系統設定修正後再試一次！")
            .arg(school);
    return postUnitProblem(s.PostUnitCode);
}

QString checkBillAmount(const QString& amount) {
    const QString m = amount.trimmed();
    if (!allDigits(m))
        return QStringLiteral("繳費金額「%1」必須是不含其他符號的整數！").arg(m);
    // Eight digits is the width to which MakeAtmCode pads the amount.
    if (m.size() > 8)
        return QStringLiteral("繳費金額「%1」超過8位數，無法產生轉帳銷帳編號！").arg(m);
    return {};
}

QString checkBillDeadline(const QString& deadline) {
    if (text::isRocDate(deadline))
        return {};
    return QStringLiteral("繳費期限「%1」不是正確的日期，請先修正繳費期限後再試一次！").arg(deadline.trimmed());
}

void requireBillSettings(const Settings& s) {
    const QString problem = checkBillSettings(s);
    if (!problem.isEmpty())
        throw BillCodeError(problem);
}

QString nextBillID(const QVariant& highestID, const QString& schoolNo) {
    const QString school = schoolNo.trimmed();
    if (school.isEmpty())
        throw BillCodeError(QStringLiteral("尚未設定參檢學校，無法產生報檢序號！"));
    const QString highest = highestID.isNull() ? QString() : highestID.toString().trimmed();
    if (highest.isEmpty())
        return school + QStringLiteral("0001");
    // The serial is read from the second character on, which presumes a one-character school
    // number: "30027" gives 27, so school "3" gets "30028" next. The prefix comes from schoolNo,
    // not from the highest ID.
    const qint64 next = text::leadingNumber(highest.mid(1)) + 1;
    if (next > 9999)
        throw BillCodeError(QStringLiteral("報檢序號已達上限9999，無法再新增報檢資料！"));
    return school + QStringLiteral("%1").arg(qMax<qint64>(next, 1), 4, 10, QLatin1Char('0'));
}

// The ID is computed but not reserved: until a row with it is added, another call gives the same
// ID.
QString GetNewID(db::Connection& conn, const QString& schoolNo) {
    const db::Recordset rs = conn.query(QStringLiteral("select * from 報檢流水號最大值"));
    return nextBillID(rs.eof() ? QVariant() : rs.value(0), schoolNo);
}

// ID "30028" on day "1130315" gives "3002800315".
QString MakeCancelCode(const QString& id, const QString& roc) {
    const QString day = roc.isEmpty() ? GetRocDate() : roc;
    return id + QLatin1Char('0') + day.right(4);
}

QVariantMap SetBillHeader(const QString& enterKind, const Settings& s) {
    return {{QStringLiteral("yr"), s.TestYear},
            {QStringLiteral("stp"), s.SysSTP},
            {QStringLiteral("examkind"), s.SysExamKind},
            {QStringLiteral("POsTACCOUNT"), s.PostAccountNo},
            {QStringLiteral("vunroperson"), s.SchoolNo},
            {QStringLiteral("Cashier"), s.CashierName},
            {QStringLiteral("Accountant"), s.AccountantName},
            {QStringLiteral("President"), s.PresidentName},
            {QStringLiteral("ADDDATE"), GetRocDate()},
            {QStringLiteral("EnterKind"), enterKind}};
}

void PayCodes::writeInto(QVariantMap& row) const {
    row[QStringLiteral("POSTCHK")] = POSTCHK;
    row[QStringLiteral("ATMCHK")] = ATMCHK;
    row[QStringLiteral("familycode1")] = familycode1;
    row[QStringLiteral("familycode2")] = familycode2;
    row[QStringLiteral("familycode3")] = familycode3;
    row[QStringLiteral("chinamoney")] = chinamoney;
    row[QStringLiteral("PAYENDDATE")] = PAYENDDATE;
}

PayCodes SetPayCodes(const QString& cancelCode, const QString& amount, const QString& deadline,
                     const QString& enterKind, const Settings& s) {
    requireBillSettings(s);
    const QString amountProblem = checkBillAmount(amount);
    if (!amountProblem.isEmpty())
        throw BillCodeError(amountProblem);
    // The deadline goes into barcode 1 and onto the slip: a day that does not exist is refused.
    const bool group = enterKind.compare(QLatin1String("G"), Qt::CaseInsensitive) == 0;
    // A group bill uses both dates, the given deadline in its codes and GroupPayEnd as PAYENDDATE,
    // so both must be real days.
    for (const QString& d : group ? QStringList{deadline, s.GroupPayEnd} : QStringList{deadline}) {
        const QString deadlineProblem = checkBillDeadline(d);
        if (!deadlineProblem.isEmpty())
            throw BillCodeError(deadlineProblem);
    }
    const QString m = amount.trimmed();
    // An amount of 20000 still takes the 20K collect code; 20001 takes the 40K one.
    const QString a = deadline.trimmed() + (text::leadingNumber(m) <= 20000 ? s.CollectCode20K : s.CollectCode40K);
    PayCodes p;
    p.POSTCHK = MakePostCode(7, cancelCode, s.PostUnitCode);
    p.familycode2 = p.POSTCHK;
    // Keeps the last nine characters: with a three-character collect code, deadline "1130315"
    // loses its first digit. MakeBarCode3 cuts the same text the same way, so its check characters
    // match this barcode.
    p.familycode1 = a.right(9);
    p.familycode3 = MakeBarCode3(a, p.POSTCHK, m);
    p.ATMCHK = MakeAtmCode(6, cancelCode, m, s.PostUnitCode);
    p.chinamoney = GetChinaMoney(m);
    p.PAYENDDATE = group ? s.GroupPayEnd : deadline;
    return p;
}

void addBillRow(db::Connection& conn, const QVariantMap& row) {
    QStringList columns;
    db::Params values;
    // Names and values are gathered in one pass, so each value stands at the position of its
    // column.
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        columns << it.key();
        values << it.value();
    }
    conn.insertRow(QStringLiteral("報檢資料"), columns, values);
}

QString MakePostCode(int kind, const QString& code, const QString& postUnitCode) {
    const QString s = QString::number(kind) + postUnitCode.trimmed() + code.trimmed();
    const QString weighted = s.left(15);
    if (weighted.size() < 15 || !allDigits(weighted)) {
        // The unit code is blamed first; only when it passes is the cancel code named as the
        // cause.
        QString problem = postUnitProblem(postUnitCode);
        if (problem.isEmpty())
            problem =
                QStringLiteral("銷帳編號「%1」含有非數字的字元（請確認參檢學校代碼為數字），無法產生郵局銷帳編號！")
                    .arg(code.trimmed());
        throw BillCodeError(problem);
    }
    static constexpr std::array<int, 15> weights{2, 3, 4, 5, 6, 7, 8, 2, 3, 4, 5, 6, 7, 8, 9};
    int sum = 0;
    for (int i = 0; i < 15; ++i)
        sum += text::digitAt(s, i) * weights[i];
    // The result runs from 1 to 11, and its last digit is used, so 10 becomes 0 and 11 becomes 1.
    // For "712343002800315" the weighted sum is 197, the remainder 10 and the check digit 1.
    const int r = 11 - sum % 11;
    return s + QString::number(r % 10);
}

QString MakeAtmCode(int kind, const QString& code, const QString& amount, const QString& postUnitCode) {
    // The limit also keeps the padding count below from going negative.
    if (amount.size() > 8)
        throw BillCodeError(QStringLiteral("繳費金額「%1」超過8位數，無法產生轉帳銷帳編號！").arg(amount.trimmed()));
    const QString s = QString::number(kind) + postUnitCode.trimmed() + code;
    static const QString wa = QStringLiteral("135142753869263");
    static const QString wb = QStringLiteral("13241631");
    qint64 a = 0;
    for (int i = 0; i < 15; ++i)
        a += text::digitAt(s, i) * text::digitAt(wa, i);
    const QString p = QString(8 - amount.size(), QLatin1Char('0')) + amount;
    qint64 b = 0;
    for (int j = 0; j < 8; ++j)
        b += text::digitAt(p, j) * text::digitAt(wb, j);
    qint64 c = a + b;
    // Digits are added up until one is left. With "612343002800315" and amount "150", a is 141 and
    // b is 21, and 162 becomes 9.
    while (c > 9) {
        qint64 d = 0;
        for (; c > 0; c /= 10)
            d += c % 10;
        c = d;
    }
    return s + QString::number(c);
}

// Positions count from 1, so the odd ones start at index 0.
int SumOddCode(const QString& text) { return sumFrom(text, 0); }
int SumEvenCode(const QString& text) { return sumFrom(text, 1); }

QString MakeBarCode3(const QString& code1, const QString& code2, const QString& amount) {
    if (amount.size() > 9)
        throw BillCodeError(QStringLiteral("繳費金額「%1」超過9位數，無法產生繳費條碼！").arg(amount.trimmed()));
    // "#*" holds the places of the two check characters, so the amount's digits are summed at
    // their final positions. With both other codes empty, "150" sums to 1 and 5 and gives
    // "000015000000150".
    const QString t = QStringLiteral("0000#*") + QString(9 - amount.size(), QLatin1Char('0')) + amount.trimmed();
    const QString c1 = code1.size() > 9 ? code1.right(9) : code1;
    const int p = (SumOddCode(code2) + SumOddCode(c1) + SumOddCode(t)) % 11;
    const int q = (SumEvenCode(code2) + SumEvenCode(c1) + SumEvenCode(t)) % 11;
    // Remainders 0 and 10 become letters, so each check stays one character wide and the barcode
    // keeps its length.
    const QString first = p == 0 ? QStringLiteral("A") : p == 10 ? QStringLiteral("B") : QString::number(p);
    const QString second = q == 0 ? QStringLiteral("X") : q == 10 ? QStringLiteral("Y") : QString::number(q);
    return t.left(4) + first + second + t.right(9);
}

QString GetChinaMoney(qint64 amount) {
    // The upper limit is ten digits, the number of entries in kUnits.
    if (amount < 0 || amount > 9999999999LL)
        throw BillCodeError(QStringLiteral("金額「%1」超出可書寫的範圍！").arg(amount));
    QVector<int> d;
    qint64 n = amount;
    do {
        const int digit = int(n % 10);
        d << digit;
        n = (n - digit) / 10;
    } while (n != 0);
    QString out;
    int zeros = 0;
    for (int i = int(d.size()) - 1; i >= 0; --i) {
        bool zero = false;
        if (d[i] != 0) {
            out += kDigits[d[i]] + kUnits[i];
            zeros = 0;
        } else {
            ++zeros;
            // A zero at the 萬 or 億 place still writes the unit that closes its group, unless the
            // whole group is zero: 100000 gives 壹拾萬, but 100000000 gives 壹億 without 萬.
            if (zeros <= 3 && (i == 0 || i == 4 || i == 8))
                out += kUnits[i];
            zero = true;
        }
        // A run of zeros writes a single 零, just before the next non-zero digit: 10050 becomes
        // 壹萬零伍拾.
        if (i > 0 && zero && d[i - 1] != 0)
            out += QStringLiteral("零");
    }
    return out;
}

QString GetChinaMoney(const QString& amount) { return GetChinaMoney(text::leadingNumber(amount)); }

}  // namespace core
