// The group unit rules without the dialog: the code the next unit gets.

#include "classgroup/GroupUnits.h"

#include <gtest/gtest.h>

#include <QPair>
#include <QVector>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

TEST(GroupUnitCode, TheNextCodeCountsOnlyTheLastEightDigits) {
    const QVector<QPair<QString, QString>> cases = {
        {"", "G000000001"},           {"G000000041", "G000000042"}, {"G000000099", "G000000100"},
        {"G099999999", "G100000000"}, {"G100000000", "G000000001"}, {"G512345678", "G012345679"},
    };
    for (const auto& [highest, next] : cases)
        EXPECT_EQ(classgroup::unitCodeAfter(highest), next) << highest.toStdString();
}

}  // namespace
