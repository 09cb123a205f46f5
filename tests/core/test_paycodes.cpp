// Bill numbers and payment codes: the worked examples as tables, the check-digit corners and
// the settings and amounts that must stop a creation.

#include "core/modcomm/PayCodes.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

// The made-up settings of the worked example: school 3, unit 3456, collection code 6X1.
Settings exampleSettings() {
    // The settings are returned by value, so a test can alter its copy without touching the next
    // case.
    Settings s;
    s.TestYear = QStringLiteral("103");
    s.SysSTP = QStringLiteral("1");
    s.SchoolNo = QStringLiteral("3");
    s.PostUnitCode = QStringLiteral("3456");
    s.CollectCode20K = QStringLiteral("6X1");
    // The two collection codes differ in their last character and the two deadlines below name
    // different days, so an expected code shows which of each was used.
    s.CollectCode40K = QStringLiteral("6X2");
    s.PersonPayEnd = QStringLiteral("1031231");
    s.GroupPayEnd = QStringLiteral("1040110");
    s.PostAccountNo = QStringLiteral("04411234");
    s.CashierName = QStringLiteral("王出納");
    s.AccountantName = QStringLiteral("李會計");
    s.PresidentName = QStringLiteral("陳校長");
    return s;
}

// ID 30023, then 0, then 1225 for 25 December.
const QString kCancel = QStringLiteral("3002301225");

}  // namespace

// Each code can be read in pieces. POSTCHK is 7, unit 3456, the cancel code and check digit 1;
// ATMCHK has the same build with a leading 6 and its own check digit. familycode1 is the deadline
// without its first digit, 031231, plus 6X1. familycode3 is 0000, the two check characters 75 and
// the amount in nine digits.
TEST(PayCodes, WorkedExampleOfOneBill) {
    const Settings s = exampleSettings();
    EXPECT_EQ(nextBillID(QStringLiteral("30022"), s.SchoolNo), QStringLiteral("30023"));
    EXPECT_EQ(MakeCancelCode(QStringLiteral("30023"), QStringLiteral("1031225")), kCancel);
    const PayCodes p = SetPayCodes(kCancel, QStringLiteral("1360"), s.PersonPayEnd, QStringLiteral("V"), s);
    EXPECT_EQ(p.POSTCHK, QStringLiteral("7345630023012251"));
    EXPECT_EQ(p.familycode2, p.POSTCHK);
    EXPECT_EQ(p.ATMCHK, QStringLiteral("6345630023012256"));
    EXPECT_EQ(p.familycode1, QStringLiteral("0312316X1"));
    EXPECT_EQ(p.familycode3, QStringLiteral("000075000001360"));
    EXPECT_EQ(p.chinamoney, QStringLiteral("壹仟參佰陸拾"));
    EXPECT_EQ(p.PAYENDDATE, QStringLiteral("1031231"));
}

