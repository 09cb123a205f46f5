// The small text rules every part of the program reads text by. The cases are those on which
// the readers of the boxes, the settings, the serials and the amounts once disagreed.

#include "platform/text/Text.h"

#include <gtest/gtest.h>

namespace {

TEST(LeadingNumber, ReadsTheNumberATextBeginsWith) {
    struct Case {
        const char* text;
        qint64 value;
    };
    const Case cases[] = {
        {"104", 104},
        {" 10a", 10},
        {"abc", 0},
        {"", 0},
        {"099", 99},
        {"1500元", 1500},
        {"元1500", 0},
        // No cap short of the type: an 11-digit amount or year is read whole.
        {"12345678901", 12345678901LL},
        {"99999999999999999999999", 999999999999999999LL},
        {"-99999999999999999999999", -999999999999999999LL},
        // Signs.
        {"-5", -5},
        {"+7", 7},
        {" - 5", -5},
        {"--5", 0},
        {"+-5", 0},
        {"-", 0},
        {"+", 0},
        // White space wherever it stands: blanks, tabs, line ends, the ideographic space.
        {" 1 2 0 0", 1200},
        {"\t9\n9", 99},
        {"\r\n20000\r\n", 20000},
        {"\u300020000", 20000},
        {"1\u30000", 10},
        // The first other character ends the number.
        {"1,200", 1},
        {"12.7", 12},
        {"1e3", 1},
        {"&H10", 0},
        {"１２", 0},  // full-width digits are not digits here
        {"2a3", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text::leadingNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(TrimBlanks, TakesOnlyBlanksFromBothEnds) {
    struct Case {
        const char* text;
        const char* trimmed;
    };
    const Case cases[] = {
        {"  王 小明  ", "王 小明"},
        {"", ""},
        {"   ", ""},
        {"\tA1\t", "\tA1\t"},
        {"\u3000甲班\u3000", "\u3000甲班\u3000"},
        {" \n ", "\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text::trimBlanks(QString::fromUtf8(c.text)), QString::fromUtf8(c.trimmed)) << c.text;
}

TEST(Digits, OnlyAsciiDigitsCountAndAPositionOutsideTheTextIsZero) {
    EXPECT_TRUE(text::onlyDigits(QStringLiteral("0123456789")));
    EXPECT_TRUE(text::onlyDigits(QString()));  // callers that need a digit check for emptiness
    for (const char* s : {"12a", " 12", "-1", "１２", "1.5"})
        EXPECT_FALSE(text::onlyDigits(QString::fromUtf8(s))) << s;

    const QString code = QStringLiteral("7A3９");
    const int expected[] = {0, 7, 0, 3, 0, 0};  // positions -1 to 4: outside, "7", "A", "3", "９", outside
    for (int i = -1; i <= 4; ++i)
        EXPECT_EQ(text::digitAt(code, i), expected[i + 1]) << i;
}

TEST(RocDates, YearAndSevenCharacterDate) {
    struct Case {
        QDate day;
        int year;
        const char* date;
    };
    const Case cases[] = {
        {QDate(2014, 3, 5), 103, "1030305"},  {QDate(2026, 12, 26), 115, "1151226"},
        {QDate(2016, 2, 29), 105, "1050229"}, {QDate(1921, 1, 9), 10, "0100109"},
        {QDate(1915, 1, 5), 4, "0040105"},    {QDate(2011, 10, 1), 100, "1001001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text::rocYear(c.day), c.year) << c.date;
        EXPECT_EQ(text::rocDate(c.day), QString::fromLatin1(c.date));
    }
}

}  // namespace
