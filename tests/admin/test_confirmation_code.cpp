// The confirmation code of the deletion of all registration data: six characters, one kind
// (digit, upper case, lower case) drawn at a time, the easily confused characters drawn again.
#include "admin/DeleteData.h"

#include <QSet>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using admin::drawConfirmationCode;

// Numbers from a list, for drawing a known code.
admin::UniformRandom scripted(std::vector<double> values) {
    auto q = std::make_shared<std::deque<double>>(values.begin(), values.end());
    return [q] {
        EXPECT_FALSE(q->empty());
        if (q->empty())
            return 0.5;
        const double v = q->front();
        q->pop_front();
        return v;
    };
}

TEST(ConfirmationCode, EachKindMapsItsNumbersAndRefusedCharactersAreDrawnAgainInTheSameKind) {
    const double u = 1.0 / 26;
    const QString code = drawConfirmationCode(scripted({
        0.0, 0.05, 0.15, 0.25,          // digit: "0" and "1" refused, then "2"
        0.034, 8.5 * u, 14.5 * u, 0.0,  // upper case: "I" and "O" refused, then "A"
        0.07, 11.5 * u, 25.5 * u,       // lower case: "l" refused, then "z"
        0.1, 0.95,                      // int(3) mod 3 = 0: digit "9"
        0.99, 0.0,                      // int(29.7) mod 3 = 2: lower case "a"
        0.5, 0.3,                       // int(15) mod 3 = 0: digit "3"
    }));
    EXPECT_EQ(code, QStringLiteral("2Az9a3"));
}

TEST(ConfirmationCode, DrawnCodesUseEveryAllowedCharacterAndNoRefusedOne) {
    QString allowed;
    for (char c = '2'; c <= '9'; ++c)
        allowed += QLatin1Char(c);
    for (char c = 'A'; c <= 'Z'; ++c)
        if (c != 'I' && c != 'O')
            allowed += QLatin1Char(c);
    for (char c = 'a'; c <= 'z'; ++c)
        if (c != 'l')
            allowed += QLatin1Char(c);
    ASSERT_EQ(allowed.size(), 8 + 24 + 25);
    const admin::UniformRandom random = admin::clockSeededRandom();
    QSet<QChar> seen;
    int digits = 0, total = 0;
    for (int i = 0; i < 3000; ++i) {
        const QString code = drawConfirmationCode(random);
        ASSERT_EQ(code.size(), 6);
        for (const QChar c : code) {
            ASSERT_TRUE(allowed.contains(c)) << code.toStdString();
            seen.insert(c);
            digits += c.isDigit() ? 1 : 0;
            ++total;
        }
    }
    EXPECT_EQ(seen.size(), allowed.size());
    // One position in three is a digit.
    EXPECT_NEAR(double(digits) / total, 1.0 / 3, 0.03);
}

}  // namespace