TEST(PayCodes, CollectionCodeByAmountAndGroupDeadline) {
    const Settings s = exampleSettings();
    struct Case {
        const char* amount;
        const char* kind;
        const char* familycode1;
        const char* payEnd;
    };
    const Case cases[] = {
        {"20000", "V", "0312316X1", "1031231"},  // exactly 20000 still takes the 20K code
        {"20001", "V", "0312316X2", "1031231"},
        {"800", "G", "0312316X1", "1040110"},  // group: codes on the deadline given, PAYENDDATE GroupPayEnd
        {"800", "S", "0312316X1", "1031231"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // PersonPayEnd is passed in for each kind, so the G row shows that a group bill replaces
        // only PAYENDDATE and leaves the barcode on the date passed in.
        const PayCodes p =
            SetPayCodes(kCancel, QString::fromUtf8(c.amount), s.PersonPayEnd, QString::fromUtf8(c.kind), s);
        EXPECT_EQ(p.familycode1, QString::fromUtf8(c.familycode1));
        EXPECT_EQ(p.PAYENDDATE, QString::fromUtf8(c.payEnd));
    }
}

TEST(PayCodes, PostCodeCheckDigit) {
    struct Case {
        const char* code;
        const char* unit;
        const char* expected;
    };
    // The second code raises its ninth digit from 2 to 9 and the sum from 220 to 276, so that
    // position weighs 8. In the last row a five-character unit makes the text before the check
    // digit 16 long; its final 5 is copied into the result but left out of the sum.
    const Case cases[] = {
        {"3002301225", "3456", "7345630023012251"},      // weighted sum 220, a multiple of 11: "1"
        {"3002301295", "3456", "7345630023012950"},      // sum 276 = 25*11 + 1: "0"
        {" 3002301225 ", " 3456 ", "7345630023012251"},  // both trimmed
        {"3002301225", "34567", "73456730023012255"},    // 16th character carried, not weighted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(MakePostCode(7, QString::fromUtf8(c.code), QString::fromUtf8(c.unit)), QString::fromUtf8(c.expected));
    }
}

TEST(PayCodes, AtmCodeCheckDigit) {
    struct Case {
        const char* amount;
        const char* expected;
    };
    // Here a is the sum over the code and b the sum over the amount. The results fit a + b with
    // its digits added until one is left: 140 + 8 = 148, then 13, then 4; 140 + 13 = 153 gives 9;
    // and 140 alone gives 5. The cancel code is the same in all rows, so only b moves.
    const Case cases[] = {
        {"1360", "6345630023012256"},
        {"20000", "6345630023012254"},  // a = 140, b = 8
        {"25000", "6345630023012259"},  // b = 13
        {"0", "6345630023012255"},      // 140 -> 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(MakeAtmCode(6, kCancel, QString::fromUtf8(c.amount), QStringLiteral("3456")),
                  QString::fromUtf8(c.expected));
    }
    // Letters count 0 and never fail.
    EXPECT_EQ(MakeAtmCode(6, QStringLiteral("A002301225"), QStringLiteral("1360"), QStringLiteral("3456")).size(), 16);
}

// The two sums feed the check characters of barcode 3, p from the odd positions and q from the
// even ones, each taken modulo 11.
TEST(PayCodes, BarcodeSumsAndBarcode3) {
    // A-I 1-9, J-R 1-9, S-Z 2-9, digits as they are, others 0; lower case as upper.
    EXPECT_EQ(SumOddCode(QStringLiteral("AxJxSxZx9x#")), 1 + 1 + 2 + 9 + 9 + 0);
    // The hyphens fill the odd positions and count 0. In the odd test above the filler is x, worth
    // 7, so a slip by one position would change that sum.
    EXPECT_EQ(SumEvenCode(QStringLiteral("-i-r-z-5-*")), 9 + 9 + 9 + 5 + 0);
    EXPECT_EQ(SumOddCode(QString()), 0);

    struct Case {
        const char* amount;
        const char* expected;
    };
    // The leading 1 of the first barcode stays out of the sums, which run over 0312316X1. For 1360
    // the odd positions of the three barcodes give 11 + 26 + 3 = 40, so p = 7, and the even ones
    // 13 + 18 + 7 = 38, so q = 5. For 7 the odd sum is 44, remainder 0.
    const Case cases[] = {
        {"1360", "000075000001360"}, {"7", "0000A9000000007"},  // p = 0 shows "A"
        {"6", "0000B9000000006"},                               // p = 10 shows "B"
        {"20", "00004X000000020"},                              // q = 0 shows "X"
        {"10", "00004Y000000010"},                              // q = 10 shows "Y"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(MakeBarCode3(QStringLiteral("10312316X1"), QStringLiteral("7345630023012251"),
                               QString::fromUtf8(c.amount)),
                  QString::fromUtf8(c.expected));
    }
}

TEST(PayCodes, ChinaMoney) {
    struct Case {
        qint64 amount;
        const char* text;
    };
    // Digits are read in groups of four, under 億, 萬 and no unit. Zeros between two written digits
    // give a single 零, even across groups: 200000005 is 貳億零伍. Zeros at the end give nothing, a
    // group of zeros drops its 萬, and 10 keeps its leading 壹. Zero is empty text. The last row is
    // the largest signed 32-bit number, read as 21, 4748 and 3647.
    const Case cases[] = {
        {0, ""},
        {5, "伍"},
        {10, "壹拾"},
        {15, "壹拾伍"},
        {105, "壹佰零伍"},
        {110, "壹佰壹拾"},
        {1005, "壹仟零伍"},
        {1010, "壹仟零壹拾"},
        {1360, "壹仟參佰陸拾"},
        {10500, "壹萬零伍佰"},
        {20000, "貳萬"},
        {100100, "壹拾萬零壹佰"},
        {110000, "壹拾壹萬"},
        {1000000, "壹佰萬"},
        {100000000, "壹億"},
        {100010000, "壹億零壹萬"},
        {120000000, "壹億貳仟萬"},
        {200000005, "貳億零伍"},
        {1000000000, "壹拾億"},
        {2147483647, "貳拾壹億肆仟柒佰肆拾捌萬參仟陸佰肆拾柒"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(GetChinaMoney(c.amount), QString::fromUtf8(c.text));
        // The text overload must agree with the number overload on the same amount.
        EXPECT_EQ(GetChinaMoney(QString::number(c.amount)), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(GetChinaMoney(QStringLiteral("abc")), QString());  // not a number: 0
    // The leading space is skipped and the character after the digits is ignored.
    EXPECT_EQ(GetChinaMoney(QStringLiteral(" 15元")), QStringLiteral("壹拾伍"));
}

TEST(PayCodes, NextBillID) {
    struct Case {
        QVariant highest;
        const char* school;
        const char* expected;
    };
    // A null or empty highest ID starts at serial 0001. Otherwise the first character is dropped,
    // the rest is counted up, and the school asked for goes in front: 30023 for school 1 becomes 1
    // + 0024.
    const Case cases[] = {
        {QVariant(), "3", "30001"},
        {QStringLiteral(""), "1", "10001"},
        {QStringLiteral("30999"), "3", "31000"},  // serial 0999 -> 1000, never cut to three digits
        {QStringLiteral("30023"), "1", "10024"},  // the serial goes on after another school's ID
        {QStringLiteral("19998"), "1", "19999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(nextBillID(c.highest, QString::fromUtf8(c.school)), QString::fromUtf8(c.expected));
    }
    // After 9999 the serial no longer fits four digits, so it is refused and does not wrap or
    // grow. An empty school character is refused as well.
    EXPECT_THROW(nextBillID(QStringLiteral("19999"), QStringLiteral("1")), BillCodeError);
    EXPECT_THROW(nextBillID(QVariant(), QString()), BillCodeError);
}

TEST(PayCodes, BadSettingsAndAmountsStopWithAMessageNamingTheCause) {
    struct Case {
        const char* school;
        const char* unit;
        const char* amount;
        const char* mentions;
    };
    // Each row breaks one value and keeps the others good, so the message can only come from that
    // value.
    const Case cases[] = {
        {"3", "34A6", "1360", "郵局代收單位代碼"}, {"3", "345", "1360", "不足4碼"},
        {"3", "", "1360", "郵局代收單位代碼"},     {"A", "3456", "1360", "參檢學校代碼"},
        {"3", "3456", "123456789", "超過8位數"},   {"3", "3456", "12a", "整數"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mentions);
        Settings s = exampleSettings();
        s.SchoolNo = QString::fromUtf8(c.school);
        s.PostUnitCode = QString::fromUtf8(c.unit);
        // The cancel code starts with the school character, so the bad school "A" also reaches the
        // code, as it would in a real bill.
        const QString cancel = s.SchoolNo + QStringLiteral("002301225");
        try {
            SetPayCodes(cancel, QString::fromUtf8(c.amount), s.PersonPayEnd, QStringLiteral("V"), s);
            ADD_FAILURE() << "no error";
        } catch (const BillCodeError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.mentions))) << e.message().toStdString();
        }
    }
    // An empty result means no complaint. Eight digits is the longest amount accepted here.
    EXPECT_TRUE(checkBillSettings(exampleSettings()).isEmpty());
    EXPECT_TRUE(checkBillAmount(QStringLiteral("12345678")).isEmpty());
    // The code procedures refuse on their own too.
    EXPECT_THROW(MakePostCode(7, QStringLiteral("A002301225"), QStringLiteral("3456")), BillCodeError);
    EXPECT_THROW(MakePostCode(7, kCancel, QStringLiteral("345")), BillCodeError);
    EXPECT_THROW(MakeAtmCode(6, kCancel, QStringLiteral("123456789"), QStringLiteral("3456")), BillCodeError);
    // The amount has nine places in barcode 3, so ten digits do not fit.
    EXPECT_THROW(MakeBarCode3(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("1234567890")), BillCodeError);
}

TEST(PayCodes, ADeadlineThatNamesNoDayStopsTheCodes) {
    struct Case {
        const char* kind;
        const char* deadline;
        const char* groupDeadline;
        const char* named;  // the deadline the message names; empty when the codes are made
    };
    // Kinds V and S depend on the deadline passed in, kind G on GroupPayEnd. The same bad 1040230,
    // 30 February, therefore stops a G bill but not a V bill. 1050229 passes as a leap day, and
    // spaces around the date do no harm.
    const Case cases[] = {
        {"V", "1030231", "1040110", "1030231"}, {"S", "1031301", "1040110", "1031301"},
        {"V", "103123", "1040110", "103123"},   {"V", "10312a1", "1040110", "10312a1"},
        {"G", "1031231", "1040230", "1040230"}, {"V", "1031231", "1040230", ""},  // not the group's
        {"V", "1050229", "1040110", ""},        {"V", " 1031231 ", "1040110", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.deadline);
        Settings s = exampleSettings();
        s.GroupPayEnd = QString::fromUtf8(c.groupDeadline);
        const QString named = QString::fromUtf8(c.named);
        try {
            SetPayCodes(kCancel, QStringLiteral("1360"), QString::fromUtf8(c.deadline), QString::fromUtf8(c.kind), s);
            // Getting here means the codes were made, which is right only for rows that name no
            // deadline; the catch below checks the opposite.
            EXPECT_TRUE(named.isEmpty()) << "no error";
        } catch (const BillCodeError& e) {
            EXPECT_FALSE(named.isEmpty()) << e.message().toStdString();
            // The message quotes the deadline as it was given, so the user can tell which of the
            // two to correct.
            EXPECT_TRUE(e.message().contains(QStringLiteral("「") + named + QStringLiteral("」不是正確的日期")))
                << e.message().toStdString();
        }
    }
}

TEST(PayCodes, BillHeaderCopiesTheSettings) {
    const QVariantMap h = SetBillHeader(QStringLiteral("G"), exampleSettings());
    EXPECT_EQ(h.value(QStringLiteral("yr")).toString(), QStringLiteral("103"));
    EXPECT_EQ(h.value(QStringLiteral("vunroperson")).toString(), QStringLiteral("3"));
    // Map keys are case-sensitive, so the lookup needs this exact mix of capitals.
    EXPECT_EQ(h.value(QStringLiteral("POsTACCOUNT")).toString(), QStringLiteral("04411234"));
    EXPECT_EQ(h.value(QStringLiteral("President")).toString(), QStringLiteral("陳校長"));
    EXPECT_EQ(h.value(QStringLiteral("EnterKind")).toString(), QStringLiteral("G"));
    // The date is today's and changes from run to run, so only its seven-digit length is checked.
    EXPECT_EQ(h.value(QStringLiteral("ADDDATE")).toString().size(), 7);
    // The count is fixed, so a field added to or removed from the header fails here until the test
    // is changed with it.
    EXPECT_EQ(h.size(), 10);
}
